// The stack of every C++ throw, taken where it is thrown: the runtime's
// __cxa_throw is wrapped, the frames are stored per thread with the object
// thrown (symbols are looked up only when an error line asks for them), and
// the real __cxa_throw goes on. A rethrow ("throw;") goes through
// __cxa_rethrow and keeps the frames of the original throw.
#include <dlfcn.h>
#include <execinfo.h>

#include <cstring>
#include <exception>
#include <string_view>
#include <typeinfo>

#include "platform/StackTrace.h"

namespace q7 {
namespace {

constexpr int kMaxFrames = 48;

struct TThrowFrames {
  const void* Object = nullptr;  // the exception object the frames belong to
  void* Frames[kMaxFrames];
  int Count = 0;
};

thread_local TThrowFrames tThrown;

using TCxaThrow = void (*)(void*, std::type_info*, void (*)(void*));

TCxaThrow RealThrow() {
  static const TCxaThrow real = reinterpret_cast<TCxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
  if (!real) std::terminate();  // no runtime to throw with: nothing else can work
  return real;
}

// The object of the exception being handled (null outside a handler); the
// runtime's exception_ptr is that one pointer.
const void* HandledObject() {
  static_assert(sizeof(std::exception_ptr) == sizeof(void*));
  std::exception_ptr current = std::current_exception();
  const void* object = nullptr;
  std::memcpy(static_cast<void*>(&object), static_cast<const void*>(&current), sizeof object);
  return object;
}

}  // namespace

std::string ThrownStackText() {
  // A throw the wrapper did not see (one inside the C++ runtime itself)
  // must not be reported with the frames of an older one.
  if (tThrown.Count == 0 || HandledObject() != tThrown.Object) return {};
  std::string text = SymbolText(tThrown.Frames, tThrown.Count);
  // The first frames are the wrapper's own (how many depends on inlining).
  while (true) {
    const size_t end = text.find('\n');
    const std::string_view first = std::string_view(text).substr(0, end);
    if (first.find("__cxa_throw") == std::string_view::npos &&
        first.find("RecordThrow") == std::string_view::npos)
      break;
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
  }
  return text;
}

// Inlined into the wrapper, so the first frame recorded is the wrapper.
__attribute__((always_inline)) inline void RecordThrow(const void* object) {
  tThrown.Object = object;
  tThrown.Count = backtrace(tThrown.Frames, kMaxFrames);
}

[[noreturn]] void ContinueThrow(void* object, std::type_info* type, void (*destroy)(void*)) {
  RealThrow()(object, type, destroy);
  __builtin_unreachable();
}

}  // namespace q7

extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type,
                                         void (*destroy)(void*)) {
  q7::RecordThrow(object);
  q7::ContinueThrow(object, type, destroy);
}
