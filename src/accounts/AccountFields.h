#pragma once
// The account field list: the 42 columns of the Players table in stored
// order, each with its text form. The table is created from this list, every
// save writes all of it, and loading maps the columns of a file by name (so
// a file written with fewer columns still loads). Pure; any thread.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/AccountRecord.h"

namespace q7 {

struct TAccountField {
  const char* Name;  // column name, as "Balance2"
  // The stored text: amounts as AmountStore.h, Booleans "Yes"/"No", integers
  // in decimal, the rest as held.
  std::string (*Get)(const TAccountRecord& record);
  // Copies a stored text in (trimming, cutting and defaults as the account
  // editor does). Null for Player and the balances, which the loader sets
  // itself (balances go through the house's player totals).
  void (*Set)(TAccountRecord& record, std::string_view text);
};

inline constexpr int kAccountFieldCount = 42;

std::span<const TAccountField> AccountFields();
// Index in AccountFields() of a column name (any ASCII case), -1 if none.
int AccountFieldIndex(std::string_view name);

// The writer entry "PlayerUpdate" followed by the 42 stored texts.
std::vector<std::string> PlayerUpdateEntry(const TAccountRecord& record);

}  // namespace q7
