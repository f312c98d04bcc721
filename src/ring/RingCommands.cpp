// The command table of a ring table: every command text queued on the
// table is read here and handed to its handler on the table thread. Seats
// are found by the exact name; the waiting list ignores case. A command for
// a player without a seat, or with a malformed field, does nothing.
#include <set>

#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "ring/RingGame.h"
#include "table/GameRules.h"
#include "table/HandPlay.h"

namespace q7 {
namespace {

using THandler = void (TRingGame::*)(const TPacket&);

}  // namespace

// Parses the text into a packet and calls the first handler whose name equals the Command value
// ignoring case.
void TRingGame::Execute(const std::string& text) {
  // Command names map to member-function pointers in a linear scan of thirteen pairs. A new
  // command needs both a handler and a row here.
  static const std::pair<std::string_view, THandler> kCommands[] = {
      {"SeatRequest", &TRingGame::CmdSeatRequest},   {"Register", &TRingGame::CmdRegister},
      {"Unregister", &TRingGame::CmdUnregister},     {"SeatPlayer", &TRingGame::CmdSeatPlayer},
      {"UnseatPlayer", &TRingGame::CmdUnseatPlayer}, {"AddChips", &TRingGame::CmdAddChips},
      {"ButtonClick", &TRingGame::CmdButtonClick},   {"SitOut", &TRingGame::CmdSitOut},
      {"Reconnect", &TRingGame::CmdReconnect},       {"Straddle", &TRingGame::CmdStraddle},
      {"MixedChoice", &TRingGame::CmdMixedChoice},   {"RunItTwice", &TRingGame::CmdRunItTwice},
      {"HistoryLine", &TRingGame::CmdHistoryLine},
  };
  const TPacket cmd = ParseCommand(text);
  const std::string name = cmd.Value("Command");
  for (const auto& [command, handler] : kCommands) {
    if (SameText(command, name)) {
      (this->*handler)(cmd);
      return;
    }
  }
  // Dropped; each unknown name is reported once per table.
  static TMutex reportedLock;
  // The set is shared by every table and guarded by reportedLock. Its key joins the table ID and
  // the name with a newline, so one name is reported once on each table that receives it. The set
  // keeps every distinct pair for the life of the process.
  static std::set<std::string> reported;
  TLock lock(reportedLock);
  // Only the log line cuts the name to 40 characters; the set keeps the whole name.
  if (reported.insert(FID + "\n" + name).second)
    AddError("Unknown command \"" + name.substr(0, 40) + "\" for ring game " + FID);
}

void TRingGame::CmdSeatRequest(const TPacket& cmd) {
  const std::string player = cmd.Value("Player");
  const int64_t seat = cmd.Integer("Seat", 0);
  const int seats = Config().Seats;
  // The seat must be between 1 and Seats and no higher than kMaxSeats. With Seats 6, a Seat of 0
  // or 7 is ignored.
  if (player.empty() || seat < 1 || seat > seats || seat > kMaxSeats) return;
  // A seat can be asked for directly only while nobody waits, and a player who already holds any
  // seat cannot reserve another.
  if (!Waiting().empty() || FindSeat(player, kMaxSeats) != 0) return;
  if (SeatAt(static_cast<int>(seat)).Status != ssEmpty) return;
  // The seat is only reserved here; SeatPlayer later brings the buy-in.
  Reserve(static_cast<int>(seat), player, cmd.Value("IP"), 0);
}

void TRingGame::CmdSeatPlayer(const TPacket& cmd) {
  const int seat = FindSeat(cmd.Value("Player"), kMaxSeats);
  if (seat == 0 || SeatAt(seat).Status != ssReserved) return;
  const std::string text = cmd.Value("BuyIn");
  const Amount bad = Amount::FromUnits(-1);
  Amount buyIn = StrToAmount(Trim(text), bad);
  // StrToAmount returns bad for unreadable text, so bad survives only for a literal "-1". For
  // example, "abc" becomes zero.
  if (buyIn == bad && Trim(text) != "-1") buyIn = Amount();  // not a number: cancels
  // Lang is clamped into 0..kLanguages-1, so a negative value picks 0 and a large one picks the
  // last language.
  SeatPlayer(seat, buyIn, SameText(cmd.Value("AutoRebuy"), "Yes"),
             static_cast<int>(std::clamp<int64_t>(cmd.Integer("Lang", 0), 0, kLanguages - 1)));
}

void TRingGame::CmdButtonClick(const TPacket& cmd) {
  const int seat = FindSeat(cmd.Value("Player"), kMaxSeats);
  if (seat == 0) return;
  TTableSeat& s = SeatAt(seat);
  const std::string button = cmd.Value("Button");
  if (button == "Add Chips" || button == "Sitout" || button == "Leave") {
    // These three buttons only clear BustWait in this handler.
    s.BustWait = false;
  } else if (button == "Start") {
    ComeBack(seat);
  } else if (button == "Wait") {
    // The seat skips with WaitForBigBlind set. The player is then sent a lone Ready button, a
    // cleared sit-out box and the seat's action shown as waiting.
    s.Status = ssSkip;
    s.Action = paWait;
    s.WaitForBigBlind = true;
    UpdatePackets();
    if (FPackets) {
      TButtonsOffer offer;
      offer.Buttons[0] = "Ready";
      FPackets->SendButtons(s.Player, Address(), offer);
      FPackets->SendSitOut(s.Player, Address(), false);
      FPackets->SendActionChips(Address(), "", 0, s.Chips, seat, paWait, paWait);
    }
  } else if (button == "Ready") {
    SetReady(seat);
  } else {
    // Any other button is stored on the seat for the hand in play, and Wake lets the table thread
    // act on it.
    s.Button = button;
    if (button == "Fold" || button == "Show") {
      s.Amount = Amount();
      // For Fold and Show, the Amount field carries a show-mask text, not chips.
      s.ShowMask = cmd.Value("Amount");
    } else {
      // The amount is passed through WholeChips with the table's minimum chip.
      s.Amount = WholeChips(StrToAmount(cmd.Value("Amount")), FMinChip);
    }
    Wake();
  }
}

void TRingGame::CmdSitOut(const TPacket& cmd) {
  const int seat = FindSeat(cmd.Value("Player"), kMaxSeats);
  if (seat == 0) return;
  const bool checked = cmd.Value("Checked") == "Yes";
  const std::string box = cmd.Value("Box");
  // The two boxes are independent, and an unknown Box value changes nothing.
  if (box == "SitHand") SeatAt(seat).SitoutNextHand = checked;
  if (box == "SitBlind") SeatAt(seat).SitoutNextBlind = checked;
}

void TRingGame::CmdReconnect(const TPacket& cmd) {
  const int seat = FindSeat(cmd.Value("Player"), kMaxSeats);
  if (seat == 0) return;
  TTableSeat& s = SeatAt(seat);
  if (!FPackets) {
    // Without a packet sender, only a seat that holds cards and is not sitting out is flagged.
    if (s.Status != ssSitOut && s.HoldsCards()) s.Reconnect = true;
    return;
  }
  const TTableAddress t = Address();
  if (s.Status == ssSitOut) {
    TButtonsOffer offer;
    offer.Buttons[0] = "Ready";
    const std::string game = CurrentGame();
    const bool stud = game.find("Stud") != std::string::npos || game.find("Razz") != std::string::npos;
    // Stud and Razz games never get Wait. Other games offer it when the seat owes any of the three
    // blinds.
    if (!stud && (s.OweBB || s.OweSB || s.OweB6)) offer.Buttons[1] = "Wait";
    FPackets->SendButtons(s.Player, t, offer);
    FPackets->SendSitOut(s.Player, t, false);
    return;
  }
  // A browser that came back (a reload) has lost its hole cards.
  if (s.HoldsCards()) {
    std::array<int, 6> own{};
    // Copies the seat's first six card slots into the packet's array.
    for (size_t k = 0; k < own.size(); ++k) own[k] = s.Cards[k];
    FPackets->SendECards(s.Player, t, GetHandNumber(), own, false);
  }
  FPackets->SendSitOut(s.Player, t, true);
  // The flag is set only when it is this seat's turn in the current hand.
  if (s.HoldsCards() && FHands->View().Turn == seat) s.Reconnect = true;
}

void TRingGame::CmdStraddle(const TPacket& cmd) {
  const int seat = FindSeat(cmd.Value("Player"), kMaxSeats);
  if (seat == 0) return;
  // Only the exact text "Yes" sets the straddle; anything else clears it.
  SeatAt(seat).Straddle = cmd.Value("Checked") == "Yes";
  UpdatePackets();
}

void TRingGame::CmdMixedChoice(const TPacket& cmd) {
  const int seat = FindSeat(cmd.Value("Player"), kMaxSeats);
  if (seat == 0) return;
  // Choice is clamped to -1..1000, and a missing field gives -1.
  SeatAt(seat).Choice = static_cast<int>(std::clamp<int64_t>(cmd.Integer("Choice", -1), -1, 1000));
  Wake();
}

void TRingGame::CmdRunItTwice(const TPacket& cmd) {
  const int seat = FindSeat(cmd.Value("Player"), kMaxSeats);
  // Ignored when the table's configuration does not allow running it twice.
  if (seat == 0 || !Config().RunItTwice) return;
  SeatAt(seat).RunTwice = cmd.Bool("Checked", false);
  Wake();
}

// A chat line for the hand history: the history belongs to this thread.
void TRingGame::CmdHistoryLine(const TPacket& cmd) {
  std::string line = cmd.Value("Text");
  // An empty line is not added.
  if (!line.empty()) FHands->HistoryLine(std::move(line));
}

}  // namespace q7
