#pragma once
// One loaded ring game in the process-wide ring game list: its typed
// settings, until the live table takes their place in the list.
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "core/ObjectList.h"
#include "ring/RingGameConfig.h"

namespace q7 {

class TRingGameEntry : public QLObject {
 public:
  explicit TRingGameEntry(TRingGameConfig config) : FConfig(std::move(config)) {}

  // Any thread.
  TRingGameConfig Config() const {
    std::shared_lock hold(Lock);
    return FConfig;
  }
  void SetConfig(TRingGameConfig config) {
    std::unique_lock hold(Lock);
    FConfig = std::move(config);
  }

 private:
  TRingGameConfig FConfig;  // guarded by Lock
};

}  // namespace q7
