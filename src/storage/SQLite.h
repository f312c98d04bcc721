#pragma once
// A thin wrapper over SQLite 3: one connection (TSQLiteDB) and its prepared
// statements (TSQLiteStatement). Calls return SQLite's result codes (0 ok,
// 100 a row, 101 done) rather than throwing; <sqlite3.h> stays inside
// SQLite.cpp. Neither class is locked: the owner of a database file holds
// its lock around every call.
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace q7 {

inline constexpr int kSQLiteOk = 0;
inline constexpr int kSQLiteError = 1;
inline constexpr int kSQLiteRow = 100;
inline constexpr int kSQLiteDone = 101;

class TSQLiteStatement;

class TSQLiteDB {
 public:
  TSQLiteDB() = default;
  ~TSQLiteDB();
  TSQLiteDB(const TSQLiteDB&) = delete;
  TSQLiteDB& operator=(const TSQLiteDB&) = delete;

  // Opens the file, creating it only when `create` is set. On failure the
  // connection stays usable for ErrorMessage() until Close().
  int Open(const std::string& path, bool create);
  // Closes the connection; statements must be finalized first.
  void Close();
  bool IsOpen() const { return FDB != nullptr; }
  // True when the file could only be opened for reading.
  bool IsReadOnly() const;

  // Runs one or more statements, discarding any rows.
  int Exec(std::string_view sql);
  int Prepare(std::string_view sql, TSQLiteStatement& statement);
  int Begin();  // takes the write lock at once (BEGIN IMMEDIATE)
  int Commit();
  int Rollback();
  bool InTransaction() const;

  // The result code and English message of the last failed call.
  int ErrorCode() const;
  std::string ErrorMessage() const;

 private:
  sqlite3* FDB = nullptr;
};

class TSQLiteStatement {
 public:
  TSQLiteStatement() = default;
  ~TSQLiteStatement();
  TSQLiteStatement(const TSQLiteStatement&) = delete;
  TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

  bool IsPrepared() const { return FStmt != nullptr; }
  // Parameters are numbered from 1; the text is copied.
  int BindText(int index, std::string_view text);
  // Sets every parameter back to NULL.
  int ClearBindings();
  int ParameterCount() const;
  int Step();
  int Reset();
  void Finalize();

  // Columns of the current row, numbered from 0; NULL reads as "".
  int ColumnCount() const;
  std::string ColumnText(int column) const;

 private:
  friend class TSQLiteDB;
  sqlite3_stmt* FStmt = nullptr;
};

}  // namespace q7
