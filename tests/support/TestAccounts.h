#pragma once
// Accounts written straight into a data folder before the server starts, all
// with the same password, so a test browser can log in at once
// (TTestBrowser::SendLogin).
#include <string>
#include <vector>

#include "core/Amount.h"

namespace q7::test {

inline constexpr const char* kTestPassword = "pw";
inline constexpr const char* kTestSalt = "0A1B2C3D";

// Creates the folder when needed; fails the calling test on an error.
void WriteTestAccounts(const std::string& folder, const std::vector<std::string>& names,
                       Amount balance = Amount());

// The seed the card masks are made with: the hash given at login.
std::string TestLoginSeed();

}  // namespace q7::test
