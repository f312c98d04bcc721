/*
 * Hashes the administrator password with a fresh random salt and stores the result as AdminHash in
 * the config file.
 */
#include "service/AdminPassword.h"

#include "cards/Generator.h"
#include "core/Hashes.h"
#include "platform/ConfigFile.h"
#include "platform/Paths.h"

namespace q7 {

std::string AdminPasswordHash(const std::string& password, const std::string& salt) {
  return salt + "-" + SHA256Hex(SHA256Hex(password + salt));
}

std::string StoreAdminPassword(const std::string& configPath, const std::string& password) {
  std::string clean = password;
  // A trailing carriage return left on the line read from input is dropped before the empty check.
  if (!clean.empty() && clean.back() == '\r') clean.pop_back();
  if (clean.empty()) return "The administrator password must not be empty.";
  std::string path = configPath.empty() ? DefaultConfigPath() : configPath;
  TConfigFile config;
  std::string error = config.Load(path);
  if (!error.empty()) return error;
  // The generator is seeded before the salt is drawn from it.
  if (!IsGeneratorKeyed()) SeedGenerator();
  config.Set("AdminHash", AdminPasswordHash(clean, RandomHex(4)));
  return config.Save();
}

}  // namespace q7
