#include "admin/AdminCommands.h"

namespace q7 {

void AddEMailCommands(TAdminCommandTable&) {}

}  // namespace q7
