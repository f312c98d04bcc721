#pragma once
// What must stay process-wide (the clock, the log, the installed settings
// and language strings) is installed through a setter; TScopedInstall does
// it for one scope and puts the default back (nullptr) when the scope ends,
// also when a test's assertion returns early or an exception unwinds, so no
// global is left pointing at a freed object.
//
//   TScopedClock clock(manualClock);   // until the end of the scope
namespace q7 {

template <class T, void (*Install)(T*)>
class [[nodiscard]] TScopedInstall {
 public:
  explicit TScopedInstall(T& value) { Install(&value); }
  ~TScopedInstall() { Install(nullptr); }
  TScopedInstall(const TScopedInstall&) = delete;
  TScopedInstall& operator=(const TScopedInstall&) = delete;
};

}  // namespace q7
