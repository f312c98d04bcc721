/*
 * Derives the listing's public address values from the settings and hands all four to the run
 * state in one call, which stores them under a single write lock.
 */
#include "settings/PublicAddress.h"

#include <cstdio>

#include "cards/Generator.h"
#include "core/Hashes.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {

void RecomputePublicAddress(const TSystemSettings& settings, TRunState& globals) {
  std::string dec(Trim(settings.sValue(vtInternetURL)));
  std::string port(Trim(settings.sValue(vtHTTPPort)));
  // The port is appended only to a non-empty address, so an empty InternetURL gives empty URLDec
  // and URLEnc.
  if (!dec.empty() && settings.bValue(vtAppendPort) && !port.empty() && port != "80") {
    dec += ":" + port;
  }
  std::string password = settings.sValue(vtSitePassword);
  std::string salt, crc;
  if (!password.empty()) {
    // A fresh salt on every recompute changes the CRC even when the address and password stay the
    // same.
    salt = RandomHex(4);
    char text[9];
    std::snprintf(text, sizeof text, "%08X", CRC32(salt + dec + password));
    crc = text;
  }
  globals.SetURLValues(dec, URLEncode(dec), salt, crc);
}

}  // namespace q7
