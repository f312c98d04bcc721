#pragma once
// How the admin console edits a system setting's value.
#include <cstdint>
#include <string>

namespace q7 {

enum TEditType : uint8_t {
  etBool,      // "Yes" / "No"
  etColor,     // "#RRGGBB"
  etCurrency,  // an Amount as text
  etFile,      // a path on the server machine
  etFolder,
  etGraphic,
  etHash,  // stored only as a hash (passwords)
  etKey,
  etLookup,  // may be looked up automatically (the Internet address)
  etMemo,    // several lines
  etNone,    // never stored (group captions)
  etPick,
  etText,  // one line
};

// The word the admin console receives: "Bool", "Color", ... "Text"; "?"
// outside the range. Any thread.
std::string EditTypeName(TEditType type);

}  // namespace q7
