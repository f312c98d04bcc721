#include "admin/AdminCommands.h"

namespace q7 {

void AddAccountCommands(TAdminCommandTable&) {}

}  // namespace q7
