/*
 * Builds the two schemas here as function-local statics. Each is created on its first call and
 * returned by reference for the rest of the process.
 */
#include "storage/DatabaseSchema.h"

namespace q7 {

const TDatabaseSchema& AdminDataSchema() {
  static const TDatabaseSchema schema{
      "AdminData.db", {"CREATE TABLE Settings (Admin TEXT PRIMARY KEY, Value TEXT)"}};
  return schema;
}

const TDatabaseSchema& EMailListsSchema() {
  static const TDatabaseSchema schema{"EMailLists.db",
                                      {"CREATE TABLE Emails (Name TEXT PRIMARY KEY, List TEXT)"}};
  return schema;
}

}  // namespace q7
