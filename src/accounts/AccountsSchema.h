#pragma once
// Accounts.db, all of it in one place: the Admin table (admin rights
// profiles), the Players table (built from the account field list,
// AccountFields.h), the House table with its rows, and the statements the
// accounts writer runs on them. Pure; any thread.
#include <vector>

#include "storage/DatabaseSchema.h"
#include "storage/QueuedWriter.h"

namespace q7 {

const TDatabaseSchema& AccountsSchema();
// "PlayerUpdate", "PlayerDelete", "AdminUpdate", "AdminDelete", "HouseUpdate".
std::vector<TWriterStatement> AccountsStatements();

}  // namespace q7
