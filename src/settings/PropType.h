#pragma once
// The kind of value a ring game, tournament, account or connection property
// holds. The owning subsystems define the texts of their own kinds (a rake
// structure, a blind structure, ...).
#include <cstdint>
#include <string>

namespace q7 {

enum TPropType : uint8_t {
  ptStr,
  ptMemo,
  ptInt,
  ptCur,   // an Amount as text
  ptPick,  // one of the choices of PickList
  ptMix,   // a mixed-game list
  ptDate,  // 16-character date-time text, "0000-00-00 00:00" when empty
  ptRake,
  ptBlinds,
  ptPayout,
  ptColor,
  ptHash,  // a password hash
  ptFile,
  ptAP,  // an admin profile name
};

// The type's own name ("ptStr" ... "ptAP") as the admin console receives it;
// "?" outside the range. Any thread.
std::string PropTypeName(TPropType type);

}  // namespace q7
