// Tournament requests from the lobby: the list, the table selection, the
// registration with its confirmation, unregistration, the Start Now vote and
// the start code. As at the ring tables, the session only checks what it can
// see (the tournament, its state, permissions and password) and queues a
// command on the tournament's own queue; the tournament thread registers,
// takes the money and answers with a message. A request for a tournament
// that is not there does nothing.
#include "accounts/AccountsManager.h"
#include "core/AmountText.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "player/PlayerSessions.h"

namespace q7 {
namespace {

std::string Flag(bool flag) {
  return flag ? "Yes" : "No";
}

// Only Command and Player; each caller adds its own fields after them.
TPacket TourneyCommand(std::string_view command, const std::string& player) {
  TPacket packet;
  packet.Add("Command", command).Add("Player", player);
  return packet;
}

}  // namespace

// Table and Type are echoed from the request; Local is Yes only for a seat request at a ring table
// and No from every other caller.
void TPlayerSessions::SendBadPassword(TPlayerSession& s, const TPacket& p, bool local) {
  TPacket packet;
  packet.AddQuoted("Command", "BadPassword").AddQuoted("Table", p.Value("Table"));
  packet.AddQuoted("Type", p.Value("Type")).AddQuoted("Local", Flag(local));
  s.SendPacket(packet);
}

void TPlayerSessions::ProcessTournamentLobby(TPlayerSession& s, const TPacket&,
                                             const TWsConnectionPtr&) {
  SendTournamentLobby(s);
}

void TPlayerSessions::ProcessTableSelect(TPlayerSession& s, const TPacket& p,
                                         const TWsConnectionPtr&) {
  const TTourneyDirectory* tourneys = Tourneys();
  if (!tourneys) return;
  const auto t = tourneys->Tourney(p.Value("Table"));
  if (!t) return;
  TPacket packet;
  packet.AddQuoted("Command", "TableSelect").AddQuoted("Name", t->Name);
  // Password reads Yes only for a private tournament with a password, so a password on a public
  // tournament is not announced here.
  packet.AddQuoted("Password", Flag(!t->Password.empty() && t->Private));
  // An empty count list is sent as the text "[]".
  packet.Add("Players", t->PlayerCounts.empty() ? "[]" : t->PlayerCounts);
  s.SendPacket(packet);
}

// The confirmation the browser shows before it registers: the price (-1
// when a ticket that funds the pool is the only way in), the ticket, and
// the balance it comes from.
void TPlayerSessions::ProcessRegisterRequest(TPlayerSession& s, const TPacket& p,
                                             const TWsConnectionPtr&) {
  const TTourneyDirectory* tourneys = Tourneys();
  if (!tourneys) return;
  auto account = PlayerAccount(s);
  if (!account) return;
  const auto t = tourneys->Tourney(p.Value("Table"));
  if (!t) return;
  // An online tournament in pre-registration gets a dialog here, while RegisterTourney drops the
  // same case silently.
  if (t->Online && t->PreRegistration)
    return SendDialog(s, p, FContext.Text("MessageRegOpen", s.Language()));
  // When the ticket is the only way in, BuyIn is -1 units; otherwise it is the buy-in plus the
  // entry fee, so 10 and 1 show as 11.
  const bool ticketOnly = t->TicketRequired && t->TicketFunded && !t->Ticket.empty();
  TPacket packet;
  packet.AddQuoted("Command", "RegisterRequest").AddQuoted("Table", t->Name);
  packet.Add("BuyIn", ticketOnly ? Amount::FromUnits(-1) : t->BuyIn + t->EntryFee);
  packet.AddQuoted("Ticket", t->Ticket);
  packet.AddQuoted("TicketRequired", Flag(t->TicketRequired && !t->Ticket.empty()));
  packet.AddQuoted("HasTicket", Flag(!t->Ticket.empty() && account->HasTicket(t->Ticket) > 0));
  packet.AddQuoted("Password", Flag(!t->Password.empty()));
  // The balance shown is in the tournament's currency: primary when Primary is set, secondary
  // otherwise.
  packet.Add("Balance", account->GetBalanceOf(t->Primary ? curPrimary : curSecondary));
  packet.AddQuoted("Primary", Flag(t->Primary));
  s.SendPacket(packet);
}

void TPlayerSessions::ProcessRegisterPay(TPlayerSession& s, const TPacket& p,
                                         const TWsConnectionPtr& c) {
  // The packet is copied so the caller's stays unchanged; the copy goes through ProcessRegister,
  // so a non-ring Type reaches RegisterTourney with IgnoreTicket set to Yes.
  TPacket request = p;
  request.Set("IgnoreTicket", "Yes");
  ProcessRegister(s, request, c);
}

void TPlayerSessions::RegisterTourney(TPlayerSession& s, const TPacket& p) {
  TTourneyDirectory* tourneys = Tourneys();
  if (!tourneys) return;
  auto account = PlayerAccount(s);
  if (!account) return;
  const auto t = tourneys->Tourney(p.Value("Table"));
  // Registration is queued only for an online tournament that is past pre-registration.
  if (!t || !t->Online || t->PreRegistration) return;
  // Whatever was sent, the field the tournament sees is Yes or No.
  const std::string ignoreTicket = Flag(SameText(p.Value("IgnoreTicket"), "Yes"));
  const std::string lang = std::to_string(s.Language());
  TPacket command = TourneyCommand("Register", account->GetPlayer());
  // A register permission takes the place of the password; both paths queue the same Source and
  // Notify fields.
  if (!t->PermRegister.empty()) {
    if (!account->HasPermission(t->PermRegister))
      return SendDialog(s, p, FContext.Text("MessageRegPerm", s.Language()));
    command.Add("Notify", "Yes").Add("Source", "Client");
  } else {
    if (p.Value("Password") != t->Password) return SendBadPassword(s, p, false);
    command.Add("Source", "Client").Add("Notify", "Yes");
  }
  command.Add("IgnoreTicket", ignoreTicket).Add("Lang", lang);
  tourneys->QueueTourney(t->Name, command);
}

void TPlayerSessions::UnregisterTourney(TPlayerSession& s, const TPacket& p) {
  TTourneyDirectory* tourneys = Tourneys();
  if (!tourneys) return;
  auto account = PlayerAccount(s);
  if (!account) return;
  const auto t = tourneys->Tourney(p.Value("Table"));
  if (!t) return;
  // Unregistration follows the same permission-or-password rule with its own permission, and the
  // tournament's state is not checked here.
  if (!t->PermUnregister.empty()) {
    if (!account->HasPermission(t->PermUnregister))
      return SendDialog(s, p, FContext.Text("MessageUnregPerm", s.Language()));
  } else if (p.Value("Password") != t->Password) {
    return SendBadPassword(s, p, false);
  }
  TPacket command = TourneyCommand("Unregister", account->GetPlayer());
  command.Add("Lang", std::to_string(s.Language()));
  tourneys->QueueTourney(t->Name, command);
}

void TPlayerSessions::ProcessStartNow(TPlayerSession& s, const TPacket& p,
                                      const TWsConnectionPtr&) {
  TTourneyDirectory* tourneys = Tourneys();
  const std::string player = s.Player();
  // No state check: the vote and its Checked value go to the tournament thread, which decides.
  if (!tourneys || player.empty()) return;
  const auto t = tourneys->Tourney(p.Value("Table"));
  if (!t) return;
  TPacket command = TourneyCommand("StartNow", player);
  command.Add("Checked", p.Value("Checked")).Add("Lang", std::to_string(s.Language()));
  tourneys->QueueTourney(t->Name, command);
}

void TPlayerSessions::UnregisterEverywhere(const std::string& player, bool all) {
  TTourneyDirectory* tourneys = Tourneys();
  if (!tourneys || player.empty()) return;
  for (const std::string& name : tourneys->TourneyNames()) {
    const TTourneyPlace at = tourneys->TourneyPlayer(name, player);
    // Only tournaments where the player waits are touched; with all false, only those whose
    // UnregLogout is set. The language is the one kept at registration.
    if (at.WaitPosition == 0) continue;
    const auto t = tourneys->Tourney(name);
    if (!t || !(all || t->UnregLogout)) continue;
    TPacket command = TourneyCommand("Unregister", player);
    command.Add("Lang", std::to_string(at.WaitLang));
    tourneys->QueueTourney(name, command);
  }
}

void TPlayerSessions::StartCodeTourney(TPlayerSession& s, const TPacket& p) {
  TTourneyDirectory* tourneys = Tourneys();
  const std::string player = s.Player();
  if (!tourneys || player.empty()) return;
  const auto t = tourneys->Tourney(p.Value("Table"));
  if (!t) return;
  const int lang = s.Language();
  // The checks run in order: code enabled (not 0), registration open, at least two waiting, code
  // matching; a missing Code reads as -1.
  if (t->StartCode == 0)
    return SendDialog(s, p, FContext.Format("StartCodeDisabled", lang, {HTMLEscape(t->Name)}));
  if (!t->Registering)
    return SendDialog(s, p, FContext.Format("StartCodeNoReg", lang, {HTMLEscape(t->Name)}));
  if (t->Waiting <= 1) return SendDialog(s, p, FContext.Text("StartCodeNoMin", lang));
  if (p.Integer("Code", -1) != t->StartCode)
    return SendDialog(s, p, FContext.Text("StartCodeIncorrect", lang));
  // The tournament is started through the directory directly, then an event names the player.
  tourneys->StartTourney(t->Name);
  FContext.Event("Table", player + " enters tournament start code for " + t->Name);
}

}  // namespace q7
