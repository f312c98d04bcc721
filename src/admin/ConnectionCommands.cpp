#include "admin/AdminCommands.h"

namespace q7 {

void AddConnectionCommands(TAdminCommandTable&) {}

}  // namespace q7
