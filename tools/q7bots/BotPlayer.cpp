/*
 * Drives one simulated browser player as a state machine: Start opens a session, Receive turns
 * each server JSON packet into zero or more request strings, and Tick sends delayed clicks and
 * acts on deadlines, so the runner must call Tick regularly with the same microsecond clock. The
 * bot logs in, creating its account once if refused, then either picks ring tables from its own
 * lobby copy, asks for a seat and buys in when invited, or registers for tournaments and plays
 * where it is seated. Counts go to the TBotFigures passed in.
 */
#include "BotPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "accounts/PasswordHash.h"
#include "core/AmountText.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "core/Strings.h"

namespace q7::bots {
namespace {

// Times here are microseconds of the runner's clock, so a millisecond is 1000 of them.
constexpr int64_t kMs = 1000;  // microseconds
constexpr int64_t kSeatWaitUs = 5000 * kMs;   // no invitation by then: ask again
constexpr int64_t kLobbyWaitUs = 3000 * kMs;  // no table with room: look again
// Seat requests per table before AskSeat gives up on it.
constexpr int kSeatTriesPerTable = 4;
// The Table packet's Action value marking a seat held for an invited player.
const std::string kReservedAction = "13";  // a seat held for an invited player

// Missing or non-numeric values read as 0.
int Number(const TPacket& p, const char* name) {
  return std::atoi(p.Value(name).c_str());
}

bool IsBetting(const std::string& button) {
  return button == "Fold" || button == "Check" || button == "Call" || button == "Bet" ||
         button == "Raise" || button == "Bring";
}

// The value of two hex digits, -1 when they are not.
int HexByte(std::string_view two) {
  // strtol must consume both characters, so "g1" or a single digit give -1.
  if (two.size() != 2) return -1;
  char* end = nullptr;
  std::string text(two);
  long value = std::strtol(text.c_str(), &end, 16);
  return end == text.c_str() + 2 ? static_cast<int>(value) : -1;
}

}  // namespace

std::vector<int> UnmaskCards(const TPacket& ecards, const std::string& seed) {
  // Card i's key is hex digits 2(i-1) and 2(i-1)+1 of SHA-256 over the login seed and the packet's
  // salt.
  const std::string digest = SHA256Hex(seed + ecards.Value("Salt"));
  std::vector<int> cards;
  for (int i = 1; i <= 6; ++i) {
    int masked = HexByte(ecards.Value("Card" + std::to_string(i)));
    int key = HexByte(std::string_view(digest).substr(static_cast<size_t>(2 * (i - 1)), 2));
    if (masked < 0 || key < 0) continue;
    // XOR undoes the mask, e.g. masked A5 with key A7 gives 02; 0 means no card, and text that is
    // not two hex digits is skipped.
    int code = (masked ^ key) & 0xFF;
    if (code != 0) cards.push_back(code);
  }
  return cards;
}

TBotPlayer::TBotPlayer(TBotConfig config, TBotFigures& figures)
    : FConfig(std::move(config)), FFigures(figures), FRandom(FConfig.Seed) {}

// Inclusive: Between(2, 5) takes FRandom() % 4, 0 to 3, giving 2 to 5; an empty or reversed range
// gives low.
int TBotPlayer::Between(int low, int high) {
  if (high <= low) return low;
  return low + static_cast<int>(FRandom() % static_cast<uint32_t>(high - low + 1));
}

std::string TBotPlayer::Request(TPacket packet) {
  // Every value is quoted, so numbers go out as JSON strings; ID is added once known, and PNum
  // counts requests from 1 since the last Start.
  std::string text = "{";
  for (size_t i = 0; i < packet.Count(); ++i)
    text += JSONQuote(packet.NameAt(i)) + ":" + JSONQuote(packet.ValueAt(i)) + ",";
  if (!FID.empty()) text += "\"ID\":" + JSONQuote(FID) + ",";
  text += "\"PNum\":" + std::to_string(++FPNum) + "}";
  return text;
}

std::vector<std::string> TBotPlayer::Start(int64_t) {
  // Per-connection state is reset; FCreated, FRegistered, FLobby, FSeed and the counters survive
  // reconnects.
  FState = bsOpening;
  FID.clear();
  FPNum = 0;
  FTable.clear();
  FType = "R";
  FSeat = 0;
  FDeadline = 0;
  FPendingButton.clear();
  FClickedAt = -1;
  TPacket p;
  p.Add("Response", "Session").Add("Language", "0").Add("SitePassword", FConfig.SitePassword);
  p.Add("PC", FConfig.PC).Add("Version", "7.30");
  return {Request(std::move(p))};
}

// FID and FPNum stay until the next Start resets them.
void TBotPlayer::Disconnected() {
  FState = bsOffline;
  FTable.clear();
  FType = "R";
  FSeat = 0;
  FDeadline = 0;
  FPendingButton.clear();
  FClickedAt = -1;
}

std::vector<std::string> TBotPlayer::Receive(const std::string& json, int64_t now) {
  TOut out;
  const TPacket p = JSONObjectParse(json);
  const std::string command = p.Value("Command");
  // Table packets count only for the bot's current table; others are dropped.
  const bool here = !FTable.empty() && p.Value("Table") == FTable;
  if (command == "Session") OnSession(p, out);
  else if (command == "LoginSalt" || command == "Login" || command == "ValidateAccount")
    OnLogin(p, out);
  else if (command == "RingGameLobby") OnLobby(p, out, now);
  else if (command == "TournamentLobby") OnTourneyLobby(p, out);
  else if (command == "OpenTable" && p.Value("Type") == "T" && !FConfig.Tourney.empty())
    OnTourneyTable(p, out);
  else if (command == "OpenTable" && FState == bsLobby) {
    // The server reopens a table where the player still sits (a login
    // after a lost connection); its "Table" packet tells.
    FTable = p.Value("Table");
    // No seat is known yet: the Table packet that follows finds it, and without one the deadline
    // sends the bot back to the lobby.
    FState = bsSeating;
    FSeat = 0;
    FSeatTries = 0;
    FDeadline = now + kSeatWaitUs;
  } else if (command == "Table" && here) OnTable(p, out, now);
  else if (command == "Invite" && here) OnInvite(p, out);
  else if (command == "Buttons" && here) OnButtons(p, out, now);
  else if (command == "Deal" && here) OnDeal(p, out, now);
  else if (command == "ActionChips" && here) OnActionChips(p, now);
  else if (command == "ECards" && here) FCards = UnmaskCards(p, FSeed);
  else if (command == "TableHeader" && here) {
    // A new hand: its number is counted once across bots and the last hand's cards dropped; a bot
    // whose visit is over leaves between hands.
    FFigures.Hands.insert(p.Value("Hand"));
    FCards.clear();
    if (FLeaving && FState == bsSeated) LeaveSeat(out, now);
  } else if (command == "Message") OnMessage(p, now);
  else if (command == "Ping" && p.Value("Pong") == "Yes") {
    TPacket pong;
    pong.Add("Response", "Pong");
    out.push_back(Request(std::move(pong)));
  }
  return out;
}

void TBotPlayer::OnSession(const TPacket& p, TOut& out) {
  // Only the first Session after Start counts; its ID goes on every later request.
  if (FState != bsOpening) return;
  FID = p.Value("ID");
  FState = bsLoggingIn;
  TPacket request;
  request.Add("Response", "LoginRequest").Add("Player", FConfig.Name);
  out.push_back(Request(std::move(request)));
}

// The browser's salt: 8 hex digits of its own choosing.
static std::string NewSalt(std::mt19937& random) {
  char text[9];
  // Eight uppercase hex digits from the bot's own generator.
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(random()));
  return text;
}

