// Table and lobby chat. A line passes the chat switches, the account's chat
// block, the table's chat permissions and the flood limit; then it is
// trimmed, cut, masked and given its emoticons. What players wrote is
// HTML-escaped before it goes out, since the client shows chat as HTML.
#include <chrono>

#include "accounts/AccountsManager.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "core/Utf8.h"
#include "player/LobbyPackets.h"
#include "player/PlayerSessions.h"
#include "settings/ChatFilters.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Chat lines are cut to this many characters after trimming, before masking and emoticons are
// applied.
constexpr size_t kMaxChatLength = 250;
// Reserved speaker names. BroadcastLobbyChat replaces them, for each receiving session, with the
// localised "ReservedSystem" or "ReservedAdmin" text.
constexpr const char* kSystemSpeaker = "*System*";
constexpr const char* kAdminSpeaker = "*Admin*";

// The line as it is shown: trimmed, cut, masked, with emoticons.
std::string CleanChat(const TSystemSettings& set, std::string_view text) {
  // The cut comes before ApplyEmoticons, so the text that emoticons insert does not count toward
  // the length limit.
  std::string line = Utf8Left(Trim(text), kMaxChatLength);
  line = MaskProfanity(line, set.sValue(vtChatFilter));
  return ApplyEmoticons(line, set.sValue(vtChatEmoticons));
}

bool FloodLimited(const TSystemSettings& set) {
  // Flood limiting applies only when the maximum, the period and the penalty are all positive; any
  // zero or negative value turns it off.
  return set.iValue(vtChatFloodMax) > 0 && set.iValue(vtChatFloodPeriod) > 0 &&
         set.iValue(vtChatFloodPenalty) > 0;
}

// The first chat colour of the account for players, the second for
// observers, each defaulting to its setting.
std::string ChatColor(const TSystemSettings& set, const TAccountData& account, bool player) {
  const std::string color = player ? account.GetChatColor1() : account.GetChatColor2();
  // A blank or whitespace-only account colour falls back to the setting. A non-blank one is
  // returned untrimmed.
  if (!Trim(color).empty()) return color;
  return set.sValue(player ? vtChatColorPlayer : vtChatColorObserver);
}

// Puts the same text in every language slot, for names and lines that players wrote and that have
// no translation.
TLangTexts EveryLanguage(const std::string& text) {
  TLangTexts texts;
  texts.fill(text);
  return texts;
}

}  // namespace

// Returns an empty string when chat is allowed. Otherwise it returns the localised reason: the
// chat switch is checked first, then the account's chat block.
std::string TPlayerSessions::ChatRefusal(const TAccountData& account, TVarType which,
                                         const char* disabledKey, int lang) const {
  if (!FContext.Settings->bValue(which)) return FContext.Text(disabledKey, lang);
  const std::string block = account.GetChat();
  // An empty value or the all-zero date means no block; the all-nines date means a permanent
  // block.
  if (block.empty() || block == "0000-00-00 00:00") return {};
  if (block == "9999-99-99 99:99") return FContext.Text("MessageChatDisabled", lang);
  std::chrono::system_clock::time_point until;
  // Block text that does not parse, or a block that has already ended, lets the player chat.
  if (!LocalToInstant(TextToDateTime(block), until)) return {};
  const auto left = until - FContext.Now();
  if (left <= std::chrono::seconds(0)) return {};
  const int64_t minutesLeft = std::chrono::duration_cast<std::chrono::minutes>(left).count();
  const int64_t days = minutesLeft / 1440, hours = minutesLeft / 60 % 24;
  // For example, 90 minutes left gives 0 days, 1 hour, 30 minutes. Under a minute left truncates
  // to 0 minutes, which is shown as 1 so the message never says 0.
  const int64_t minutes = days == 0 && hours == 0 && minutesLeft % 60 == 0 ? 1 : minutesLeft % 60;
  // The block's end is shown converted to UTC text, followed by the days, hours and minutes left.
  return FContext.Format("MessageChatSuspended", lang,
                         {LocalToUTCText(block, 16), std::to_string(days), std::to_string(hours),
                          std::to_string(minutes)});
}

