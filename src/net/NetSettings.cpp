/*
 * Turns raw setting texts into typed values, falling back to the stored default table whenever the
 * reader is missing, throws, or yields an unusable text. Every typed read goes through Text, so
 * each call reads the setting afresh.
 */
#include "net/NetSettings.h"

#include <array>
#include <exception>
#include <limits>
#include <utility>

#include "core/Strings.h"

namespace q7 {
namespace {

struct TDefault {
  std::string_view Key;
  std::string_view Value;
};

constexpr std::array<TDefault, 27> kDefaults{{
    {"AdminPath", "admin"},
    {"APIPath", "api"},
    {"HTTPPort", "80"},
    {"WSPort", "8080"},
    {"HTTPSPort", "443"},
    {"WSSPort", "8443"},
    {"SSL", "No"},
    {"SSLKey", ""},
    {"SSLPassword", ""},
    {"SSLCert", ""},
    {"SSLRoot", ""},
    {"SSLRedirect", "No"},
    {"HSTSMaxAge", "0"},
    {"LocalIP", "All"},
    {"KeepAlive", "No"},
    {"ProxyIPHeader", ""},
    {"ProxyWSS", "No"},
    {"SameOriginPolicy", "Yes"},
    {"LogRogue", "Yes"},
    {"MaxHTTPConnections", "0"},
    {"MaxHTTPConnectionsIP", "0"},
    {"MaxWSConnections", "0"},
    {"MaxWSConnectionsIP", "0"},
    {"MaxWhitelist", ""},
    {"ConnectionSweep", "0"},
    {"MaxSessions", "500"},
    {"Language1", "No"},
}};

}  // namespace

std::string DefaultNetSetting(std::string_view key) {
  for (const auto& item : kDefaults) {
    // Keys match in any letter case.
    if (SameText(item.Key, key)) return std::string(item.Value);
  }
  return {};
}

std::string TNetSettings::Text(std::string_view key) const {
  if (!FReader) return DefaultNetSetting(key);
  try {
    return FReader(key);
  } catch (const std::exception&) {
    return DefaultNetSetting(key);
  }
}

bool TNetSettings::Bool(std::string_view key) const {
  std::string text(Trim(Text(key)));
  if (SameText(text, "yes")) return true;
  if (SameText(text, "no")) return false;
  // When the text is neither yes nor no, the default decides: "maybe" for SSL reads the default
  // "No" and gives false, and a key with no default gives false.
  return SameText(DefaultNetSetting(key), "yes");
}

int32_t TNetSettings::Int(std::string_view key) const {
  auto read = [](std::string_view text) -> std::optional<int32_t> {
    std::optional<int64_t> value = ParseInteger(text);
    // Negative or unparsable texts are refused here.
    if (!value || *value < 0) return std::nullopt;
    // Values above the 32-bit range are capped, so "3000000000" reads as 2147483647.
    return static_cast<int32_t>(std::min<int64_t>(*value, std::numeric_limits<int32_t>::max()));
  };
  if (auto value = read(Text(key))) return *value;
  // An unusable setting falls back to the default: "-5" for MaxSessions gives 500, and a key with
  // no usable default gives 0.
  return read(DefaultNetSetting(key)).value_or(0);
}

int32_t TNetSettings::Port(std::string_view key) const {
  std::optional<int64_t> value = ParseInteger(Text(key));
  // There is no default fallback here: "70000" or "abc" gives -1, which the caller has to handle.
  if (!value || *value < 0 || *value > 65535) return -1;
  return static_cast<int32_t>(*value);
}

}  // namespace q7
