#pragma once
// TBlacklistData: one blacklist entry. It names a player, an address (or an
// address pattern), a browser identifier ("PC"), or several of them, and
// says whether all the named criteria ("All") or any one of them ("Any")
// must hold for a check to match. Entries live in the blacklist list
// (Blacklist.h) under their ID, 8 upper-case hex digits handed out afresh
// each time the list is loaded.
//
// Lock order: the list's lock, then an entry's FLock (QLObject). Nothing else
// is taken under an entry's lock.
#include <optional>
#include <string>
#include <string_view>

#include "core/ObjectList.h"

namespace q7 {

// The stored fields of an entry, all texts, as in one row of Blacklist.db.
struct TBlacklistFields {
  std::string Date;    // when the entry was made, "YYYY-MM-DD HH:MM"; informational
  std::string Player;  // "" when the player is not tested
  std::string IP;      // address or MatchIP pattern; "" when not tested
  std::string PC;      // browser identifier; "" when not tested
  std::string Match;   // "All" or "Any"; any other text matches nothing
  std::string Note;    // administrator's note; informational
};

// Fields to replace in an entry; unset ones are kept.
struct TBlacklistChanges {
  std::optional<std::string> Date, Player, IP, PC, Match, Note;
};

// True when an entry with `entry`'s fields matches a check of `player`,
// `ip` and `pc`: the player is compared ignoring case, the address with
// MatchIP, the PC exactly. An "All" entry naming no criterion matches every
// check; an "Any" entry naming none matches no check. A host-name pattern is
// resolved here, so call it without holding any lock. Any thread.
bool BlacklistEntryMatches(const TBlacklistFields& entry, std::string_view player,
                           std::string_view ip, std::string_view pc);

class TBlacklistData : public QLObject {
 public:
  TBlacklistData(std::string id, TBlacklistFields fields);

  // Any thread; every getter takes the entry's lock shared, every setter
  // exclusively.
  const std::string& ID() const { return FID; }  // fixed at creation
  TBlacklistFields Fields() const;
  std::string Date() const { return Read(&TBlacklistFields::Date); }
  void SetDate(std::string value) { Write(&TBlacklistFields::Date, std::move(value)); }
  std::string Player() const { return Read(&TBlacklistFields::Player); }
  void SetPlayer(std::string value) { Write(&TBlacklistFields::Player, std::move(value)); }
  std::string IP() const { return Read(&TBlacklistFields::IP); }
  void SetIP(std::string value) { Write(&TBlacklistFields::IP, std::move(value)); }
  std::string PC() const { return Read(&TBlacklistFields::PC); }
  void SetPC(std::string value) { Write(&TBlacklistFields::PC, std::move(value)); }
  std::string Match() const { return Read(&TBlacklistFields::Match); }
  void SetMatch(std::string value) { Write(&TBlacklistFields::Match, std::move(value)); }
  std::string Note() const { return Read(&TBlacklistFields::Note); }
  void SetNote(std::string value) { Write(&TBlacklistFields::Note, std::move(value)); }
  // Replaces the given fields in one step, exactly as given.
  void Apply(const TBlacklistChanges& changes);

 private:
  using TField = std::string TBlacklistFields::*;
  std::string Read(TField field) const;
  void Write(TField field, std::string value);

  const std::string FID;
  TBlacklistFields F GUARDED_BY(FLock);
};

}  // namespace q7