void TBotPlayer::OnLogin(const TPacket& p, TOut& out) {
  if (FState != bsLoggingIn) return;
  const std::string command = p.Value("Command");
  TPacket request;
  if (command == "LoginSalt") {
    // The login proves the password with the server's salt and hands over a fresh salted hash for
    // next time; once accepted, that hash becomes FSeed, the key UnmaskCards uses.
    FNextHash = PasswordHashWithSalt(FConfig.Password, NewSalt(FRandom));
    request.Add("Response", "Login").Add("Player", FConfig.Name);
    request.Add("Hash", SHA256Hex(FConfig.Password + p.Value("Salt")));
    request.Add("NextHash", FNextHash);
  } else if (command == "ValidateAccount") {
    // The new account exists: log into it.
    request.Add("Response", "LoginRequest").Add("Player", FConfig.Name);
  } else if (p.Value("Status") == "Ok") {
    FSeed = FNextHash;
    ++FFigures.Logins;
    FState = bsLobby;
    // A zero deadline lets the next ring lobby packet pick a table at once.
    FDeadline = 0;
    if (FConfig.Tourney.empty()) return;
    request.Add("Response", "TournamentLobby");
  } else if (!FCreated) {
    // Most likely an unknown name: the first run creates the account.
    FCreated = true;
    ++FFigures.AccountsCreated;
    request.Add("Response", "NewAccount").Add("Player", FConfig.Name);
    request.Add("RealName", "Bot " + FConfig.Name);
    request.Add("Hash", PasswordHashWithSalt(FConfig.Password, NewSalt(FRandom)));
    request.Add("Location", "").Add("Email", "");
  } else {
    FFailure = "login refused: " + p.Value("Text");
    FState = bsOffline;
    return;
  }
  out.push_back(Request(std::move(request)));
}

