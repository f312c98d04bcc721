/*
 * Reads and writes the six texts of one language entry under the entry's shared mutex. Value and
 * Values take a shared lock and SetValue an exclusive one. Readers get copies, so no reference to
 * a stored text outlives the lock. Shown turns a stored custom text into what players see.
 */
#include "language/LangVar.h"

#include <mutex>

#include "core/Strings.h"

namespace q7 {

namespace {

// What a player sees of the custom text `custom` over `defaultText`.
std::string Shown(const std::string& custom, const std::string& defaultText) {
  const std::string_view trimmed = Trim(custom);
  if (trimmed.empty()) return defaultText;
  if (trimmed == kBlankText) return {};
  return custom;
}

}  // namespace

TLangVar::TLangVar(std::string key, std::string defaultText, std::string desc, std::string help,
                   bool send)
    : FKey(std::move(key)), FDesc(std::move(desc)), FHelp(std::move(help)), FSend(send) {
  FValue[0] = std::move(defaultText);
}

std::string TLangVar::Value(int index, bool exact) const {
  std::shared_lock lock(FLock);
  if (index < 1 || index >= kLangColumns) return FValue[0];
  const std::string& custom = FValue[static_cast<size_t>(index)];
  return exact ? custom : Shown(custom, FValue[0]);
}

TLangTexts TLangVar::Values() const {
  std::shared_lock lock(FLock);
  TLangTexts texts;
  texts[0] = FValue[0];
  for (size_t i = 1; i < texts.size(); ++i) texts[i] = Shown(FValue[i], FValue[0]);
  return texts;
}

void TLangVar::SetValue(int index, std::string_view value) {
  // The index is checked before locking, so an ignored index never takes the write lock.
  if (index < 0 || index >= kLangColumns) return;
  std::unique_lock lock(FLock);
  FValue[static_cast<size_t>(index)] = std::string(value);
}

}  // namespace q7
