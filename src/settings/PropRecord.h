#pragma once
// One property of a ring game, tournament or account setting list (TRingProp,
// TTrnyProp, TAcctProp share this layout) and the reduced connection property
// (TConnProp). Records are plain values: the list that holds them guards them.
#include <string>

#include "settings/PropType.h"

namespace q7 {

class TPropRecord {
 public:
  // The value starts as the default.
  TPropRecord(TPropType propType, std::string adminKey, std::string propLabel,
              std::string defaultValue, std::string pickList, std::string help);

  // Integers and amounts are numbers; they go into JSON bare, the rest quoted.
  bool isNum() const { return PropType == ptInt || PropType == ptCur; }
  bool isStr() const { return !isNum(); }

  TPropType PropType;
  std::string AdminKey;   // "acctGender": rights key and admin form field
  std::string PropLabel;  // caption
  std::string PickList;   // choices of ptPick joined by "|"
  std::string Default;
  std::string Value;
  std::string Help;
  bool canEdit = false;     // account lists: supplied by the caller, to be copied in
  bool apiInclude = false;  // asked for by the current API listing
  std::string apiList;      // values collected across one API listing
};

class TRingProp : public TPropRecord {
 public:
  using TPropRecord::TPropRecord;
};

class TTrnyProp : public TPropRecord {
 public:
  using TPropRecord::TPropRecord;
};

class TAcctProp : public TPropRecord {
 public:
  using TPropRecord::TPropRecord;
};

class TConnProp {
 public:
  TConnProp(TPropType propType, std::string adminKey);

  // Only integers are numbers here.
  bool isNum() const { return PropType == ptInt; }

  TPropType PropType;
  std::string AdminKey;
  std::string Value;  // empty at creation
};

}  // namespace q7
