/*
 * Each method forwards to the matching sqlite3 call, and when the connection or statement handle
 * is null it returns SQLITE_MISUSE, 0 or empty text, or does nothing, instead of calling in. Open
 * and Prepare first release any handle already held, so reopening or re-preparing does not keep
 * the earlier one. Close and Finalize null the handle afterwards, so repeating them is harmless
 * and the destructors can call them unconditionally.
 */
#include "storage/SQLite.h"

#include <sqlite3.h>

namespace q7 {

TSQLiteDB::~TSQLiteDB() {
  Close();
}

int TSQLiteDB::Open(const std::string& path, bool create) {
  Close();
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  // sqlite3_open_v2 usually fills FDB even when opening fails, which is why ErrorMessage can still
  // read it until Close releases it.
  return sqlite3_open_v2(path.c_str(), &FDB, flags, nullptr);
}

void TSQLiteDB::Close() {
  if (FDB) sqlite3_close_v2(FDB);
  FDB = nullptr;
}

bool TSQLiteDB::IsReadOnly() const {
  return FDB && sqlite3_db_readonly(FDB, "main") == 1;
}

int TSQLiteDB::Exec(std::string_view sql) {
  if (!FDB) return SQLITE_MISUSE;
  // The view is copied into a std::string because sqlite3_exec reads up to a terminating NUL,
  // which a string_view need not have.
  return sqlite3_exec(FDB, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

int TSQLiteDB::Prepare(std::string_view sql, TSQLiteStatement& statement) {
  statement.Finalize();
  if (!FDB) return SQLITE_MISUSE;
  // Passing the byte count lets Prepare read the view directly, without a NUL-terminated copy.
  return sqlite3_prepare_v2(FDB, sql.data(), static_cast<int>(sql.size()), &statement.FStmt,
                            nullptr);
}

int TSQLiteDB::Begin() {
  // IMMEDIATE makes a busy file fail here, before any statement of the batch has run, rather than
  // at the first write.
  return Exec("BEGIN IMMEDIATE");
}
int TSQLiteDB::Commit() {
  return Exec("COMMIT");
}
int TSQLiteDB::Rollback() {
  return Exec("ROLLBACK");
}

bool TSQLiteDB::InTransaction() const {
  // SQLite leaves autocommit mode exactly while a transaction is open, so 0 means one is open.
  return FDB && sqlite3_get_autocommit(FDB) == 0;
}

int TSQLiteDB::ErrorCode() const {
  return FDB ? sqlite3_errcode(FDB) : SQLITE_MISUSE;
}

std::string TSQLiteDB::ErrorMessage() const {
  if (!FDB) return "database not open";
  const char* text = sqlite3_errmsg(FDB);
  return text ? text : "";
}

TSQLiteStatement::~TSQLiteStatement() {
  Finalize();
}

int TSQLiteStatement::BindText(int index, std::string_view text) {
  if (!FStmt) return SQLITE_MISUSE;
  return sqlite3_bind_text64(FStmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int TSQLiteStatement::ClearBindings() {
  return FStmt ? sqlite3_clear_bindings(FStmt) : SQLITE_MISUSE;
}

int TSQLiteStatement::ParameterCount() const {
  return FStmt ? sqlite3_bind_parameter_count(FStmt) : 0;
}

int TSQLiteStatement::Step() {
  return FStmt ? sqlite3_step(FStmt) : SQLITE_MISUSE;
}

int TSQLiteStatement::Reset() {
  return FStmt ? sqlite3_reset(FStmt) : SQLITE_MISUSE;
}

void TSQLiteStatement::Finalize() {
  if (FStmt) sqlite3_finalize(FStmt);
  FStmt = nullptr;
}

int TSQLiteStatement::ColumnCount() const {
  return FStmt ? sqlite3_column_count(FStmt) : 0;
}

std::string TSQLiteStatement::ColumnText(int column) const {
  // A column outside the current row's range returns empty text without reaching SQLite.
  if (!FStmt || column < 0 || column >= sqlite3_column_count(FStmt)) return {};
  const unsigned char* text = sqlite3_column_text(FStmt, column);
  if (!text) return {};
  // The length comes from sqlite3_column_bytes, called after sqlite3_column_text, so text with
  // embedded NUL bytes is kept whole.
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(FStmt, column)));
}

}  // namespace q7