void TPlayerSessions::ProcessChat(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr&) {
  auto account = PlayerAccount(s);
  TGameDirectory* games = Games();
  if (!account || !games) return;
  const int lang = s.Language();
  const TSystemSettings& set = *FContext.Settings;
  const std::string table = p.Value("Table");
  const std::string type = p.Value("Type");
  std::string refusal = ChatRefusal(*account, vtTableChat, "MessageTableChatDisabled", lang);
  if (!refusal.empty()) return SendDialog(s, p, refusal);
  // Tournament tables chat once their objects exist.
  const auto game = type == "R" ? games->RingGame(table) : std::nullopt;
  if (!game) return;
  const std::string player = account->GetPlayer();
  // Whether the player holds a seat decides both the permission checked and the chat colour
  // (player or observer).
  const bool seated = games->RingPlayer(table, player).Seat > 0;
  if (!account->HasPermission(seated ? game->PermPlayerChat : game->PermObserverChat))
    return SendDialog(s, p,
                      FContext.Text(seated ? "MessagePlayerChatPerm" : "MessageObserverChatPerm",
                                    lang));
  // A failed flood check sends a system notice in every lobby language to the table instead of the
  // line, and the line itself is dropped.
  if (FloodLimited(set) && !account->FloodCheck()) {
    TLangTexts names, texts;
    for (int l = 0; l < kLobbyLanguages; ++l) {
      names[l] = FContext.Text("ReservedSystem", l);
      texts[l] = FContext.Format("MessageChatFlood", l, {player});
    }
    games->SendTableChat(table, type, set.sValue(vtChatColorSystem), "", names, texts);
    return;
  }
  const std::string line = CleanChat(set, p.Value("Text"));
  // Text that is empty after cleaning, such as whitespace only, sends nothing.
  if (line.empty()) return;
  // The table path escapes the title and line here. The lobby path passes raw text and escapes
  // inside BroadcastLobbyChat.
  const std::string title = set.bValue(vtChatTitle) ? HTMLEscape(account->GetTitle()) : "";
  games->SendTableChat(table, type, ChatColor(set, *account, seated), title,
                       EveryLanguage(player), EveryLanguage(HTMLEscape(line)));
}

void TPlayerSessions::ProcessLobbyChat(TPlayerSession& s, const TPacket& p,
                                       const TWsConnectionPtr&) {
  auto account = PlayerAccount(s);
  if (!account) return;
  const int lang = s.Language();
  const TSystemSettings& set = *FContext.Settings;
  std::string refusal = ChatRefusal(*account, vtLobbyChat, "MessageLobbyChatDisabled", lang);
  // The permission is checked only when there is no refusal yet, so the disabled or suspended
  // message takes precedence.
  if (refusal.empty() && !account->HasPermission(Trim(set.sValue(vtLobbyChatPermission))))
    refusal = FContext.Text("MessageLobbyChatPerm", lang);
  if (!refusal.empty()) return SendDialog(s, p, refusal);
  const std::string player = account->GetPlayer();
  // Lobby chat is saved only when the setting is on and a log exists.
  const bool save = set.bValue(vtLobbyChatSave) && FContext.Log;
  if (FloodLimited(set) && !account->FloodCheck()) {
    // The flood notice is built in language 0 only, since one text goes to everyone. Only the
    // speaker name is localised for each session.
    const std::string text = FContext.Format("MessageChatFlood", 0, {player});
    if (save) FContext.Log->AddChat("", FContext.Text("ReservedSystem", 0), text);
    BroadcastLobbyChat(kSystemSpeaker, text, set.sValue(vtChatColorSystem), "");
    return;
  }
  const std::string line = CleanChat(set, p.Value("Text"));
  if (line.empty()) return;
  const std::string title = set.bValue(vtChatTitle) ? account->GetTitle() : "";
  // The log receives the unescaped line and title.
  if (save) FContext.Log->AddChat(title, player, line);
  BroadcastLobbyChat(player, line, ChatColor(set, *account, true), title);
}

void TPlayerSessions::BroadcastLobbyChat(const std::string& player, const std::string& text,
                                         const std::string& color, const std::string& title) {
  // Reserved names are localised for each receiving session; any other name is sent as given.
  const bool reserved = player == kSystemSpeaker || player == kAdminSpeaker;
  // Escaping is done once, outside the loop, and the result is shared by every session.
  const std::string shownText = HTMLEscape(text);
  const std::string shownTitle = HTMLEscape(title);
  {
    // The inner block releases the list lock before the callback runs, so the callback is never
    // made while the list is locked.
    auto view = FList.LockList();
    for (int i = 0; i < view.Count(); ++i) {
      TPlayerSession& s = *view.Object(i);
      if (!s.IsLoggedIn()) continue;
      const std::string name =
          reserved ? FContext.Text(player == kSystemSpeaker ? "ReservedSystem" : "ReservedAdmin",
                                   s.Language())
                   : player;
      TPacket packet;
      packet.AddQuoted("Command", "LobbyChat").AddQuoted("Player", name);
      packet.AddQuoted("Text", shownText).AddQuoted("Color", color).AddQuoted("Title", shownTitle);
      s.SendPacket(packet);
    }
  }
  // The callback fires only if a matcher is configured, both callback settings are on, and the
  // matcher accepts the raw text. It receives the unescaped text.
  if (FConfig.LobbyChatMatch && FContext.Settings->bValue(vtCallbackEnable) &&
      FContext.Settings->bValue(vtCallbackLobbyChat) && FConfig.LobbyChatMatch(text))
    Callback(vtCallbackLobbyChat, "LobbyChat", {{"Player", player}, {"Title", title}, {"Chat", text}});
}

}  // namespace q7
