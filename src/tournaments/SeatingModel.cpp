/*
 * Implements the seating model. Tables sit in 100 optional slots indexed by number minus one.
 * FActive holds the table numbers in play, FPlaces maps each known player to table, seat and last
 * table, and FUnplaced holds those lifted off a table. Each call that changes a table's head count
 * re-sorts FActive, so LastActive stays the smallest table. Preconditions go through Q7_CHECK.
 */
#include "tournaments/SeatingModel.h"

#include <algorithm>

#include "core/ErrorText.h"

namespace q7 {

TSeatingTable::TSeatingTable(int number, int seats) : FNumber(number), FSeat(seats, kNoPlayer) {}

TPlayerId TSeatingTable::At(int seat) const {
  // Out-of-range seats, such as 0, read as empty rather than failing.
  return seat >= 1 && seat <= Seats() ? FSeat[seat - 1] : kNoPlayer;
}

int TSeatingTable::Seated() const {
  return static_cast<int>(
      std::count_if(FSeat.begin(), FSeat.end(), [](TPlayerId p) { return p != kNoPlayer; }));
}

std::vector<TPlayerId> TSeatingTable::FromUTG() const {
  std::vector<TPlayerId> players;
  // An unset or out-of-range UTG falls back to seat 1. With 6 seats and UTG 5, seats are read in
  // the order 5, 6, 1, 2, 3, 4.
  const int start = FUTGPos >= 1 && FUTGPos <= Seats() ? FUTGPos : 1;
  for (int step = 0; step < Seats(); ++step) {
    const TPlayerId p = FSeat[(start - 1 + step) % Seats()];
    if (p != kNoPlayer) players.push_back(p);
  }
  return players;
}

TTourneySeating::TTourneySeating(int seatsPerTable) : FSeatsPerTable(seatsPerTable) {
  Q7_CHECK(seatsPerTable >= 1 && seatsPerTable <= 10);
  // Every slot starts empty; a number becomes a table only through CreateTable.
  FTables.resize(kMaxTourneyTables);
}

const TSeatingTable* TTourneySeating::Table(int number) const {
  if (number < 1 || number > kMaxTourneyTables || !FTables[number - 1]) return nullptr;
  return &*FTables[number - 1];
}

TSeatingTable& TTourneySeating::MutableTable(int number) {
  Q7_CHECK(Table(number) != nullptr);
  return *FTables[number - 1];
}

bool TTourneySeating::IsActive(int number) const {
  return std::find(FActive.begin(), FActive.end(), number) != FActive.end();
}

int TTourneySeating::PlayersRemaining() const {
  int count = 0;
  // Relies on every active number being a created table, which Activate checks.
  for (int number : FActive) count += Table(number)->Players();
  return count;
}

const TSeatPlace* TTourneySeating::PlaceOf(TPlayerId player) const {
  const auto it = FPlaces.find(player);
  return it == FPlaces.end() ? nullptr : &it->second;
}

void TTourneySeating::Reset() {
  for (std::optional<TSeatingTable>& table : FTables) {
    // Re-emplacing drops seats, queue, UTG and round winner while leaving the table created.
    if (table) table.emplace(table->Number(), FSeatsPerTable);
  }
  FActive.clear();
  FPlaces.clear();
  FUnplaced.clear();
}

void TTourneySeating::SetUTGPos(int table, int seat) {
  MutableTable(table).FUTGPos = seat;
}

void TTourneySeating::CreateTable(int number) {
  Q7_CHECK(number >= 1 && number <= kMaxTourneyTables);
  if (!FTables[number - 1]) FTables[number - 1].emplace(number, FSeatsPerTable);
}

void TTourneySeating::Activate(int number) {
  // Called only for its check that the table exists.
  MutableTable(number);
  if (!IsActive(number)) FActive.push_back(number);
  Sort();
}

void TTourneySeating::Deactivate(int number) {
  // Removing one entry keeps the list sorted, so no Sort is needed.
  FActive.erase(std::remove(FActive.begin(), FActive.end(), number), FActive.end());
}

void TTourneySeating::Seat(TPlayerId player, int table, int seat, int tableLast) {
  TSeatingTable& t = MutableTable(table);
  Q7_CHECK(seat >= 1 && seat <= t.Seats() && t.At(seat) == kNoPlayer);
  const TSeatPlace* place = PlaceOf(player);
  Q7_CHECK(place == nullptr || place->TableNum == 0);
  t.FSeat[seat - 1] = player;
  // Overwrites an unplaced player's old entry, so his earlier TableLast is replaced.
  FPlaces[player] = {table, seat, tableLast};
  std::erase(FUnplaced, player);
  Sort();
}

void TTourneySeating::Enqueue(TPlayerId player, int table, int tableLast) {
  TSeatingTable& t = MutableTable(table);
  const TSeatPlace* place = PlaceOf(player);
  Q7_CHECK(place == nullptr || place->TableNum == 0);
  t.FQueue.push_back(player);
  FPlaces[player] = {table, 0, tableLast};
  std::erase(FUnplaced, player);
  Sort();
}

void TTourneySeating::Lift(TPlayerId player, int tableLast) {
  const auto it = FPlaces.find(player);
  Q7_CHECK(it != FPlaces.end() && it->second.TableNum != 0);
  TSeatingTable& t = MutableTable(it->second.TableNum);
  if (it->second.SeatNum != 0) {
    t.FSeat[it->second.SeatNum - 1] = kNoPlayer;
  } else {
    // A place with seat 0 means he is in this table's queue, so the find succeeds.
    t.FQueue.erase(std::find(t.FQueue.begin(), t.FQueue.end(), player));
  }
  // He stays in FPlaces with table 0, which Seat and Enqueue accept later.
  it->second = {0, 0, tableLast};
  FUnplaced.push_back(player);
  Sort();
}

void TTourneySeating::SetRoundWinner(int table, int seat) {
  MutableTable(table).FRoundWinner = seat;
}

std::optional<TSeatAssignment> TTourneySeating::SeatNextQueued(int table) {
  TSeatingTable& t = MutableTable(table);
  if (t.FQueue.empty()) return std::nullopt;
  const int start = t.FUTGPos >= 1 && t.FUTGPos <= t.Seats() ? t.FUTGPos : 1;
  for (int step = 0; step < t.Seats(); ++step) {
    // With 9 seats and UTG 7, seats are tried in the order 7, 8, 9, 1, …, 6.
    const int seat = (start - 1 + step) % t.Seats() + 1;
    if (t.At(seat) != kNoPlayer) continue;
    const TPlayerId player = t.FQueue.front();
    t.FQueue.pop_front();
    // A queued player becoming seated leaves Players() unchanged, so the order of FActive holds
    // without a Sort.
    t.FSeat[seat - 1] = player;
    TSeatPlace& place = FPlaces[player];
    place.SeatNum = seat;
    return TSeatAssignment{player, table, seat, place.TableLast};
  }
  return std::nullopt;
}

std::vector<TSeatAssignment> TTourneySeating::SeatQueued(int table) {
  std::vector<TSeatAssignment> seated;
  while (std::optional<TSeatAssignment> next = SeatNextQueued(table)) seated.push_back(*next);
  return seated;
}

TTourneySeating::TRemoval TTourneySeating::Remove(TPlayerId player) {
  TRemoval removal;
  const TSeatPlace* place = PlaceOf(player);
  // An unknown player yields table 0 and changes nothing.
  if (place == nullptr) return removal;
  removal.TableNum = place->TableNum;
  // Lift lowers the table's count and re-sorts, but adds him to FUnplaced, which the next lines
  // undo.
  if (removal.TableNum != 0) Lift(player, place->TableLast);
  FPlaces.erase(player);
  std::erase(FUnplaced, player);
  if (removal.TableNum != 0 && IsActive(removal.TableNum) &&
      Table(removal.TableNum)->Players() == 0) {
    Deactivate(removal.TableNum);
    removal.TableLeft = true;
    // True when exactly one table remains in play after this one left.
    removal.FinalTable = FActive.size() == 1;
  }
  return removal;
}

void TTourneySeating::Sort() {
  std::sort(FActive.begin(), FActive.end(), [this](int a, int b) {
    const int pa = Table(a)->Players();
    const int pb = Table(b)->Players();
    // Tables 3 and 1 with 5 players and table 2 with 4 sort as 1, 3, 2, so LastActive is 2.
    return pa != pb ? pa > pb : a < b;
  });
}

}  // namespace q7
