#pragma once
// Tournament settings: one complete set of the settings of a tournament as
// editable text properties (TTrnyProp). The admin console and the HTTP API
// fill it, Validate checks it, SaveTo copies it into the tournament's typed
// settings (TTournamentConfig) and LoadFrom copies them back. The rows are
// defined once, in TrnySettings.def.
//
// A settings object belongs to the thread that made it (not locked). It
// cannot be copied: its three name lists point at its own properties.
#include <string>
#include <string_view>

#include "core/ErrorText.h"
#include "core/Packet.h"
#include "settings/PropList.h"
#include "settings/PropRecord.h"
#include "tournaments/TournamentConfig.h"
#include "tournaments/TrnyPickLists.h"

namespace q7 {

// Names in order, each with its property. Look-ups ignore ASCII case.
using TTrnyPropList = TPropList<TTrnyProp>;

class TTrnySettings {
 public:
  // Every value at its default.
  TTrnySettings();
  TTrnySettings(const TTrnySettings&) = delete;
  TTrnySettings& operator=(const TTrnySettings&) = delete;

  // Every value back to its default.
  void ResetDefaults();

  // The first rule the values break, as its message; empty when they are
  // valid. `strict` also checks that the table graphics name existing files
  // (automatic starts and administrators' saves).
  [[nodiscard]] TErrorText Validate(bool strict) const;

  // Copies every setting but Status into the tournament's typed fields:
  // Yes/No picks with TextToBool and their defaults, integers that are not
  // whole 32-bit numbers as the setting's default, amounts with StrToAmount
  // (0 when unreadable), the mixed list normalised, Multiply bonus and Auto
  // chop as their texts.
  void SaveTo(TTournamentConfig& game) const;
  // The reverse: integers in decimal, amounts with AmountToStr, flags
  // "Yes"/"No"; Status takes `statusText` (TrnyStatusText of the state).
  void LoadFrom(const TTournamentConfig& game, std::string_view statusText = {});

  // The stored record: a JSON object with one string member per
  // PropertyList entry, in list order.
  std::string RecordText() const;
  // Takes the value of every property whose name occurs in a parsed record;
  // the others keep their values and names that are not settings are
  // ignored.
  void ApplyRecord(const TPacket& record);

  // Every setting but Status, under its stored name: the keys of the
  // stored record.
  TTrnyPropList PropertyList;
  // The admin grid's columns ("Name", "Status", "Creator", "Desc", ...).
  TTrnyPropList GridList;
  // The HTTP API's field names ("Name", "Status", "Creator", ...).
  TTrnyPropList APIList;

#define Q7_TRNY(member, stored, grid, api, key, label, type, def, pick, help) \
  TTrnyProp member{type, key, label, def, pick, help};
#include "tournaments/TrnySettings.def"
#undef Q7_TRNY
};

}  // namespace q7
