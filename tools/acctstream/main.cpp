// q7acctstream: a driver for the crash test of Accounts.db.
//
//   q7acctstream stream DATA_FOLDER ACCOUNTS
//     Creates ACCOUNTS accounts (1000 chips each, paid from the master
//     account), prints "ready", then plays a fixed sequence of transfers,
//     buy-ins and refunds through the accounts writer until it is killed.
//     After op n it queues the tournament number n as a marker, and it prints
//     "committed N" once the writer has committed a batch that began after op
//     N was queued (so op N is on disk).
//   q7acctstream verify DATA_FOLDER ACCOUNTS
//     Checks the file (PRAGMA integrity_check), reads the marker K and every
//     balance, and compares them with the sequence replayed in memory to op K
//     (or K + 1, when the file ends between an op and its marker). Prints
//     "verified K" and exits 0, or says what differs and exits 1.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "accounts/AccountsManager.h"
#include "accounts/AmountStore.h"
#include "core/Strings.h"
#include "storage/SQLite.h"

namespace {

using q7::Amount;

constexpr int64_t kStart = 1000;

struct TOp {
  int Kind;  // 0 transfer, 1 buy-in, 2 refund
  int A, B;
  Amount Chips;
};

// The sequence is a function of the op number alone.
TOp MakeOp(int64_t n, int accounts) {
  std::mt19937_64 rng(static_cast<uint64_t>(n) * 0x9E3779B97F4A7C15ull + 17);
  TOp op;
  op.Kind = static_cast<int>(rng() % 3);
  op.A = static_cast<int>(rng() % static_cast<uint64_t>(accounts));
  op.B = static_cast<int>(rng() % static_cast<uint64_t>(accounts));
  op.Chips = Amount::FromRaw(1 + static_cast<int64_t>(rng() % 2000000));  // up to 200
  return op;
}

std::string Name(int i) {
  return "acct" + std::to_string(i);
}

// The same rules as the live run, on plain numbers.
struct TModel {
  std::vector<Amount> Balance;
  Amount Master, Ring;

  explicit TModel(int accounts)
      : Balance(static_cast<size_t>(accounts), Amount::FromUnits(kStart)),
        Master(Amount::FromUnits(-kStart) * accounts) {}

