#pragma once
// The system settings the listeners read, each at the moment it is needed, so
// that a change made while the server runs (KeepAlive, the limits, the proxy
// header) applies to the next connection or request.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/SettingReader.h"

namespace q7 {

// The stored default of each setting the network layer reads ("" for any
// other key). Any thread.
std::string DefaultNetSetting(std::string_view key);

// Typed reads through a setting reader. A missing or throwing reader gives
// the default; a text that is not a valid value gives the default too. Any
// thread; never throw.
class TNetSettings {
 public:
  TNetSettings() = default;
  explicit TNetSettings(TSettingReader reader) : FReader(std::move(reader)) {}

  std::string Text(std::string_view key) const;
  // "Yes"/"No" in any case.
  bool Bool(std::string_view key) const;
  // A whole number 0 and up; larger than 2^31 - 1 reads as that.
  int32_t Int(std::string_view key) const;
  // A port number 0..65535, or -1 when the text is not one.
  int32_t Port(std::string_view key) const;

 private:
  TSettingReader FReader;
};

}  // namespace q7
