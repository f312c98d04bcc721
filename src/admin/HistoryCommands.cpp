#include "admin/AdminCommands.h"

namespace q7 {

void AddHistoryCommands(TAdminCommandTable&) {}

}  // namespace q7
