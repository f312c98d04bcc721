#pragma once
// quillon7 --set-admin-password: the administrator password's salted hash in
// the config file, in the form the admin console login checks:
// salt + "-" + SHA256Hex(SHA256Hex(password + salt)), the salt being 8 random
// upper-case hex digits.
#include <string>

namespace q7 {

// The stored form of `password` with the given salt.
std::string AdminPasswordHash(const std::string& password, const std::string& salt);

// Writes AdminHash with a fresh salt into the config file (`configPath`, or
// the default search order when empty). Error text or empty.
[[nodiscard]] std::string StoreAdminPassword(const std::string& configPath,
                                             const std::string& password);

}  // namespace q7
