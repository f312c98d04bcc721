#pragma once
// The public address values of the site listing, kept in TRunState and
// worked out from the settings InternetURL, AppendPort, HTTPPort and
// SitePassword whenever one of them changes and at start-up:
//   URLDec  the address players use: InternetURL, trimmed, followed by
//           ":" + HTTPPort when AppendPort is Yes and the port is not 80
//           ("" when InternetURL is empty)
//   URLEnc  URLDec encoded for a query string
//   URLSalt 8 fresh hexadecimal digits when a site password is set, else ""
//   URLCRC  with a site password, the CRC-32 of URLSalt + URLDec + password
//           as 8 hexadecimal digits, so the listing can show that a password
//           is needed without carrying it; else ""
// Any thread.
#include <string>

namespace q7 {

class TSystemSettings;
class TRunState;

void RecomputePublicAddress(const TSystemSettings& settings, TRunState& globals);

}  // namespace q7