void TBotPlayer::OnLobby(const TPacket& p, TOut& out, int64_t now) {
  const auto ids = JSONArrayParse(p.Value("ID"));
  const auto seats = JSONArrayParse(p.Value("Seats"));
  const auto players = JSONArrayParse(p.Value("Players"));
  const auto passwords = JSONArrayParse(p.Value("Password"));
  // The lists are parallel by index; missing Seats or Players read as 0, a missing Password entry
  // as open.
  if (p.Value("Clear") == "Yes") FLobby.clear();
  for (size_t i = 0; i < ids.size(); ++i) {
    TLobbyGame game;
    game.ID = ids[i];
    game.Seats = i < seats.size() ? std::atoi(seats[i].c_str()) : 0;
    game.Players = i < players.size() ? std::atoi(players[i].c_str()) : 0;
    game.Open = i >= passwords.size() || passwords[i] == "No";
    // FLobby stays sorted by ID: a known game is replaced, a new one inserted in place.
    auto at = std::lower_bound(FLobby.begin(), FLobby.end(), game.ID,
                               [](const TLobbyGame& g, const std::string& id) { return g.ID < id; });
    if (at != FLobby.end() && at->ID == game.ID) *at = game;
    else FLobby.insert(at, game);
  }
  // Picks only when idle in the lobby, with no retry pending and no tournament set.
  if (FState == bsLobby && FDeadline == 0 && FConfig.Tourney.empty()) PickTable(out, now);
}

void TBotPlayer::OnTourneyLobby(const TPacket& p, TOut& out) {
  if (FConfig.Tourney.empty() || FState == bsOffline || FState == bsOpening ||
      FState == bsLoggingIn)
    return;
  const auto ids = JSONArrayParse(p.Value("ID"));
  const auto running = JSONArrayParse(p.Value("Running"));
  const auto preReg = JSONArrayParse(p.Value("PreReg"));
  const auto passwords = JSONArrayParse(p.Value("Password"));
  const auto reg = JSONArrayParse(p.Value("Reg"));
  const auto max = JSONArrayParse(p.Value("Max"));
  const auto at = [](const std::vector<std::string>& list, size_t i) {
    return i < list.size() ? list[i] : std::string();
  };
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string& id = ids[i];
    // "*" takes any tournament without a password; a named one is taken whatever its Password
    // entry says.
    const bool any = FConfig.Tourney == "*";
    if (!any && id != FConfig.Tourney) continue;
    if (any && at(passwords, i) != "No") continue;
    if (at(running, i) == "Yes" || at(preReg, i) == "Yes") continue;
    // Full once registrations reach the maximum; a missing Max reads as 0, so such entries are
    // skipped.
    if (std::atoi(at(reg, i).c_str()) >= std::atoi(at(max, i).c_str())) continue;
    // FRegistered survives reconnects, so each tournament gets one registration per bot.
    if (std::find(FRegistered.begin(), FRegistered.end(), id) != FRegistered.end()) continue;
    FRegistered.push_back(id);
    ++FFigures.Registrations;
    TPacket request;
    request.Add("Response", "Register").Add("Table", id).Add("Type", "T");
    request.Add("Password", "").Add("IgnoreTicket", "No");
    out.push_back(Request(std::move(request)));
  }
}

