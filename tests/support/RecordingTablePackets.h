/*
 * Declares a TTablePackets test double that keeps each table message as a text line, so tests can
 * assert on output without a session. Table threads call the overrides, which funnel through
 * Record into FLines under FLock. The test thread reads the record through Snapshot, Take or Of,
 * or drops it with Clear. PlayerLanguage and PlayerActivity read Languages and Activity, which no
 * lock covers, so the test must fill them before the code under test starts calling.
 */
#pragma once
// A TTablePackets for tests: every call becomes one readable line in Lines,
// so a test can check what a table said and in which order without any
// session. The line is the command, the table ("R:Alpha") or the player and
// the table ("bob@R:Alpha"), then the values as name=value, amounts as
// AmountToStr, flags as Yes/No, per-language texts as their language-0 text
// (all six when they differ, joined by "|").
//
// PlayerLanguage and PlayerActivity answer from Languages and Activity
// (players not listed: -1 and the epoch). Thread-safe: table threads under
// test may call it while the test reads Lines through Take() or Snapshot().
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Mutex.h"
#include "table/TablePackets.h"

namespace q7::test {

// Derives from TTablePackets, so table code under test can be given it wherever the real packet
// sink is expected.
class TRecordingTablePackets : public TTablePackets {
 public:
  // The lines so far (a copy); Take() also empties the record.
  std::vector<std::string> Snapshot() const;
  // Because Take empties the record, each call returns only what was recorded since the previous
  // Take or Clear, which lets a test check one step at a time.
  std::vector<std::string> Take();
  // Lines that start with `command` + " ".
  std::vector<std::string> Of(std::string_view command) const;
  // Drops the record without returning it, so earlier output does not show up in later Snapshot,
  // Take or Of results.
  void Clear();

  // Answers of the session questions; set before the calls.
  std::map<std::string, int> Languages;
  // Plain members outside FLock: fill them before table threads can reach PlayerLanguage or
  // PlayerActivity, and leave them unchanged while those threads run.
  std::map<std::string, std::chrono::system_clock::time_point> Activity;

  // Table-wide messages: each takes only a TTableAddress plus its values, with no player.
  void SendDeal(const TTableAddress& t, std::span<const int> seats) override;
  void SendDealer(const TTableAddress& t, int dealer) override;
  void SendHotSeat(const TTableAddress& t, int seat) override;
  void SendSpecialSeat(const TTableAddress& t, int seat) override;
  void SendCards(const TTableAddress& t, const std::array<int, 7>& cards, int seat) override;
  void SendPreFlop(const TTableAddress& t, int board1) override;
  void SendFlop(const TTableAddress& t, int stage, bool courchevel, int board1, int board2,
                int board3) override;
  void SendTurn(const TTableAddress& t, int stage, int board4) override;
  void SendRiver(const TTableAddress& t, int stage, int board5) override;
  void SendStreet(const TTableAddress& t, int street, const std::array<int, 8>& cards) override;
  void SendBet(const TTableAddress& t, Amount bet, int seat) override;
  void SendActionChips(const TTableAddress& t, std::string_view sound, int timeMs, Amount chips,
                       int seat, int action1, int action2) override;
  void SendBetCollection(const TTableAddress& t, int pot,
                         std::span<const TSeatAmount> seats) override;
  void SendPotRake(const TTableAddress& t, int pot, Amount value, Amount total,
                   Amount rake) override;
  void SendPotAward(const TTableAddress& t, int pot, int board,
                    std::span<const TSeatAmount> winners) override;
  void SendTotal(const TTableAddress& t, Amount total) override;
  void SendTimeLeft(const TTableAddress& t, int seat, int seconds, bool beep) override;
  void SendStraddleLive(const TTableAddress& t, bool live) override;
  void SendRunItTwice(const TTableAddress& t, std::span<const bool> seats) override;
  void SendSuspendChat(const TTableAddress& t, bool suspend) override;
  void SendTableHeader(const TTableAddress& t, std::string_view hand) override;
  void SendHistory(const TTableAddress& t, std::string_view hand, const TLangTexts& text) override;
  void SendReplay(const TTableAddress& t, const TReplayRec& replay) override;