  void Apply(const TOp& op) {
    Amount& a = Balance[static_cast<size_t>(op.A)];
    switch (op.Kind) {
      case 0:
        if (op.A != op.B && op.Chips <= a) {
          a -= op.Chips;
          Balance[static_cast<size_t>(op.B)] += op.Chips;
        }
        break;
      case 1:
        if (op.Chips <= a) {
          a -= op.Chips;
          Ring += op.Chips;
        }
        break;
      default:
        if (op.Chips <= Ring) {
          a += op.Chips;
          Ring -= op.Chips;
        }
        break;
    }
  }
};

int Stream(const std::string& folder, int accounts) {
  q7::TAccountsManager manager;
  q7::TErrorText error = manager.LoadAccounts(folder, false);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<q7::TObjRef<q7::TAccountData>> list;
  for (int i = 0; i < accounts; ++i) {
    q7::TObjRef<q7::TAccountData> account = manager.GetAccount(Name(i));
    if (!account) {
      account = manager.CreateAccount(Name(i), error);
      if (!account || !account->PayFromHouse(q7::curPrimary, Amount::FromUnits(kStart), "Start",
                                             q7::haMaster, "Start")) {
        std::fprintf(stderr, "cannot create %s: %s\n", Name(i).c_str(), error.c_str());
        return 1;
      }
    }
    list.push_back(std::move(account));
  }
  manager.Flush();
  std::printf("ready\n");
  std::fflush(stdout);

  q7::THouseAccounts& house = manager.House();
  const q7::TQueuedWriter& writer = *manager.Writer();
  int64_t markOp = 0;
  int64_t markBatches = writer.BatchesWritten();
  for (int64_t n = 1;; ++n) {
    const TOp op = MakeOp(n, accounts);
    q7::TAccountData& a = *list[static_cast<size_t>(op.A)];
    switch (op.Kind) {
      case 0:
        (void)q7::TAccountData::TransferBalance(a, *list[static_cast<size_t>(op.B)], q7::curPrimary,
                                                op.Chips, "Transfer to", "Transfer from");
        break;
      case 1:
        a.PayToHouse(q7::curPrimary, op.Chips, q7::negSkip, "Table", q7::haRing, "join");
        break;
      default:
        if (op.Chips <= house.GetRingBalance())
          (void)a.PayFromHouse(q7::curPrimary, op.Chips, "Table", q7::haRing, "leave");
        break;
    }
    if (house.NextTourneyNumber() != n) {
      std::fprintf(stderr, "marker out of step at %lld\n", static_cast<long long>(n));
      return 1;
    }
    // A batch that began after the mark was taken holds the mark's op.
    const int64_t batches = writer.BatchesWritten();
    if (batches >= markBatches + 2) {
      if (markOp > 0) {
        std::printf("committed %lld\n", static_cast<long long>(markOp));
        std::fflush(stdout);
      }
      markOp = n;
      markBatches = batches;
    }
    // Keep the queue within bounds: the writer sets the pace.
    while (writer.QueueCount() > 50000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int Verify(const std::string& folder, int accounts) {
  q7::TSQLiteDB db;
  if (db.Open(folder + "/Accounts.db", false) != q7::kSQLiteOk) {
    std::printf("cannot open: %s\n", db.ErrorMessage().c_str());
    return 1;
  }
  auto query = [&](const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    q7::TSQLiteStatement s;
    if (db.Prepare(sql, s) != q7::kSQLiteOk) return rows;
    while (s.Step() == q7::kSQLiteRow) {
      auto& row = rows.emplace_back();
      for (int i = 0; i < s.ColumnCount(); ++i) row.push_back(s.ColumnText(i));
    }
    return rows;
  };
  auto check = query("PRAGMA integrity_check");
  if (check.size() != 1 || check[0].empty() || check[0][0] != "ok") {
    std::printf("integrity_check failed\n");
    return 1;
  }
  std::map<std::string, std::string> houseRows;
  for (auto& row : query("SELECT Name, Value FROM House")) houseRows[row[0]] = row[1];
  std::map<std::string, Amount> stored;
  for (auto& row : query("SELECT Player, Balance FROM Players"))
    stored[row[0]] = q7::StoreTextToAmount(row[1]).value_or(Amount::FromRaw(-1));
  const int64_t marker = q7::StrToIntDef(houseRows["LastTournamentNumber"], -1);
  const Amount master = q7::StoreTextToAmount(houseRows["MasterAccount"]).value_or(Amount());
  const Amount ring = q7::StoreTextToAmount(houseRows["RingAccount"]).value_or(Amount());
  if (marker < 0 || static_cast<int>(stored.size()) != accounts) {
    std::printf("marker %lld, %zu accounts\n", static_cast<long long>(marker), stored.size());
    return 1;
  }
  TModel model(accounts);
  for (int64_t n = 1; n <= marker; ++n) model.Apply(MakeOp(n, accounts));
  for (int extra = 0; extra < 2; ++extra) {
    bool same = model.Master == master && model.Ring == ring;
    for (int i = 0; same && i < accounts; ++i)
      same = stored[Name(i)] == model.Balance[static_cast<size_t>(i)];
    if (same) {
      Amount total = master + ring;
      for (auto& [name, balance] : stored) total += balance;
      if (!total.IsZero()) {
        std::printf("total is not zero\n");
        return 1;
      }
      std::printf("verified %lld\n", static_cast<long long>(marker));
      return 0;
    }
    model.Apply(MakeOp(marker + 1, accounts));
  }
  std::printf("file does not match the sequence at marker %lld\n", static_cast<long long>(marker));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: q7acctstream stream|verify DATA_FOLDER ACCOUNTS\n");
    return 2;
  }
  const std::string mode = argv[1];
  const int accounts = std::atoi(argv[3]);
  if (accounts < 1) return 2;
  if (mode == "stream") return Stream(argv[2], accounts);
  if (mode == "verify") return Verify(argv[2], accounts);
  return 2;
}
