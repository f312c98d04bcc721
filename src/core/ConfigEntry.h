#pragma once
// One loaded game in a process-wide game list (ring games, tournaments): its
// typed settings, until the live game object takes its place in the list.
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ObjectList.h"

namespace q7 {

template <class TConfig>
class TConfigEntry : public QLObject {
 public:
  explicit TConfigEntry(TConfig config) : FConfig(std::move(config)) {}

  // Any thread.
  TConfig Config() const {
    TReadLock hold(FLock);
    return FConfig;
  }
  void SetConfig(TConfig config) {
    TWriteLock hold(FLock);
    FConfig = std::move(config);
  }

 private:
  TConfig FConfig GUARDED_BY(FLock);
};

template <class TConfig>
using TConfigList = QLObjectList<TConfigEntry<TConfig>>;

// Every entry's settings, in list order. Any thread.
template <class TConfig>
std::vector<TConfig> ConfigsOf(const TConfigList<TConfig>& list) {
  std::vector<TConfig> configs;
  auto view = list.LockList();
  configs.reserve(view.Count());
  for (int i = 0; i < view.Count(); ++i) configs.push_back(view.Object(i)->Config());
  return configs;
}

// The settings under the key (case ignored), nothing when there is none.
// Any thread.
template <class TConfig>
std::optional<TConfig> FindConfig(const TConfigList<TConfig>& list, std::string_view key) {
  if (auto entry = list.GetKeyObject(key)) return entry->Config();
  return std::nullopt;
}

// Adds settings under their key; false when the key (case ignored) is
// taken. Any thread.
template <class TConfig>
bool AddConfig(TConfigList<TConfig>& list, std::string_view key, TConfig config) {
  auto entry = std::make_unique<TConfigEntry<TConfig>>(std::move(config));
  return static_cast<bool>(list.AddKeyObject(key, entry));
}

}  // namespace q7
