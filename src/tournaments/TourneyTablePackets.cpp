// What a tournament table tells the browsers: its kept table-state lines
// (the "Table" packet: whole-number chips, the chop ticks and the bounties
// instead of the ring's straddle and run-twice marks), system chat and the
// "Ready" offer to an absent player.
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/GameNames.h"
#include "core/Json.h"
#include "core/DateTime.h"
#include "settings/SystemSettings.h"
#include "tournaments/TourneyTable.h"

namespace q7 {
namespace {

// One JSON array of the packet, built seat by seat.
class TJsonList {
 public:
  // A comma goes in only once something follows the opening bracket. Number(5) then Number(7)
  // gives "[5,7", and Text() closes it to "[5,7]"; a list with nothing added yields "[]".
  TJsonList& Raw(std::string_view value) {
    FText += FText.size() > 1 ? "," : "";
    FText += value;
    return *this;
  }
  TJsonList& Quoted(std::string_view text) { return Raw(JSONQuote(text)); }
  TJsonList& Number(int64_t value) { return Raw(std::to_string(value)); }
  std::string Text() const { return FText + "]"; }

 private:
  std::string FText = "[";
};

// Maps the game's index to the family name sent to the browser. Both 15–22 and 31–38 give
// "omaha5", and any index outside the listed ranges, a negative one included, gives "error".
std::string ShortGame(std::string_view game) {
  const int index = GameIndex(game);
  if (index >= 0 && index <= 6) return "holdem";
  if (index >= 7 && index <= 14) return "omaha";
  if ((index >= 15 && index <= 22) || (index >= 31 && index <= 38)) return "omaha5";
  if (index >= 23 && index <= 30) return "omaha6";
  if (index == 39) return "razz";
  if (index == 40 || index == 41) return "stud";
  return "error";
}

// The result is already quoted, so it can go into a JSON list through Raw or stand alone as a
// packet value.
const char* Flag(bool value) {
  return value ? "\"Yes\"" : "\"No\"";
}

}  // namespace

// Every list gets exactly one entry per seat, and an empty seat gets a placeholder, so entry k of
// each array describes seat k+1. Amounts are sent as whole chips by dividing the raw value by
// Amount::kScale. Total sums every seat's bet and then every pot.
std::string TTourneyTable::BuildTablePacket() const {
  const TTournamentConfig config = FTourney.Config();
  const THandView& view = FHands->View();
  const std::string game = view.CurrentGame.empty() ? config.GameType : view.CurrentGame;
  const bool stud = IsStudGame(game);
  const TTableTime now = FContext.Now();
  TPacket packet;
  packet.Add("Password", Flag(!config.Password.empty())).Add("Seats", FSeats);
  packet.Add("Dealer", view.Dealer).Add("Special", 0);
  // A nonzero FOfferTurn overrides the hand's turn.
  packet.Add("Turn", FOfferTurn != 0 ? FOfferTurn : view.Turn);
  packet.AddQuoted("Game", ShortGame(game));
  TJsonList avatar, crc, player, title, level, custom, realName, gender, location, action, chips,
      time, away, bet, chop, bounty;
  std::array<TJsonList, kSeatCards> cards;
  Amount total;
  for (int n = 1; n <= FSeats; ++n) {
    const TTableSeat& s = SeatAt(n);
    total += s.Bet;
    if (s.IsEmpty()) {
      for (TJsonList* a : {&avatar, &crc, &player, &title, &level, &custom, &realName, &gender,
                           &location, &chips, &away, &bet})
        a->Quoted("");
      action.Number(0);
      time.Number(0);
      chop.Raw(Flag(false));
      bounty.Number(0);
      for (auto& card : cards) card.Quoted("");
      continue;
    }
    avatar.Number(s.Avatar);
    crc.Quoted(s.AvatarCrc);
    player.Quoted(s.Player);
    title.Quoted(s.Title);
    level.Quoted(s.Level);
    custom.Quoted(s.Custom);
    realName.Quoted(s.RealName);
    gender.Quoted(s.Gender);
    location.Quoted(s.Location);
    action.Number(s.Action);
    chips.Number(s.Chips.Raw() / Amount::kScale);
    time.Number(s.TimeBank);
    const bool away_ = s.SitoutStart != TTableTime{};
    const auto minutes =
        away_ ? std::chrono::duration_cast<std::chrono::minutes>(now - s.SitoutStart).count() : 0;
    away.Quoted(away_ ? SecondsToClock(static_cast<int64_t>(minutes)) : "");
    bet.Number(s.Bet.Raw() / Amount::kScale);
    chop.Raw(Flag(FChopTick[static_cast<size_t>(n - 1)]));
    // The AmountToStr text goes in unquoted, as a number.
    bounty.Raw(AmountToStr(FOwnBounty[static_cast<size_t>(n - 1)]));
    for (int c = 0; c < kSeatCards; ++c) {
      // In stud only slots 0, 1 and 6 are down cards; in other games every card is. A nonzero down
      // card is sent as 53 unless the seat shows. So a stud seat holding 20 in slot 0 and 14 in
      // slot 2 sends 53 and 14, and an empty slot stays 0.
      const bool down = stud ? (c == 0 || c == 1 || c == 6) : true;
      const int code = s.Cards[static_cast<size_t>(c)];
      cards[static_cast<size_t>(c)].Number(code != 0 && down && !s.Show ? 53 : code);
    }
  }
  packet.Add("Avatar", avatar.Text()).Add("AvatarCrc", crc.Text()).Add("Player", player.Text());
  packet.Add("Title", title.Text()).Add("Level", level.Text()).Add("Custom", custom.Text());
  packet.Add("RealName", realName.Text()).Add("Gender", gender.Text());
  packet.Add("Location", location.Text()).Add("Action", action.Text()).Add("Chips", chips.Text());
  packet.Add("Time", time.Text()).Add("Away", away.Text()).Add("Bet", bet.Text());
  packet.Add("Chop", chop.Text()).Add("Bounty", bounty.Text());
  for (int c = 0; c < kSeatCards; ++c)
    packet.Add("Card" + std::to_string(c + 1), cards[static_cast<size_t>(c)].Text());
  TJsonList pots, board;
  for (const Amount pot : view.Pots) {
    pots.Number(pot.Raw() / Amount::kScale);
    total += pot;
  }
  for (int card : view.Board) board.Number(card);
  packet.Add("Pot", pots.Text()).Add("Total", total.Raw() / Amount::kScale);
  // Board2 is always five zeros here.
  packet.Add("Board", board.Text()).Add("Board2", "[0,0,0,0,0]");
  return packet.Join("\r\n");
}

// The packet is built before the write lock is taken and only swapped in under it, so OpenValues
// and Banners, which read under the read lock, wait only for the swap. FCurrentGame keeps the last
// nonempty game, and the shown blinds follow FBlinds only while FLevel is nonzero.
void TTourneyTable::UpdatePackets() {
  std::string packet = BuildTablePacket();
  const std::string game = FHands->View().CurrentGame;
  TWriteLock lock(FLock);
  FTablePacket = std::move(packet);
  if (!game.empty()) FCurrentGame = game;
  if (FLevel != 0) FShownBlinds = FBlinds;
}

// The game is the last one the table played, or the configured one before any. A limit form other
// than the four listed leaves v.Limit as it was built.
TOpenTableValues TTourneyTable::OpenValues() const {
  const TTournamentConfig config = FTourney.Config();
  std::string game;
  {
    TReadLock lock(FLock);
    game = FCurrentGame;
  }
  if (game.empty()) game = config.GameType;
  TOpenTableValues v;
  v.Game = ShortGame(game);
  switch (GameLimitForm(game)) {
    case lfLimit: v.Limit = "fixed"; break;
    case lfPotLimit: v.Limit = "pot"; break;
    case lfNoLimit: v.Limit = "no"; break;
    case lfCapLimit: v.Limit = "cap"; break;
    default: break;
  }
  v.Graphic = Graphic();
  v.OnColor = config.TableColorOn;
  v.OffColor = config.TableColorOff;
  v.SnG = config.StartFull;
  v.Primary = config.PrimaryCurrency;
  v.CanResign = config.CanResign;
  // The break flag is set when either the table or the whole tournament is on a break.
  v.OnBreak = FOnBreak || FTourney.Status() == tsBreak;
  v.RebuyFee = config.RebuyCost + config.RebuyFee;
  v.MinChip = Amount::FromUnits(1);
  return v;
}

TTourneyBanners TTourneyTable::Banners(int lang) const {
  std::string game;
  TTourneyBlinds blinds;
  {
    TReadLock lock(FLock);
    game = FCurrentGame;
    blinds = FShownBlinds;
  }
  // Before its first hand the table shows the level the tournament plays.
  if (blinds.Level == 0) blinds = TableBlinds(FTourney.GetCurrentBlinds());
  if (game.empty()) game = blinds.Game.empty() ? FTourney.Config().GameType : blinds.Game;
  TTourneyBanners b;
  b.Left = GameCaption(game, lang, FContext.Readers().LangText);
  // Only one middle banner shows: a break first, then a sync when FSyncBanner is set, then a table
  // or tournament pause.
  if (FOnBreak)
    b.Middle = FContext.Text("TableMessageBreak", lang);
  else if (FOnSync && FSyncBanner)
    b.Middle = FContext.Text("TableMessageSync", lang);
  else if (FOnPause || FTourney.Status() == tsPaused)
    b.Middle = FContext.Text("TableMessagePause", lang);
  if (blinds.SmallBlind > 0 || blinds.BigBlind > 0 || blinds.Ante > 0) {
    // A limit game shows big blind / twice the big blind, and the others show small / big, with
    // any ante after. Big 200 with ante 25 in limit gives "200/400/25"; small 100 and big 200 in
    // no limit gives "100/200". With all three zero, Right stays empty.
    b.Right = GameLimitForm(game) == lfLimit
                  ? std::to_string(blinds.BigBlind) + "/" + std::to_string(2 * blinds.BigBlind)
                  : std::to_string(blinds.SmallBlind) + "/" + std::to_string(blinds.BigBlind);
    if (blinds.Ante > 0) b.Right += "/" + std::to_string(blinds.Ante);
  }
  return b;
}

void TTourneyTable::SendTable(bool closed) {
  // Sends the kept packet, so UpdatePackets has to run first for the browsers to see a change.
  FPackets.SendTable(TTableAddress::Tourney(FID), GetTablePacket(), closed);
}

// The system line may carry the chips flag; DealerChat never does.
void TTourneyTable::SystemChat(std::string_view key, std::initializer_list<std::string_view> values,
                               bool chips, bool history) {
  TLangTexts text;
  for (int lang = 0; lang < kTableLanguages; ++lang)
    text[static_cast<size_t>(lang)] = FContext.Format(key, lang, values);
  ChatTexts(false, text, chips, history);
}

void TTourneyTable::DealerChat(std::string_view key, std::initializer_list<std::string_view> values,
                               bool history) {
  TLangTexts text;
  for (int lang = 0; lang < kTableLanguages; ++lang)
    text[static_cast<size_t>(lang)] = FContext.Format(key, lang, values);
  ChatTexts(true, text, false, history);
}

void TTourneyTable::ChatTexts(bool dealer, const TLangTexts& text, bool chips, bool history) {
  TLangTexts sender;
  for (int lang = 0; lang < kTableLanguages; ++lang)
    sender[static_cast<size_t>(lang)] =
        FContext.Text(dealer ? "ReservedDealer" : "ReservedSystem", lang);
  const TVarType color = dealer ? vtChatColorDealer : vtChatColorSystem;
  FPackets.SendChat(TTableAddress::Tourney(FID), FContext.Settings->sValue(color), "", chips,
                    sender, text);
  // Only the language-0 text goes into the hand history.
  if (history) FHands->HistoryLine(text[0]);
}

// Offers a single Ready button and then marks the player as sitting out.
void TTourneyTable::OfferReady(int number) {
  TButtonsOffer offer;
  offer.Buttons[0] = "Ready";
  FPackets.SendButtons(SeatAt(number).Player, TTableAddress::Tourney(FID), offer);
  FPackets.SendSitOut(SeatAt(number).Player, TTableAddress::Tourney(FID), false);
}

}  // namespace q7