// The tournament seats the bot at a table (its first, or the one it was
// moved to): it plays there from now on; the table left behind is closed,
// as a browser closes it.
void TBotPlayer::OnTourneyTable(const TPacket& p, TOut& out) {
  const std::string table = p.Value("Table");
  if (FType == "T" && !FTable.empty() && FTable != table) {
    ++FFigures.TableMoves;
    TPacket close;
    close.Add("Response", "CloseTable").Add("Table", FTable).Add("Type", "T");
    out.push_back(Request(std::move(close)));
  }
  FTable = table;
  FType = "T";
  // Seated at once; the seat number comes from the next Table packet.
  FState = bsSeated;
  FSeat = 0;
  FHandsLeft = 0;
  FLeaving = false;
  FDeadline = 0;
  FFigures.Tables.insert(table);
}

void TBotPlayer::PickTable(TOut& out, int64_t now) {
  std::vector<const TLobbyGame*> open;
  // Candidates in FLobby's ID order, cut to the first TableLimit when that is positive.
  for (const TLobbyGame& g : FLobby)
    if (g.Open && g.Seats > 0) open.push_back(&g);
  if (FConfig.TableLimit > 0 && open.size() > static_cast<size_t>(FConfig.TableLimit))
    open.resize(static_cast<size_t>(FConfig.TableLimit));
  auto room = [&](const TLobbyGame* g) {
    // Room means fewer players than both the seats and SeatsWanted: with 9 seats, SeatsWanted 6
    // and 6 players there is none.
    return g->Players < std::min(g->Seats, FConfig.SeatsWanted);
  };
  const TLobbyGame* pick = nullptr;
  if (!open.empty()) {
    // The preferred table is taken if it has room, else the first candidate that has.
    const TLobbyGame* preferred = open[static_cast<size_t>(FConfig.PreferredTable) % open.size()];
    if (room(preferred)) pick = preferred;
    for (const TLobbyGame* g : open)
      if (!pick && room(g)) pick = g;
  }
  if (!pick) {
    // Nothing free: Tick tries again from bsLobby after three seconds.
    FDeadline = now + kLobbyWaitUs;
    return;
  }
  FTable = pick->ID;
  FState = bsSeating;
  FSeat = 0;
  FSeatTries = 0;
  FDeadline = now + kSeatWaitUs;
  TPacket request;
  request.Add("Response", "OpenTable").Add("Table", FTable).Add("Type", "R").Add("Password", "");
  out.push_back(Request(std::move(request)));
}

void TBotPlayer::OnTable(const TPacket& p, TOut& out, int64_t now) {
  // Kept for AskSeat; a seat number is the 1-based index of the bot's name in this list.
  FTablePlayers = JSONArrayParse(p.Value("Player"));
  if (FType == "T") {
    // At a tournament table the seat is the tournament's to give and take.
    FSeat = 0;
    for (size_t i = 0; i < FTablePlayers.size(); ++i)
      if (SameText(FTablePlayers[i], FConfig.Name)) FSeat = static_cast<int>(i) + 1;
    return;
  }
  const auto actions = JSONArrayParse(p.Value("Action"));
  int mine = 0;
  for (size_t i = 0; i < FTablePlayers.size(); ++i)
    if (SameText(FTablePlayers[i], FConfig.Name)) mine = static_cast<int>(i) + 1;
  const size_t at = static_cast<size_t>(mine) - 1;
  // An own seat with the reserved action is only held, so the bot waits for the invitation rather
  // than counting itself seated.
  const bool reserved = mine > 0 && at < actions.size() && actions[at] == kReservedAction;
  const bool closed = p.Value("Closed") == "Yes";
  if (FState == bsSeated && (mine == 0 || closed)) {
    // The seat is gone: refused buy-in, expiry, a closing table.
    FState = bsAway;
    FSeat = 0;
    // Away for a random number of milliseconds; then Tick returns the bot to the lobby.
    FDeadline = now + Between(FConfig.AwayMsMin, FConfig.AwayMsMax) * kMs;
    return;
  }
  // Only a bot waiting for a seat goes on; at a closing table it waits for its deadline.
  if (FState != bsSeating || closed) return;
  if (mine > 0 && !reserved) {
    // Seated already: a table reopened after a login.
    FState = bsSeated;
    FSeat = mine;
    FDeadline = 0;
    FHandsLeft = Between(FConfig.VisitHandsMin, FConfig.VisitHandsMax);
    return;
  }
  if (mine > 0) {
    FSeat = mine;  // reserved; the invitation follows
    return;
  }
  // Asks when no seat was chosen yet or the chosen one has since been taken.
  if (FSeat == 0 || (static_cast<size_t>(FSeat) <= FTablePlayers.size() &&
                     !FTablePlayers[static_cast<size_t>(FSeat) - 1].empty()))
    AskSeat(out, now);
}