  void SendTable(const TTableAddress& t, std::string_view stateLines, bool closed) override;
  void SendTableGame(const TTableAddress& t, std::string_view game, std::string_view limit,
                     bool straddle) override;
  void SendTableImage(const TTableAddress& t, std::string_view graphic) override;
  void SendTableBanners(const TTableAddress& t, const TLangTexts& left, const TLangTexts& middle,
                        const TLangTexts& right) override;
  void SendTableMessage(const TTableAddress& t, const TTableMessageTexts& texts) override;
  void SendReserve(const TTableAddress& t, std::string_view player, int seat) override;
  void SendLevelTimer(const TTableAddress& t, int level, int timerSeconds, bool pause) override;
  void SendEndBreak(const TTableAddress& t, const TLangTexts& caption) override;
  void SendObserverStats(
      const TTableAddress& t,
      const std::array<std::vector<std::string>, kTableLanguages>& lines) override;
  void SendICMChop(const TTableAddress& t, std::span<const bool> seats,
                   const TLangTexts& caption) override;
  void SendChat(const TTableAddress& t, std::string_view color, std::string_view title, bool chips,
                const TLangTexts& player, const TLangTexts& text) override;
  // These carry no TTableAddress; they are keyed by a tournament or game name instead.
  void SendTournamentChat(std::string_view tournament, std::string_view color,
                          const TLangTexts& player, const TLangTexts& text,
                          bool toHistory) override;
  void BroadcastTournamentInfo(std::string_view tournament) override;
  void SendCurrentGamePlayers(std::string_view game, std::string_view type) override;
  void SendCurrentGameWaiting(std::string_view game, std::string_view type) override;

  // Per-player messages: the player is always the first argument, while the table comes last in
  // SendMessageAddon and SendMessage, as a ring-table name in SendMixedChoice and SendInvite, and
  // not at all in SendPlayerText.
  void SendButtons(std::string_view player, const TTableAddress& t,
                   const TButtonsOffer& offer) override;
  void SendNextMove(std::string_view player, const TTableAddress& t, Amount call) override;
  void SendClear(std::string_view player, const TTableAddress& t) override;
  void SendFoldCards(std::string_view player, const TTableAddress& t, bool ghost) override;
  void SendSitOut(std::string_view player, const TTableAddress& t, bool show) override;
  void SendTableCapBanner(std::string_view player, const TTableAddress& t,
                          std::string_view cap) override;
  void SendMixedChoice(std::string_view player, std::string_view ringTable, std::string_view games,
                       int select) override;
  void SendInvite(std::string_view player, std::string_view ringTable, int timerSeconds,
                  Amount minBuyIn, Amount maxBuyIn, Amount defBuyIn, bool primary,
                  bool rathole) override;
  void SendRules6Holdem(std::string_view player, const TTableAddress& t) override;
  void SendPlayerTableMessage(std::string_view player, const TTableAddress& t,
                              std::string_view text) override;
  void SendECards(std::string_view player, const TTableAddress& t, std::string_view hand,
                  const std::array<int, 6>& cards, bool show) override;
  void SendHandHelper(std::string_view player, const TTableAddress& t, int64_t highRank,
                      int64_t lowRank, bool sixPlus) override;
  void SendMessageAddon(std::string_view player, std::string_view title, std::string_view text,
                        const TTableAddress& t) override;
  void SendMessage(std::string_view player, std::string_view text, const TTableAddress& t) override;
  void SendTablesSitting(std::string_view player, const TTableAddress& game,
                         TListChange change) override;
  void SendTablesWaiting(std::string_view player, const TTableAddress& game,
                         TListChange change) override;
  void SendPlayerText(std::string_view player, std::string_view lines) override;
  void OpenTableForPlayer(std::string_view player, const TTableAddress& t,
                          const TOpenTableValues& values) override;

  // The only overrides that return values, so what the table code does after calling them depends
  // on what Languages and Activity hold at that moment.
  int PlayerLanguage(std::string_view player) override;
  std::chrono::system_clock::time_point PlayerActivity(std::string_view player, bool ping) override;

 private:
  // Appends one finished line while holding FLock; taking the string by value lets a caller move
  // its formatted text in.
  void Record(std::string line);

  // Mutable so that the const readers Snapshot and Of can still lock it.
  mutable TMutex FLock;
  // Marked GUARDED_BY(FLock) for the thread-safety annotations, so every read or write must hold
  // FLock.
  std::vector<std::string> FLines GUARDED_BY(FLock);
};

}  // namespace q7::test
