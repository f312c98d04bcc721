/*
 * Implements the entry match test and the entry's locked field access. Every single-field read or
 * write goes through Read or Write with a pointer to a TBlacklistFields member, holding FLock
 * shared for reads and exclusive for writes.
 */
#include "protection/BlacklistData.h"

#include <mutex>

#include "core/NetText.h"
#include "core/Utf8.h"

namespace q7 {

bool BlacklistEntryMatches(const TBlacklistFields& entry, std::string_view player,
                           std::string_view ip, std::string_view pc) {
  // named counts the criteria the entry sets, and held counts those the check satisfies. Example:
  // Player "bob", PC "x1", IP empty, checked against player "BOB" and PC "x2": named is 2 and held
  // is 1, so "All" fails and "Any" matches.
  int named = 0, held = 0;
  if (!entry.Player.empty()) {
    ++named;
    if (SameTextUnicode(entry.Player, player)) ++held;
  }
  if (!entry.IP.empty()) {
    ++named;
    if (MatchIP(ip, entry.IP)) ++held;
  }
  if (!entry.PC.empty()) {
    ++named;
    if (entry.PC == pc) ++held;
  }
  if (entry.Match == "All") return held == named;
  if (entry.Match == "Any") return held > 0;
  // Match is compared exactly, so "all" or "ANY" ends here and matches nothing.
  return false;
}

TBlacklistData::TBlacklistData(std::string id, TBlacklistFields fields)
    : FID(std::move(id)), F(std::move(fields)) {}

TBlacklistFields TBlacklistData::Fields() const {
  TReadLock lock(FLock);
  return F;
}

std::string TBlacklistData::Read(TField field) const {
  TReadLock lock(FLock);
  return F.*field;
}

void TBlacklistData::Write(TField field, std::string value) {
  TWriteLock lock(FLock);
  F.*field = std::move(value);
}

void TBlacklistData::Apply(const TBlacklistChanges& changes) {
  // Every set field changes under one exclusive lock, so Fields() sees either none or all of them.
  TWriteLock lock(FLock);
  if (changes.Date) F.Date = *changes.Date;
  if (changes.Player) F.Player = *changes.Player;
  if (changes.IP) F.IP = *changes.IP;
  if (changes.PC) F.PC = *changes.PC;
  if (changes.Match) F.Match = *changes.Match;
  if (changes.Note) F.Note = *changes.Note;
}

}  // namespace q7
