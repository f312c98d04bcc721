#include "admin/AdminCommands.h"

namespace q7 {

void AddBlacklistCommands(TAdminCommandTable&) {}

}  // namespace q7
