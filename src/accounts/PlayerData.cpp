/*
 * Keeps PlayerData.db, which holds notes, client settings and transactions. Each write method
 * queues an entry for a TQueuedWriter: the entry's first element names one of the prepared
 * statements and the rest are that statement's bound values. OpenDB opens the file, starts the
 * writer and only then sets FReady; Queue and every read check FReady, and Stop clears it before
 * it stops the writer and closes the file. Reads run their own SQL through ForEachRow under the
 * file's hold and turn the rows into JSON array texts or vectors. A read that throws is logged,
 * and it returns what it collected so far.
 */
#include "accounts/PlayerData.h"

#include <stdexcept>

#include "accounts/NoteScramble.h"
#include "core/DateTime.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "core/Utf8.h"
#include "platform/Clock.h"
#include "settings/SystemSettings.h"
#include "storage/DatabaseSchema.h"

namespace q7 {

// Built once, on first call, as a function-local static. Notes are keyed by (Author, Subject), so
// SaveNote's REPLACE overwrites an author's earlier note about the same subject.
const TDatabaseSchema& PlayerDataSchema() {
  static const TDatabaseSchema schema{
      "PlayerData.db",
      {"CREATE TABLE Notes (Author TEXT, Subject TEXT, Color TEXT, Chat TEXT, Note TEXT, "
       "PRIMARY KEY (Author, Subject))",
       "CREATE TABLE Settings (Player TEXT PRIMARY KEY, Value TEXT)",
       "CREATE TABLE Transactions (Date TEXT, Player TEXT, Currency TEXT, Change TEXT, "
       "Balance TEXT, Source TEXT)",
       "CREATE INDEX Date_Player ON Transactions (Date, Player)"}};
  return schema;
}

namespace {

// Each name matches the first element of an entry from Queue, and the entry's remaining elements
// bind to the statement's "?" marks in order. For example, {"SaveNote", author, subject, color,
// chat, note} fills the five marks of SaveNote.
std::vector<TWriterStatement> Statements() {
  return {
      {"AddTransaction",
       "INSERT INTO Transactions (Date, Player, Currency, Change, Balance, Source) "
       "VALUES(?, ?, ?, ?, ?, ?)"},
      {"DeleteNotes", "DELETE FROM Notes WHERE Author = ?"},
      {"DeleteNotesSubject", "DELETE FROM Notes WHERE Author = ? OR Subject = ?"},
      {"DeleteSettings", "DELETE FROM Settings WHERE Player = ?"},
      {"DeleteTransactions", "DELETE FROM Transactions WHERE Player = ?"},
      {"ExpireTransactions", "DELETE FROM Transactions WHERE Date < ?"},
      {"SaveNote", "REPLACE INTO Notes (Author, Subject, Color, Chat, Note) VALUES(?, ?, ?, ?, ?)"},
      {"SaveNoteDelete", "DELETE FROM Notes WHERE Author = ? AND Subject = ?"},
      {"SaveSettings", "REPLACE INTO Settings (Player, Value) VALUES(?, ?)"},
  };
}

// Runs `query` with `params` bound and hands each row to `row`; throws with
// SQLite's message when the statement cannot run.
template <class F>
void ForEachRow(TSQLiteDB& db, std::string_view query, std::initializer_list<std::string> params,
                F row) {
  TSQLiteStatement statement;
  if (db.Prepare(query, statement) != kSQLiteOk) throw std::runtime_error(db.ErrorMessage());
  int index = 0;
  // SQLite parameter indexes start at 1, so the pre-increment binds the list's first value to the
  // first "?".
  for (const std::string& value : params) statement.BindText(++index, value);
  int result;
  while ((result = statement.Step()) == kSQLiteRow) row(statement);
  // The loop ends on any result other than a row. Only "done" means the query finished; anything
  // else is thrown, and the caller logs it.
  if (result != kSQLiteDone) throw std::runtime_error(db.ErrorMessage());
}

// The labels row's text: a JSON array of strings, the first a placeholder.
// Its brackets and outer quotes go, and every "," between two items starts a
// new line, so the placeholder comes back as the first, empty, label.
std::vector<std::string> LabelLines(std::string text) {
  // The size test keeps substr's length from going negative. A text without the brackets is split
  // as it stands. Example: ["","Red","Blue"] becomes ","Red","Blue, which splits into "", "Red"
  // and "Blue".
  if (text.size() >= 4 && text.starts_with("[\"") && text.ends_with("\"]"))
    text = text.substr(2, text.size() - 4);
  return SplitText(text, "\",\"");
}

}  // namespace

// The batch window goes to the writer that OpenDB creates; the schema is bound to the file here,
// but nothing is opened yet.
TPlayerData::TPlayerData(std::chrono::milliseconds batchWindow)
    : FBatchWindow(batchWindow), FFile(PlayerDataSchema()) {}

TPlayerData::~TPlayerData() {
  Stop();
}

TErrorText TPlayerData::OpenDB(const std::string& dataFolder) {
  // A second call on an open file returns no error and builds no second writer.
  if (Ready()) return {};
  Q7_TRY(FFile.Open(dataFolder));
  FWriter = std::make_unique<TQueuedWriter>("QL_PlayerData", FFile, Statements(), FBatchWindow);
  FWriter->Start();
  // FReady is set last, with release order, so a thread whose Ready() (an acquire load) sees true
  // also sees FWriter in place.
  FReady.store(true, std::memory_order_release);
  return {};
}

void TPlayerData::Stop() {
  if (!Ready()) return;
  // FReady is cleared first, so Queue drops new entries while the writer drains. The writer stops
  // before the file closes, because the writer's final batch still needs the file.
  FReady.store(false, std::memory_order_release);
  FWriter->Stop();
  FFile.Close();
}

void TPlayerData::Flush() {
  if (Ready()) FWriter->Flush();
}

void TPlayerData::Queue(std::vector<std::string> entry) {
  // Before OpenDB succeeds, or after Stop, the entry is dropped without a trace.
  if (Ready()) FWriter->QueueAdd(std::move(entry));
}

void TPlayerData::AddTransaction(const std::string& player, const std::string& currency,
                                 const std::string& change, const std::string& balance,
                                 const std::string& source) {
  // The setting is read on every call, so turning DBTransLog off takes effect at the next
  // transaction.
  if (!Settings().bValue(vtDBTransLog)) return;
  // The date is the first 19 characters of the local time text; ExpireTransactions builds its
  // cut-off in the same form.
  Queue({"AddTransaction", DateTimeToText(19, ToLocal(Clock().Now())), player, currency, change,
         balance, source});
}

void TPlayerData::DeleteNotes(const std::string& player, bool subjectToo) {
  if (subjectToo)
    Queue({"DeleteNotesSubject", player, player});
  else
    Queue({"DeleteNotes", player});
}

void TPlayerData::DeleteSettings(const std::string& player) {
  Queue({"DeleteSettings", player});
}

void TPlayerData::DeleteTransactions(const std::string& player) {
  Queue({"DeleteTransactions", player});
}

void TPlayerData::ExpireTransactions() {
  // A century back is before any transaction; further back would overflow
  // the clock's nanosecond time points (about 292 years either way).
  const int days = std::min(Settings().iValue(vtDBTransDays), 36500);
  if (days <= 0) return;
  // Example: DBTransDays 30 puts the cut-off 720 hours before now, and rows dated earlier than
  // that text are deleted.
  const auto cutOff = Clock().Now() - std::chrono::hours(24) * days;
  Queue({"ExpireTransactions", DateTimeToText(19, ToLocal(cutOff))});
}

void TPlayerData::SaveNote(const std::string& author, const std::string& subject,
                           const std::string& color, const std::string& chat,
                           const std::string& note, bool encrypt) {
  // This combination is treated as an empty note, so the row is deleted instead of being stored.
  if (color == "0" && chat == "Yes" && note.empty()) {
    Queue({"SaveNoteDelete", author, subject});
    return;
  }
  // The scrambled text is stored only when asked; GetNotes always runs NoteDecrypt on what it
  // reads.
  Queue({"SaveNote", author, subject, color, chat, encrypt ? NoteEncrypt(note) : note});
}

void TPlayerData::SaveSettings(const std::string& player, const std::string& value) {
  Queue({"SaveSettings", player, value});
}

// Unlike GetNotesAPI, this returns every row, the labels row included, with each note passed
// through NoteDecrypt.
TNotesJSON TPlayerData::GetNotes(const std::string& author) {
  TNotesJSON result;
  std::vector<std::string> subject, color, chat, note;
  try {
    // The hold is taken before Ready() is checked, and the whole query runs under it.
    auto hold = FFile.Hold();
    if (Ready()) {
      ForEachRow(FFile.DB(), "SELECT Subject, Color, Chat, Note FROM Notes WHERE Author = ?",
                 {author}, [&](const TSQLiteStatement& row) {
                   subject.push_back(row.ColumnText(0));
                   color.push_back(row.ColumnText(1));
                   chat.push_back(row.ColumnText(2));
                   note.push_back(NoteDecrypt(row.ColumnText(3)));
                 });
    }
  } catch (const std::exception& e) {
    AddError(std::string("PlayerData.GetNotes error: ") + e.what());
  }
  // Count comes from the subject column; all four columns are pushed per row.
  result.Count = static_cast<int>(subject.size());
  // Each column becomes a JSON array text of quoted strings; when no rows are read, it is "[]".
  result.Subject = JSONArray(subject, true);
  result.Color = JSONArray(color, true);
  result.Chat = JSONArray(chat, true);
  result.Note = JSONArray(note, true);
  return result;
}

TNotesList TPlayerData::GetNotesAPI(const std::string& author) {
  TNotesList result;
  try {
    auto hold = FFile.Hold();
    if (!Ready()) return result;
    ForEachRow(FFile.DB(), "SELECT Subject, Color, Chat, Note FROM Notes WHERE Author = ?",
               {author}, [&](const TSQLiteStatement& row) {
                 std::string subject = row.ColumnText(0);
                 // The labels row is split into Labels and is not counted as a note. An empty
                 // labels text leaves Labels empty.
                 if (subject == kLabelsSubject) {
                   const std::string labels = row.ColumnText(3);
                   if (!labels.empty()) result.Labels = LabelLines(labels);
                   return;
                 }
                 result.Subject.push_back(std::move(subject));
                 result.Color.push_back(row.ColumnText(1));
                 result.Chat.push_back(row.ColumnText(2));
                 // The note is returned as stored, without NoteDecrypt.
                 result.Note.push_back(row.ColumnText(3));
                 ++result.Count;
               });
  } catch (const std::exception& e) {
    AddError(std::string("PlayerData.GetNotesAPI error: ") + e.what());
  }
  return result;
}

std::string TPlayerData::GetSettings(const std::string& player) {
  // Player is the primary key, so at most one row overwrites this default; a player without saved
  // settings gets "{}".
  std::string value = "{}";
  try {
    auto hold = FFile.Hold();
    if (!Ready()) return value;
    ForEachRow(FFile.DB(), "SELECT Value FROM Settings WHERE Player = ?", {player},
               [&](const TSQLiteStatement& row) { value = row.ColumnText(0); });
  } catch (const std::exception& e) {
    AddError(std::string("PlayerData.GetSettings error: ") + e.what());
  }
  return value;
}

TTransactionsJSON TPlayerData::GetTransactions(const std::string& dateStart,
                                               const std::string& dateEnd,
                                               const std::string& account, bool utc) {
  TTransactionsJSON result;
  std::vector<std::string> columns[6];
  // Names are compared in code: SQLite's lower() folds only ASCII letters,
  // which would miss other scripts' capitals.
  const std::string wanted(Trim(account));
  try {
    auto hold = FFile.Hold();
    if (Ready()) {
      ForEachRow(FFile.DB(),
                 "SELECT Date, Player, Currency, Change, Balance, Source FROM Transactions "
                 "WHERE Date >= ? AND Date <= ?",
                 {dateStart, dateEnd}, [&](const TSQLiteStatement& row) {
                   const std::string player = row.ColumnText(1);
                   // The SQL selects only the date range. The player filter runs here, row by row,
                   // with Unicode-aware case folding.
                   if (!wanted.empty() && !SameTextUnicode(player, wanted)) return;
                   const std::string date = row.ColumnText(0);
                   // Stored dates are local; with utc, the date is converted after the row passed
                   // the player filter.
                   columns[0].push_back(utc ? LocalToUTCText(date, 19) : date);
                   columns[1].push_back(player);
                   for (int i = 2; i < 6; ++i) columns[i].push_back(row.ColumnText(i));
                 });
    }
  } catch (const std::exception& e) {
    AddError(std::string("PlayerData.GetTransactions error: ") + e.what());
  }
  result.Count = static_cast<int>(columns[0].size());
  std::string* targets[6] = {&result.Date,   &result.Player,  &result.Currency,
                             &result.Change, &result.Balance, &result.Source};
  // targets lists the result fields in the SELECT's column order, so columns[i] lands in the
  // matching field.
  for (int i = 0; i < 6; ++i) *targets[i] = JSONArray(columns[i], true);
  return result;
}

}  // namespace q7
