// The e-mail lists and sending mail from the console. Mail goes through the
// mail sender's own thread; the console's answer ("Emails sent: N") comes
// when the last mail is done, so the connection's strand never waits on
// the mail server. Mails "one per address" go one after the other and stop
// at the first failure.
#include <memory>

#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "integration/Mailer.h"

namespace q7 {
namespace {

constexpr size_t kMaxName = 100;
constexpr size_t kMaxAddresses = 10000;
constexpr size_t kMaxBody = 60000;

// Both read rights are needed to see any list; without them the init packet still goes out, with
// an empty Names array.
bool CanUseLists(const TAdminSession& session) {
  return session.AdminRead("acctEmail") && session.AdminRead("acctEmailList");
}

void EMailListsInit(TAdminCall& call) {
  call.Session.InitList(alEMailLists, [&] {
    TEMailLists& lists = call.Server.EMailLists();
    std::vector<std::string> names;
    if (CanUseLists(call.Session)) names = lists.Names();
    TPacket packet;
    packet.AddQuoted("Command", "EMailListsInit");
    std::vector<std::string> shown;
    std::vector<std::string> bodies;
    for (const std::string& name : names) {
      std::vector<std::string> addresses;
      // A name whose list is gone by now (for example, deleted from another console after Names)
      // is skipped, so ListN always holds the addresses of the Nth shown name, starting at List0.
      if (!lists.Get(name, addresses)) continue;
      shown.push_back(name);
      bodies.push_back(JSONArray(addresses, true));
    }
    packet.Add("Names", JSONArray(shown, true));
    for (size_t i = 0; i < bodies.size(); ++i) packet.Add("List" + std::to_string(i), bodies[i]);
    call.Session.SendPacket(packet);
    return true;
  });
}

void EMailListsAction(TAdminCall& call) {
  if (!call.NeedWrite("acctEmailList", "You do not have write access to email list functions")) return;
  const std::string action = call.Value("Action");
  // The name is trimmed before the length check. An empty name is refused only by Change for
  // "Add"; for "Del" and "Ref" it comes back as "not found".
  const std::string name(Trim(call.Value("Name")));
  if (name.size() > kMaxName) return call.Message("Error: EMail list name is too long");
  std::vector<std::string> addresses = call.List("List");
  if (addresses.size() > kMaxAddresses) return call.Message("Error: too many addresses");
  // Addresses are trimmed but not deduplicated, and empty entries stay; Change sorts them.
  for (std::string& address : addresses) address = std::string(Trim(address));
  const TErrorText error = call.Server.EMailLists().Change(action, name, std::move(addresses));
  // The prefix test (rfind at 0) tells a failed save apart from other refusals. Any other refusal
  // stops here with no broadcast. A failed save still leaves the change in memory, so other
  // consoles are told first and the error is shown after.
  if (!error.empty() && error.rfind("Error updating", 0) != 0) return call.Message(error);
  call.Server.BroadcastEMailListsUpdate(name, action);
  if (!error.empty()) call.Message(error);
}

// One mailing under way: what is left to send and whom to tell.
struct TMailing {
  // The mailer is not owned by the mailing. Next is the index of the next mail to hand out, and
  // Sent counts the mails that succeeded.
  TMailer* Mailer = nullptr;
  TWsConnectionPtr Console;
  std::vector<TMailMessage> Mails;
  size_t Next = 0;
  int Sent = 0;
};

// The answer is pushed straight onto the console's connection. For example, "Emails sent:
// 2\rError: ..." arrives as one message.
void Report(const TMailing& mailing, const std::string& error) {
  std::string text = "Emails sent: " + std::to_string(mailing.Sent);
  if (!error.empty()) text += "\rError: " + error;
  TPacket packet;
  packet.AddQuoted("Command", "AdminMessage");
  packet.Add("Message", JSONArray({text}, true));
  mailing.Console->Push(JSONObject(packet));
}

void SendNext(const std::shared_ptr<TMailing>& mailing) {
  // The mailing is done once Next passes the last mail. With no mails at all, for example Separate
  // with an empty To, the answer is "Emails sent: 0" at once.
  if (mailing->Next >= mailing->Mails.size()) return Report(*mailing, "");
  // Next is advanced before Send, so the completion callback's SendNext picks the following mail.
  TMailMessage mail = mailing->Mails[mailing->Next++];
  // The callback holds the shared_ptr, which keeps the mailing alive after EMailListsSend returns.
  // Each mail starts only from the previous one's completion, so the first error reports and the
  // rest stay unsent.
  mailing->Mailer->Send(std::move(mail), [mailing](const std::string& error) {
    if (!error.empty()) return Report(*mailing, error);
    ++mailing->Sent;
    SendNext(mailing);
  });
}

// The text is split on commas, each part trimmed and empties dropped: " a@x , ,b@y" gives ["a@x",
// "b@y"].
std::vector<std::string> Addresses(const std::string& text) {
  std::vector<std::string> list;
  for (const std::string& part : SplitText(text, ",")) {
    const std::string address(Trim(part));
    if (!address.empty()) list.push_back(address);
  }
  return list;
}

void EMailListsSend(TAdminCall& call) {
  if (!call.NeedRead("acctEmail", "You do not have access to account email addresses")) return;
  if (!call.NeedWrite("acctEmailList", "You do not have write access to email list functions")) return;
  TMailer* mailer = call.Server.Config().Mailer;
  if (!mailer) return call.Message("Emails sent: 0\rError: Mail is not set up");
  const std::string subject = call.Value("Subject");
  const std::string body = call.Value("Body");
  if (subject.size() > 1000 || body.size() > kMaxBody) return call.Message("Error: message is too long");
  auto mailing = std::make_shared<TMailing>();
  mailing->Mailer = mailer;
  mailing->Console = call.Session.Connection();
  const std::vector<std::string> to = Addresses(call.Value("To"));
  if (to.size() > kMaxAddresses) return call.Message("Error: too many addresses");
  // With Separate, each To address gets its own mail, and CC and BCC are not read.
  if (TextToBool(call.Value("Separate"), false)) {
    for (const std::string& address : to) {
      TMailMessage mail;
      mail.To = {address};
      mail.Subject = subject;
      mail.Body = body;
      mailing->Mails.push_back(std::move(mail));
    }
  } else {
    TMailMessage mail;
    mail.To = to;
    mail.Cc = Addresses(call.Value("CC"));
    mail.Bcc = Addresses(call.Value("BCC"));
    mail.Subject = subject;
    mail.Body = body;
    mailing->Mails.push_back(std::move(mail));
  }
  // SendNext returns after handing over the first mail; the console's answer comes later, from
  // Report.
  SendNext(mailing);
}

}  // namespace

void AddEMailCommands(TAdminCommandTable& table) {
  table["EMailListsInit"] = EMailListsInit;
  table["EMailListsAction"] = EMailListsAction;
  table["EMailListsSend"] = EMailListsSend;
}

}  // namespace q7
