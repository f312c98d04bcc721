#pragma once
// Permission and ticket lists: tokens kept sorted (byte order, so case
// counts), permissions without duplicates, tickets with them. The stored and
// shown form is the tokens joined by ", ". Not locked: an account holds its
// lists under its own lock.
#include <string>
#include <string_view>
#include <vector>

namespace q7 {

class TTokenList {
 public:
  explicit TTokenList(bool duplicates) : FDuplicates(duplicates) {}

  // Inserts in sorted place; false when duplicates are not kept and the
  // token is already there.
  bool Add(std::string token);
  // Removes one copy; false when absent.
  bool Remove(std::string_view token);
  int Count(std::string_view token) const;
  int Size() const { return static_cast<int>(FItems.size()); }
  const std::vector<std::string>& Items() const { return FItems; }
  void Clear() { FItems.clear(); }

  // Replaces the list from a comma-separated text: each item trimmed, empty
  // items dropped; with `skipHeld`, an item already in the list is skipped
  // (tickets while AllowDupeTickets is off).
  void Assign(std::string_view commaList, bool skipHeld);
  // The tokens joined by ", ".
  std::string Text() const;

 private:
  bool FDuplicates;
  std::vector<std::string> FItems;  // sorted
};

}  // namespace q7
