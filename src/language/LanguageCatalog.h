#pragma once
// The built-in catalogue of language texts: every key with its default text,
// admin caption, help text and client flag, in display order, each group
// preceded by its caption entry. The catalogue is a tab-separated file
// (resources/language/LanguageTexts.tsv) compiled into the program and read
// once (resource "LanguageTexts", embed/Resources.h); its columns are
//   Kind  Key  Client  Help  Text  Caption
// with three kinds of rows:
//   Help   letter  -    -       help text     -         (defines a help letter)
//   Group  -       -    -       description   name      (starts a group)
//   Text   key     Yes  letter  default text  caption   (one language text)
// Fields are taken byte for byte (leading and trailing blanks count); empty
// trailing fields may be left out. Lines are separated by LF (a CR before it
// is dropped); empty lines are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorText.h"

namespace q7 {

struct TLangCatalogEntry {
  std::string Key;      // empty for a group caption entry
  std::string Text;     // default text; empty for a group caption entry
  std::string Caption;  // admin caption; the group name for a caption entry
  std::string Help;     // help text; the group description for a caption entry
  bool Client = false;  // sent to the player client at connection
};

struct TLangCatalog {
  std::vector<TLangCatalogEntry> Entries;  // display order, caption entries included
  int Groups = 0;
  int Texts = 0;        // keyed entries
  int ClientTexts = 0;  // keyed entries sent to the client
};

// Reads a catalogue file. Every key is letters and digits, unique without
// regard to case; every help letter is defined before it is used. On failure
// the text names the line ("Language catalogue line 12: ...") and `catalog`
// is left empty.
[[nodiscard]] TErrorText ParseLanguageCatalog(std::string_view text, TLangCatalog& catalog);

// The catalogue file compiled into the program.
std::string_view EmbeddedLanguageCatalog();

// The compiled-in catalogue, parsed on first use. Any thread.
const TLangCatalog& LanguageCatalog();

}  // namespace q7
