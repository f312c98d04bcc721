#pragma once
// Ring game settings: one complete set of the 50 settings of a ring table
// as editable text properties (TRingProp). The admin console and the HTTP
// API fill it, Validate checks it, SaveTo copies it into a table's typed
// settings (TRingGameConfig) and LoadFrom copies them back. The rows are
// defined once, in RingSettings.def.
//
// A settings object belongs to the thread that made it (not locked). It
// cannot be copied: its three name lists point at its own properties.
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorText.h"
#include "core/Packet.h"
#include "ring/RingGameConfig.h"
#include "ring/RingPickLists.h"
#include "settings/PropList.h"
#include "settings/PropRecord.h"

namespace q7 {

// Names in order, each with its property. Look-ups ignore ASCII case.
using TRingPropList = TPropList<TRingProp>;

class TRingSettings {
 public:
  // Every value at its default.
  TRingSettings();
  TRingSettings(const TRingSettings&) = delete;
  TRingSettings& operator=(const TRingSettings&) = delete;

  // Every value back to its default.
  void ResetDefaults();

  // The first rule the values break, as its message; empty when they are
  // valid. `strict` also checks that a table graphic names an existing file
  // (automatic starts and administrators' saves); lenient validation skips
  // only that.
  [[nodiscard]] TErrorText Validate(bool strict) const;

  // Copies every setting but Status into the table's typed fields.
  // Yes/No picks read with TextToBool and their defaults; integers must be
  // whole numbers in the 32-bit range, else the setting's default is taken;
  // amounts read with StrToAmount (0 when unreadable, 1 for the smallest
  // chip); rake entries that do not read go in as 0; the mixed list is
  // normalised.
  void SaveTo(TRingGameConfig& game) const;
  // The reverse: integers in decimal, amounts with AmountToStr, flags
  // "Yes"/"No", rake lists in their text form; Status takes `statusText`
  // (RingStatusText of the table's state).
  void LoadFrom(const TRingGameConfig& game, std::string_view statusText = {});

  // The stored record: a JSON object with one string member per
  // PropertyList entry, in list order.
  std::string RecordText() const;
  // Takes the value of every property whose name occurs in a parsed record
  // (JSONObjectParse); the others keep their values and names that are not
  // settings are ignored.
  void ApplyRecord(const TPacket& record);

  // Every setting but Status, under its stored name ("Private" for
  // PrivateGame): the keys of the stored record.
  TRingPropList PropertyList;
  // The admin grid's columns ("Name", "Status", "Creator", "Desc", ...);
  // StartCode has none.
  TRingPropList GridList;
  // The HTTP API's field names ("Name", "Status", "Creator", ...).
  TRingPropList APIList;

#define Q7_RING(member, stored, grid, api, key, label, type, def, pick, help) \
  TRingProp member{type, key, label, def, pick, help};
#include "ring/RingSettings.def"
#undef Q7_RING
};

}  // namespace q7
