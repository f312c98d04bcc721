#pragma once
// Clang's thread-safety analysis (-Wthread-safety): fields say which lock
// guards them, methods say which lock they need. g++ ignores the attributes,
// so the Clang build of scripts/test is the one that checks them.
#if defined(__clang__)
#define Q7_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define Q7_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) Q7_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY Q7_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) Q7_THREAD_ANNOTATION(guarded_by(x))
#define PT_GUARDED_BY(x) Q7_THREAD_ANNOTATION(pt_guarded_by(x))
#define ACQUIRED_BEFORE(...) Q7_THREAD_ANNOTATION(acquired_before(__VA_ARGS__))
#define ACQUIRED_AFTER(...) Q7_THREAD_ANNOTATION(acquired_after(__VA_ARGS__))
#define REQUIRES(...) Q7_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define REQUIRES_SHARED(...) Q7_THREAD_ANNOTATION(requires_shared_capability(__VA_ARGS__))
#define ACQUIRE(...) Q7_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define ACQUIRE_SHARED(...) Q7_THREAD_ANNOTATION(acquire_shared_capability(__VA_ARGS__))
#define RELEASE(...) Q7_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define RELEASE_SHARED(...) Q7_THREAD_ANNOTATION(release_shared_capability(__VA_ARGS__))
#define RELEASE_GENERIC(...) Q7_THREAD_ANNOTATION(release_generic_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) Q7_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define EXCLUDES(...) Q7_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define ASSERT_CAPABILITY(x) Q7_THREAD_ANNOTATION(assert_capability(x))
#define RETURN_CAPABILITY(x) Q7_THREAD_ANNOTATION(lock_returned(x))
#define NO_THREAD_SAFETY_ANALYSIS Q7_THREAD_ANNOTATION(no_thread_safety_analysis)
