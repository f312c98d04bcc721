#pragma once
// Stand-ins for the files the layers above the storage own: the file's name
// (which the opening rules put into their texts) and one table.
#include <string>

#include "storage/DatabaseSchema.h"

namespace q7::test {

inline TDatabaseSchema StandInSchema(const std::string& fileName) {
  return TDatabaseSchema{fileName,
                         {"CREATE TABLE Settings (Property TEXT PRIMARY KEY, Value TEXT)"}};
}

}  // namespace q7::test
