#pragma once
// PlayerData.db: the notes players write about each other, each player's
// client settings (one JSON object text) and the history of balance and
// ticket changes. One owner keeps the file open; reads answer at once under
// the file's lock, writes are queued for the writer thread "QL_PlayerData",
// so game and session threads never wait for the disk (a write lands within
// about 100 ms; a read right after it may not see it yet).
//
// Every operation checks that the file opened first: before that (or after
// a failed open) writes do nothing and reads give the empty result.
//
// Lock order: the file's lock before the writer's queue lock.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/ErrorText.h"
#include "storage/DatabaseFile.h"
#include "storage/QueuedWriter.h"

namespace q7 {

// The notes an author wrote, as four JSON array texts of quoted strings.
struct TNotesJSON {
  int Count = 0;
  std::string Subject = "[]", Color = "[]", Chat = "[]", Note = "[]";
};

// The notes an author wrote, as stored (notes still scrambled), and the
// author's colour labels.
struct TNotesList {
  int Count = 0;
  std::vector<std::string> Subject, Color, Chat, Note, Labels;
};

// Transactions as six JSON array texts of quoted strings.
struct TTransactionsJSON {
  int Count = 0;
  std::string Date = "[]", Player = "[]", Currency = "[]", Change = "[]", Balance = "[]",
              Source = "[]";
};

class TPlayerData {
 public:
  // The subject under which an author's colour labels are kept.
  static constexpr const char* kLabelsSubject = "*labels*";

  explicit TPlayerData(std::chrono::milliseconds batchWindow = TQueuedWriter::kBatchWindow);
  ~TPlayerData();  // Stop()
  TPlayerData(const TPlayerData&) = delete;
  TPlayerData& operator=(const TPlayerData&) = delete;

  // Opens or creates PlayerData.db in the data folder and starts the writer;
  // the text says why not ("Unexpected PlayerData.db version found: 6.00").
  // Already open: "" at once. Start-up thread.
  [[nodiscard]] TErrorText OpenDB(const std::string& dataFolder);
  // Any thread.
  bool Ready() const { return FReady.load(std::memory_order_acquire); }
  // Writes everything queued, stops the writer and closes the file.
  void Stop();

  // Writes. Any thread.
  // Recorded only while `DBTransLog` is on; dated now (local time).
  void AddTransaction(const std::string& player, const std::string& currency,
                      const std::string& change, const std::string& balance,
                      const std::string& source);
  // The notes `player` wrote, and with `subjectToo` those written about him.
  void DeleteNotes(const std::string& player, bool subjectToo);
  void DeleteSettings(const std::string& player);
  void DeleteTransactions(const std::string& player);
  // Removes transactions older than `DBTransDays` days (0: keeps them all).
  void ExpireTransactions();
  // A note with colour "0", chat "Yes" and no text is removed instead;
  // `encrypt` scrambles the text (NoteScramble.h), else it is stored as given.
  void SaveNote(const std::string& author, const std::string& subject, const std::string& color,
                const std::string& chat, const std::string& note, bool encrypt);
  void SaveSettings(const std::string& player, const std::string& value);

  // Reads. Any thread. A failure is logged ("PlayerData.GetNotes error: "
  // ...) and what was read so far comes back.
  TNotesJSON GetNotes(const std::string& author);
  TNotesList GetNotesAPI(const std::string& author);
  // "{}" when the player never saved settings.
  std::string GetSettings(const std::string& player);
  // Between two local date texts (inclusive), for one player (any letter
  // case; "" for all); dates in UTC when `utc`.
  TTransactionsJSON GetTransactions(const std::string& dateStart, const std::string& dateEnd,
                                    const std::string& account, bool utc);

  // Download and maintenance ("PlayerData.db not open", ...).
  void LockDatabase(bool lock) { FFile.LockDatabase(lock); }
  [[nodiscard]] TErrorText Vacuum() { return FFile.Vacuum(); }
  // Writes what is queued now and returns when it is committed. Any thread
  // but the writer.
  void Flush();

 private:
  void Queue(std::vector<std::string> entry);

  const std::chrono::milliseconds FBatchWindow;
  TDatabaseFile FFile;
  std::unique_ptr<TQueuedWriter> FWriter;
  std::atomic<bool> FReady{false};
};

// PlayerData.db: notes, client settings and transactions.
const TDatabaseSchema& PlayerDataSchema();

}  // namespace q7
