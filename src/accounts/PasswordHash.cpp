/*
 * Builds and checks salted password hashes. The stored text is the salt, a dash, and then the hex
 * SHA-256 of the hex SHA-256 of the password followed by the salt.
 */
#include "accounts/PasswordHash.h"

#include "cards/Generator.h"
#include "core/Hashes.h"
#include "core/Strings.h"

namespace q7 {
namespace {

constexpr size_t kSaltLength = 8;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool AllHex(std::string_view text) {
  for (char c : text)
    if (!IsHexDigit(c)) return false;
  return true;
}

}  // namespace

std::string PasswordHashWithSalt(std::string_view password, std::string_view salt) {
  std::string salted(password);
  salted += salt;
  // With the salt "0a1b2c3d", the stored text begins "0a1b2c3d-" and the double hash follows it.
  return std::string(salt) + "-" + SHA256Hex(SHA256Hex(salted));
}

std::string MakePasswordHash(std::string_view password) {
  return PasswordHashWithSalt(password, RandomHex(4));
}

bool IsPasswordHash(std::string_view hash) {
  // Only the layout is checked here: the total length, a hex salt of kSaltLength characters, the
  // dash, and hex after it.
  return hash.size() == kPasswordHashLength && AllHex(hash.substr(0, kSaltLength)) &&
         hash[kSaltLength] == '-' && AllHex(hash.substr(kSaltLength + 1));
}

bool PasswordMatches(std::string_view password, std::string_view hash) {
  if (!IsPasswordHash(hash)) return false;
  // The salt is hashed as stored: a salt written in lower case by an import
  // is part of what was hashed.
  const std::string expected = PasswordHashWithSalt(password, hash.substr(0, kSaltLength));
  // The salts agree by construction, so only the parts after the dash are compared with SameText.
  // A text that fails the layout check never matches any password.
  return SameText(expected.substr(kSaltLength + 1), hash.substr(kSaltLength + 1));
}

}  // namespace q7
