#pragma once
// Salted password hashes: S + "-" + H (73 characters), S being 8 upper-case
// hex digits from 4 generator bytes and H = SHA256Hex(SHA256Hex(password + S)).
// Any thread (the salt takes the generator lock; call without holding an
// account's lock).
#include <string>
#include <string_view>

namespace q7 {

inline constexpr size_t kPasswordHashLength = 73;

// A fresh salt from the generator.
std::string MakePasswordHash(std::string_view password);
// The hash of a password with a given salt (tests, checks).
std::string PasswordHashWithSalt(std::string_view password, std::string_view salt);
// The stored form: exactly 73 characters, 8 hex digits (either case), "-",
// 64 hex digits (either case). Hashes given from outside must pass.
bool IsPasswordHash(std::string_view hash);
// True when `password` produces `hash` (hex digits compared without regard
// to case). False for a hash not in the stored form.
bool PasswordMatches(std::string_view password, std::string_view hash);

}  // namespace q7
