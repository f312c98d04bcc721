#pragma once
// One language text in all six languages: the built-in default (index 0) and
// the five custom translations (1 to 5). Group caption entries of the display
// list are TLangVar objects too, with an empty key. Entries live as long as
// the language strings that own them.
//
// Lock order: an entry's lock is a leaf; Language.db's lock is taken only
// after an entry's values have been copied out.
#include <array>
#include <shared_mutex>
#include <string>
#include <string_view>

namespace q7 {

inline constexpr int kLangColumns = 6;  // 0 default, 1..5 custom
// The custom text that makes a text show as nothing to players.
inline constexpr std::string_view kBlankText = "%blank%";

// One text per language index 0 to 5.
using TLangTexts = std::array<std::string, kLangColumns>;

class TLangVar {
 public:
  // `send`: the text goes to the player client at connection.
  TLangVar(std::string key, std::string defaultText, std::string desc, std::string help, bool send);
  TLangVar(const TLangVar&) = delete;
  TLangVar& operator=(const TLangVar&) = delete;

  const std::string& GetKey() const { return FKey; }
  const std::string& GetDesc() const { return FDesc; }
  const std::string& GetHelp() const { return FHelp; }
  bool GetSend() const { return FSend; }
  bool IsCaption() const { return FKey.empty(); }

  // Index outside 1..5: the default text. 1..5 with `exact`: the stored
  // custom text unchanged. 1..5 without `exact` (every text a player sees):
  // a custom text that is blank after trimming gives the default text, one
  // that trims to "%blank%" gives the empty text, any other is returned
  // untrimmed. Any thread (read lock).
  std::string Value(int index, bool exact = false) const;
  // Value(i, false) for every index. Any thread.
  TLangTexts Values() const;
  // Index 0..5; others are ignored. Any thread (write lock).
  void SetValue(int index, std::string_view value);

 private:
  mutable std::shared_mutex FLock;
  const std::string FKey;
  const std::string FDesc;
  const std::string FHelp;
  const bool FSend;
  TLangTexts FValue;  // guarded by FLock
};

}  // namespace q7
