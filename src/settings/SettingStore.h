#pragma once
// Where system setting variables read their stored text and write changes:
// System.db's owner implements it; tests pass a table.
#include <string>
#include <string_view>

namespace q7 {

class TSettingStore {
 public:
  virtual ~TSettingStore() = default;
  // The stored text of the key (names compare without regard to case); a key
  // not stored yet is written with the default, which is returned. Any thread.
  virtual std::string ReadSetting(std::string_view key, std::string_view defaultValue) = 0;
  // Stores the text under the key; does nothing for an empty key or while the
  // file is not open. Any thread; takes the store's lock after the caller's.
  virtual void SaveSetting(std::string_view key, std::string_view value) = 0;
};

}  // namespace q7
