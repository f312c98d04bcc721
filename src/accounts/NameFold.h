#pragma once
// The form in which two account names count as the same name: Unicode NFKC
// with case folding. Full-width letters, ligatures, Roman numeral signs,
// superscripts and letter case all fold away, so "Ｂｏｂ", "BOB" and "Bob"
// share one form and only one of them can be an account. Any thread.
#include <string>
#include <string_view>

namespace q7 {

// The folded form of `name` (UTF-8). A text that is not valid UTF-8 is
// returned as it is: it can only match itself.
std::string FoldAccountName(std::string_view name);

}  // namespace q7
