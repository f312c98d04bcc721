// The language texts from the console: the language layer's admin commands
// (TLanguageAdmin) with this console's rights.
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "language/LanguageAdmin.h"

namespace q7 {
namespace {

// The session's rights as the language commands ask for them.
class TSessionLanguageAccess : public TLanguageAccess {
 public:
  // Wraps the session by reference. Each command builds it as a temporary for one call, so it
  // never outlives the session.
  explicit TSessionLanguageAccess(const TAdminSession& session) : FSession(session) {}
  bool CanRead(std::string_view key) const override { return FSession.AdminRead(key); }
  bool CanWrite(std::string_view key) const override { return FSession.AdminWrite(key); }

 private:
  const TAdminSession& FSession;
};

// A column number 0..5 from the packet; -1 for anything else.
int Column(TAdminCall& call, std::string_view name) {
  const std::string text = call.Value(name);
  if (text.empty()) return 0;
  const std::optional<int64_t> number = ParseInteger(text);
  return number && *number >= 0 && *number <= 5 ? static_cast<int>(*number) : -1;
}

TLanguageAdmin* Languages(TAdminCall& call) {
  TLanguageAdmin* languages = call.Server.LanguageAdmin();
  if (!languages) call.Message("The language texts are not loaded");
  return languages;
}

// An empty answer from the language layer sends no message at all.
void Answer(TAdminCall& call, const std::string& message) {
  if (!message.empty()) call.Message(message);
}

void LanguageInit(TAdminCall& call) {
  if (TLanguageAdmin* languages = Languages(call))
    call.Session.SendPacket(languages->Init(TSessionLanguageAccess(call.Session)));
}

void LanguageEdit(TAdminCall& call) {
  TLanguageAdmin* languages = Languages(call);
  const int column = Column(call, "Language");
  if (!languages) return;
  if (column < 0) return call.Message("Unknown language column");
  // Texts over 20000 characters are refused before they reach the language layer.
  if (call.Value("Value").size() > 20000) return call.Message("Text is too long");
  Answer(call, languages->Edit(TSessionLanguageAccess(call.Session), call.Value("Key"), call.Value("Value"), column));
}

void LanguageCopy(TAdminCall& call) {
  TLanguageAdmin* languages = Languages(call);
  if (!languages) return;
  const int source = Column(call, "Source"), destination = Column(call, "Destination");
  // An out-of-range destination reaches Copy as 99 rather than being refused here. The source is
  // passed as it is, -1 included.
  Answer(call, languages->Copy(TSessionLanguageAccess(call.Session), source, destination < 0 ? 99 : destination,
                               call.List("Keys")));
}

void LanguageDelete(TAdminCall& call) {
  TLanguageAdmin* languages = Languages(call);
  if (!languages) return;
  const int column = Column(call, "Language");
  // As with Copy, an out-of-range column is passed as 99 instead of being refused.
  Answer(call, languages->Delete(TSessionLanguageAccess(call.Session), column < 0 ? 99 : column, call.List("Keys")));
}

void LanguageExport(TAdminCall& call) {
  TLanguageAdmin* languages = Languages(call);
  if (!languages) return;
  const int column = Column(call, "Language");
  if (column < 0) return call.Message("Unknown language column");
  // The file name is cut to 1000 characters, and overwriting stays off unless the packet asks for
  // it.
  Answer(call, languages->Export(TSessionLanguageAccess(call.Session), call.Value("File").substr(0, 1000),
                                 TextToBool(call.Value("Overwrite"), false), column));
}

void LanguageImport(TAdminCall& call) {
  TLanguageAdmin* languages = Languages(call);
  if (!languages) return;
  const int column = Column(call, "Language");
  if (column < 0) return call.Message("Unknown language column");
  Answer(call, languages->Import(TSessionLanguageAccess(call.Session), call.Value("File").substr(0, 1000), column));
}

}  // namespace

void AddLanguageCommands(TAdminCommandTable& table) {
  table["LanguageInit"] = LanguageInit;
  table["LanguageEdit"] = LanguageEdit;
  table["LanguageCopy"] = LanguageCopy;
  table["LanguageDelete"] = LanguageDelete;
  table["LanguageExport"] = LanguageExport;
  table["LanguageImport"] = LanguageImport;
}

}  // namespace q7