void TBotPlayer::AskSeat(TOut& out, int64_t now) {
  std::vector<int> empty;
  for (size_t i = 0; i < FTablePlayers.size(); ++i)
    if (FTablePlayers[i].empty()) empty.push_back(static_cast<int>(i) + 1);
  int taken = 0;
  for (const std::string& name : FTablePlayers) taken += name.empty() ? 0 : 1;
  // FSeatTries rises only when the table has an empty seat and fewer than SeatsWanted players; the
  // fifth request to a table gives up instead.
  if (empty.empty() || taken >= FConfig.SeatsWanted || ++FSeatTries > kSeatTriesPerTable) {
    // Full (or crowded): mark it so and look for another table.
    for (TLobbyGame& g : FLobby)
      if (g.ID == FTable) g.Players = g.Seats;
    TPacket close;
    close.Add("Response", "CloseTable").Add("Table", FTable).Add("Type", "R");
    out.push_back(Request(std::move(close)));
    FTable.clear();
    FState = bsLobby;
    FDeadline = 0;
    // The table now looks full to PickTable's room check until a lobby update replaces its entry.
    PickTable(out, now);
    return;
  }
  // A random empty seat; the deadline asks again if no invitation comes.
  FSeat = empty[FRandom() % empty.size()];
  FDeadline = now + kSeatWaitUs;
  TPacket request;
  request.Add("Response", "RequestSeat").Add("Table", FTable).Add("Type", "R");
  request.Add("Seat", std::to_string(FSeat)).Add("Password", "");
  out.push_back(Request(std::move(request)));
}

void TBotPlayer::OnInvite(const TPacket& p, TOut& out) {
  if (FState != bsSeating) return;
  // Aggressive bots buy in for the maximum, others for the default.
  const std::string buyIn =
      p.Value(FConfig.Style == bsAggressive ? "MaxBuyIn" : "DefBuyIn");
  if (StrToAmount(p.Value("Balance")) < StrToAmount(p.Value("MinBuyIn"))) {
    // Play money run out (or never given): the balance reset of the
    // lobby, answered before the buy-in since requests run in order.
    TPacket reset;
    reset.Add("Response", "BalanceReset").Add("Primary", p.Value("Primary"));
    out.push_back(Request(std::move(reset)));
  }
  TPacket request;
  request.Add("Response", "RSVP").Add("Table", FTable).Add("Type", "R");
  request.Add("BuyIn", buyIn).Add("AutoRebuy", "Yes");
  out.push_back(Request(std::move(request)));
  ++FFigures.Seatings;
  FFigures.Tables.insert(FTable);
  // Seated as soon as the RSVP goes; if the buy-in is refused, a Table packet without the bot's
  // name sends it away.
  FState = bsSeated;
  FDeadline = 0;
  FLeaving = false;
  // Visit length in hands, counted down by OnDeal.
  FHandsLeft = Between(FConfig.VisitHandsMin, FConfig.VisitHandsMax);
}

void TBotPlayer::OnButtons(const TPacket& p, TOut& out, int64_t now) {
  if (FState != bsSeated) return;
  const TBotOffer offer = ParseOffer(p);
  FClickedAt = -1;  // a new offer: an earlier click is not shown any more
  // A bot due to leave goes when offered Ready or Start instead of playing on.
  if (FLeaving && (offer.Has("Ready") || offer.Has("Start"))) return LeaveSeat(out, now);
  // A tournament's rebuy offer is declined: the bot plays its entry out.
  for (const char* admin : {"Ready", "Start", "Once", "Muck", "Leave"})
    if (offer.Has(admin)) return Click(admin, Amount(), out, now);
  TBotDecision decision = Decide(FConfig.Style, offer, FCards, FRandom);
  if (decision.Button.empty()) return;
  // With ThinkMs set, the click waits a random 0 to ThinkMs milliseconds for Tick; a newer offer
  // replaces a pending one.
  if (FConfig.ThinkMs <= 0) return Click(decision.Button, decision.Size, out, now);
  FPendingButton = decision.Button;
  FPendingSize = decision.Size;
  FPendingAt = now + Between(0, FConfig.ThinkMs) * kMs;
}

