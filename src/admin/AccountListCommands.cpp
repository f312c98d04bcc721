#include "admin/AdminCommands.h"

namespace q7 {

void AddAccountListCommands(TAdminCommandTable&) {}

}  // namespace q7
