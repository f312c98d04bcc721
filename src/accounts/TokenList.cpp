/*
 * Keeps a sorted vector of string tokens, with or without duplicates as chosen at construction.
 * Add, Remove and Count find their place by binary search. Assign rebuilds the list from
 * comma-separated text, and Text joins the tokens back with ", ".
 */
#include "accounts/TokenList.h"

#include <algorithm>

#include "core/Strings.h"

namespace q7 {

bool TTokenList::Add(std::string token) {
  // The lower bound finds the first copy for the duplicate test. The insert point is the upper
  // bound after it, so a new copy goes after the existing equal tokens. Example: with duplicates
  // on, adding "B" to A, B, B inserts at index 3.
  auto it = std::lower_bound(FItems.begin(), FItems.end(), token);
  if (!FDuplicates && it != FItems.end() && *it == token) return false;
  FItems.insert(std::upper_bound(it, FItems.end(), token), std::move(token));
  return true;
}

bool TTokenList::Remove(std::string_view token) {
  // Only the first copy is erased; Count then drops by one.
  auto it = std::lower_bound(FItems.begin(), FItems.end(), token);
  if (it == FItems.end() || *it != token) return false;
  FItems.erase(it);
  return true;
}

int TTokenList::Count(std::string_view token) const {
  auto range = std::equal_range(FItems.begin(), FItems.end(), token);
  return static_cast<int>(range.second - range.first);
}

void TTokenList::Assign(std::string_view commaList, bool skipHeld) {
  // The list is cleared first, so skipHeld skips only tokens repeated earlier in the same text.
  // Example: "x, y, x" gives x, y.
  FItems.clear();
  for (const std::string& item : SplitText(commaList, ",")) {
    std::string token(Trim(item));
    if (token.empty()) continue;
    if (skipHeld && Count(token) > 0) continue;
    Add(std::move(token));
  }
}

std::string TTokenList::Text() const {
  std::string text;
  for (const std::string& item : FItems) {
    if (!text.empty()) text += ", ";
    text += item;
  }
  return text;
}

}  // namespace q7