void TBotPlayer::Click(const std::string& button, Amount size, TOut& out, int64_t now) {
  TPacket request;
  request.Add("Response", "Button").Add("Table", FTable).Add("Type", FType);
  request.Add("Button", button).Add("Amount", AmountToStr(size));
  out.push_back(Request(std::move(request)));
  // Only betting buttons count as actions and start the click-to-packet timer.
  if (!IsBetting(button)) return;
  ++FFigures.Actions;
  FClickedAt = now;
}

void TBotPlayer::OnDeal(const TPacket& p, TOut&, int64_t) {
  if (FState != bsSeated || FSeat == 0) return;
  // Seats are found by one digit in the Seats text, so seat 10 is searched as '0'.
  const char digit = static_cast<char>('0' + FSeat % 10);
  if (p.Value("Seats").find(digit) == std::string::npos) return;
  ++FFigures.HandsDealt;
  // A visit length of 0, as at tournament tables, never sets FLeaving; otherwise the last dealt
  // hand marks the bot to leave.
  if (FHandsLeft > 0 && --FHandsLeft == 0) FLeaving = true;
}

void TBotPlayer::OnActionChips(const TPacket& p, int64_t now) {
  // Only the first ActionChips for the bot's seat after a click is timed.
  if (FClickedAt < 0 || Number(p, "Seat") != FSeat) return;
  if (FClickedAt >= FFigures.MeasureFromUs)
    FFigures.ClickToPacketMs.push_back(static_cast<double>(now - FClickedAt) / kMs);
  FClickedAt = -1;
}

void TBotPlayer::OnMessage(const TPacket& p, int64_t now) {
  ++FFigures.Messages[p.Value("Text")];
  if (p.Value("Disconnect") == "Yes") return;  // the connection ends; the runner reconnects
  if (FState == bsSeating) {
    // A refusal (table closed, duplicate address...): try again later.
    FState = bsAway;
    FDeadline = now + Between(FConfig.AwayMsMin, FConfig.AwayMsMax) * kMs;
  }
}

void TBotPlayer::LeaveSeat(TOut& out, int64_t now) {
  TPacket leave;
  // Leave then close, in that order; Type is always "R" here.
  leave.Add("Response", "LeaveSeat").Add("Table", FTable).Add("Type", "R");
  out.push_back(Request(std::move(leave)));
  TPacket close;
  close.Add("Response", "CloseTable").Add("Table", FTable).Add("Type", "R");
  out.push_back(Request(std::move(close)));
  ++FFigures.Leaves;
  FState = bsAway;
  FLeaving = false;
  FTable.clear();
  FSeat = 0;
  FClickedAt = -1;
  FPendingButton.clear();
  FDeadline = now + Between(FConfig.AwayMsMin, FConfig.AwayMsMax) * kMs;
}

std::vector<std::string> TBotPlayer::Tick(int64_t now) {
  TOut out;
  // Sent only while still seated; swapping the button out first keeps it from being sent twice.
  if (!FPendingButton.empty() && now >= FPendingAt && FState == bsSeated) {
    std::string button;
    button.swap(FPendingButton);
    Click(button, FPendingSize, out, now);
  }
  // A zero deadline means none is set.
  if (FDeadline == 0 || now < FDeadline) return out;
  FDeadline = 0;
  switch (FState) {
    case bsAway:
      FState = bsLobby;
      // Tournament bots wait in the lobby without picking.
      if (FConfig.Tourney.empty()) PickTable(out, now);
      break;
    case bsLobby:
      if (FConfig.Tourney.empty()) PickTable(out, now);
      break;
    case bsSeating:
      // No seat chosen or no Table packet yet means the table never answered.
      if (FSeat == 0 || FTablePlayers.empty()) {
        // The table never answered: look elsewhere.
        FState = bsLobby;
        FTable.clear();
        PickTable(out, now);
      } else {
        // The seat request is repeated, which counts as another try.
        AskSeat(out, now);
      }
      break;
    default:
      break;
  }
  return out;
}

}  // namespace q7::bots
