#include "admin/AdminCommands.h"

namespace q7 {

void AddSystemCommands(TAdminCommandTable&) {}

}  // namespace q7
