#pragma once
// How the admin console shows a system setting's value. Passwords and hashes
// are masked, long texts are shown by their length, and "All" local
// addresses are spelled out. Empty values are shown empty. Any thread.
#include <string>
#include <string_view>
#include <vector>

namespace q7 {

struct TSettingDef;
class TSysVar;

inline constexpr const char* kMaskedValue = "**********";

// `value` shown for the setting `def`: "**********" (scMaskHidden),
// "Chars: " + its length in characters (scMaskLength), for LocalIP "All" as
// "All (127.0.0.1, " + `localAddresses` joined by ", " + ")"; otherwise as
// it is.
std::string DisplayValue(const TSettingDef& def, std::string_view value,
                         const std::vector<std::string>& localAddresses);
// The current value of a setting, with this machine's addresses.
std::string DisplayValue(const TSysVar& var);

// The machine's own IPv4 addresses other than the loopback ones, in the
// order the system lists its interfaces.
std::vector<std::string> LocalAddresses();

}  // namespace q7
