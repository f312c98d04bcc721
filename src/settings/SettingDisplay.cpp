/*
 * Turns stored setting texts into what the admin console shows, applying the masking classes of
 * each setting's definition, and lists this machine's IPv4 addresses for a LocalIP of "All".
 */
#include "settings/SettingDisplay.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include "core/Utf8.h"
#include "settings/SettingTable.h"
#include "settings/SysVar.h"

namespace q7 {

std::string DisplayValue(const TSettingDef& def, std::string_view value,
                         const std::vector<std::string>& localAddresses) {
  // An empty value stays empty even for masked settings, so a blank password shows blank.
  if (value.empty()) return {};
  // The masking classes are tested in this order; the first one set decides.
  if (def.Has(scMaskHidden)) return kMaskedValue;
  if (def.Has(scMaskLength)) return "Chars: " + std::to_string(Utf8Length(value));
  // Any other LocalIP text is shown as it is.
  if (def.Has(scMaskLocalIP) && value == "All") {
    std::string shown = "All (127.0.0.1";
    for (const std::string& address : localAddresses) shown += ", " + address;
    return shown + ")";
  }
  return std::string(value);
}

std::string DisplayValue(const TSysVar& var) {
  const TSettingDef* def = SettingDef(var.VarType());
  std::string value = var.sValue();
  if (!def) return value;
  // Interfaces are enumerated only for scMaskLocalIP settings; the others pass an empty list.
  return DisplayValue(*def, value,
                      def->Has(scMaskLocalIP) ? LocalAddresses() : std::vector<std::string>());
}

std::vector<std::string> LocalAddresses() {
  std::vector<std::string> addresses;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return addresses;
  for (ifaddrs* item = list; item; item = item->ifa_next) {
    // Interfaces without an address and IPv6 ones are skipped.
    if (!item->ifa_addr || item->ifa_addr->sa_family != AF_INET) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(item->ifa_addr);
    if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) addresses.emplace_back(text);
  }
  // Reached only when getifaddrs succeeded, so the list is freed exactly once.
  freeifaddrs(list);
  return addresses;
}

}  // namespace q7
