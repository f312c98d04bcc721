/*
 * Constructors of the setting property records; each moves its string arguments in.
 */
#include "settings/PropRecord.h"

#include <utility>

namespace q7 {

TPropRecord::TPropRecord(TPropType propType, std::string adminKey, std::string propLabel,
                         std::string defaultValue, std::string pickList, std::string help)
    : PropType(propType),
      AdminKey(std::move(adminKey)),
      PropLabel(std::move(propLabel)),
      PickList(std::move(pickList)),
      Default(std::move(defaultValue)),
      Value(Default),
      Help(std::move(help)) {}

TConnProp::TConnProp(TPropType propType, std::string adminKey)
    : PropType(propType), AdminKey(std::move(adminKey)) {}

}  // namespace q7
