// The opening exchange: the first "Session" packet of a new session gets
// the language texts and the site settings, or a farewell when the site
// password, the client version or the packet number is wrong, or when the
// blacklist refuses the address or the browser.
#include <cstdio>

#include "core/Json.h"
#include "core/LanguageUse.h"
#include "core/PeerLineLimit.h"
#include "core/Strings.h"
#include "language/LanguageStrings.h"
#include "player/ClientMedia.h"
#include "player/PlayerSessions.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// The only Version text an opening packet may carry. Any other value is refused with
// MessageMismatch.
constexpr std::string_view kClientVersion = "7.30";

// A requested language from 1 to 5 is kept when it is in use. 0 is kept only when 0 was asked and
// no language is counted. Anything else falls back to 1 if it is in use, else 0: asking for 7 with
// language 1 in use gives 1.
int SessionLanguage(const TPacket& packet, const TSettingReader& setting) {
  const int asked = static_cast<int>(packet.Integer("Language", 0));
  if (asked >= 1 && asked <= 5 && LanguageInUse(asked, setting)) return asked;
  if (asked == 0 && LanguageCount(setting) == 0) return 0;
  return LanguageInUse(1, setting) ? 1 : 0;
}

// Eight zero-padded upper-case hex digits, such as "00001A2B" for 0x1A2B.
std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

std::string YesNo(bool flag) {
  return flag ? "Yes" : "No";
}

// The custom-field captions players see in the default language are the
// names the operator gave the fields.
void CopyCustomFieldCaptions(const TServiceContext& context) {
  static constexpr TVarType kFields[] = {vtCustomField1, vtCustomField2, vtCustomField3,
                                         vtCustomField4, vtCustomField5};
  // Runs at every opening, so a caption changed in the settings shows from the next session on.
  // Captions absent from the language list are skipped.
  for (int i = 0; i < 5; ++i) {
    TLangVar* caption = context.Languages->Find("AccountCustom" + std::to_string(i + 1));
    if (caption) caption->SetValue(0, Trim(context.Settings->sValue(kFields[i])));
  }
}

}  // namespace

void TPlayerSessions::ProcessSession(TPlayerSession& s, const TPacket& p,
                                     const TWsConnectionPtr& conn) {
  // The language is set first so that every farewell below uses it.
  const int lang = SessionLanguage(p, FContext.Readers().Setting);
  s.SetLanguage(lang);
  // The site password must equal the setting exactly.
  if (p.Value("SitePassword") != FContext.Settings->sValue(vtSitePassword)) {
    SendKillMessage(s, FContext.Text("SitePWIncorrect", lang));
    return;
  }
  // The PC text is clipped before it is stored or logged.
  const std::string pc = ClipForLog(p.Value("PC"), kMaxLoggedName);
  s.SetPC(pc);
  // The player name is empty here, so only the IP and PC are checked.
  if (FConfig.Guard.IsBlacklisted && FConfig.Guard.IsBlacklisted("", s.IP(), pc)) {
    FContext.Event("Login", "Connection denied to IP " + s.AddressText() + ", PC " + pc +
                                " due to blacklisting");
    SendKillMessage(s, FContext.Text("AccountBanned", lang));
    return;
  }
  const std::string version = p.Value("Version");
  if (version != kClientVersion) {
    FContext.PeerError("Connection denied",
                       "Connection denied to " + s.AddressText() + " due to client/server version " +
                           "mismatch (" + ClipForLog(version, kMaxLoggedName) + "/" +
                           std::string(kClientVersion) + ")");
    SendKillMessage(s, FContext.Text("MessageMismatch", lang));
    return;
  }
  // Only "1" is accepted. Unlike the checks above, no farewell is sent: the session is dropped
  // from the list and the connection finished.
  if (p.Value("PNum") != "1") {
    FContext.PeerEvent("Connect", "Connection denied",
                       "Connection denied to " + s.AddressText() + " due to invalid packet number");
    FList.RemoveObject(&s);
    conn->Finish(0);
    return;
  }
  s.AcceptPacket(1);
  CopyCustomFieldCaptions(FContext);
  SendLanguage(s);
  SendSessionSettings(s);
  // With lurkers allowed, a session that is not logged in gets both lobbies and the login list.
  // LogStage 2 then lets ProcessReconnect refresh its logins.
  if (FContext.Settings->bValue(vtAllowLurkers)) {
    SendRingGameLobby(s);
    SendTournamentLobby(s);
    s.SendString(FLogins.GetLoginList());
    s.SetLogStage(2);
  }
  FContext.Event("Connect",
                 "Connection " + s.ID() + " accepted from IP " + s.AddressText() + ", PC " + pc);
}

// Sends every text that is not a caption and is marked for sending, in the session's language,
// along with the language number, the language count and the font family.
void TPlayerSessions::SendLanguage(TPlayerSession& s) {
  const int lang = s.Language();
  TPacket packet;
  packet.AddQuoted("Command", "Language");
  packet.Add("Language", lang);
  packet.Add("Languages", LanguageCount(FContext.Readers().Setting));
  packet.AddQuoted("FontFamily", FContext.Run->FontFamily(lang));
  const TLanguageStrings& strings = *FContext.Languages;
  for (size_t i = 0; i < strings.Count(); ++i) {
    const TLangVar& text = strings.At(i);
    if (!text.IsCaption() && text.GetSend()) packet.AddQuoted(text.GetKey(), text.Value(lang));
  }
  s.SendPacket(packet);
}

// Settings go out as their stored text. The two secondary-currency options are forced to "No"
// while the secondary currency is off. Without FConfig.Media, the media identity stays
// default-constructed.
void TPlayerSessions::SendSessionSettings(TPlayerSession& s) {
  const TSystemSettings& set = *FContext.Settings;
  TMediaIdentity media;
  if (FConfig.Media) media = FConfig.Media->Identity();
  TPacket packet;
  auto setting = [&](std::string_view name, TVarType var) {
    packet.AddQuoted(name, set.sValue(var));
  };
  packet.AddQuoted("Command", "Session");
  packet.AddQuoted("ID", s.ID());
  setting("Site", vtSiteName);
  setting("Email", vtSiteEmail);
  setting("Web", vtWebSite);
  packet.AddQuoted("AudioCrc", Hex8(media.AudioCheckSum));
  packet.AddQuoted("ImageCrc", Hex8(media.ImageCheckSum));
  packet.Add("Avatars", media.AvatarCount);
  setting("BackgroundColor", vtClientColorBackground);
  setting("WindowColor", vtClientColorWindow);
  setting("WindowTextColor", vtClientColorWindowText);
  setting("ButtonColor", vtClientColorButton);
  setting("ButtonBorderColor", vtClientColorButtonBorder);
  setting("ButtonTextColor", vtClientColorButtonText);
  setting("ButtonDisabledColor", vtClientColorButtonDisabled);
  setting("ListColor", vtClientColorList);
  setting("ListTextColor", vtClientColorListText);
  setting("ListDisabledColor", vtClientColorListDisabled);
  setting("SeatEmptyOpacity", vtSeatEmptyOpacity);
  setting("SeatOpacity", vtSeatOpacity);
  setting("RealNameEnable", vtRealNameEnable);
  setting("LocationEnable", vtLocationEnable);
  setting("GenderEnable", vtGenderEnable);
  setting("CustomMouseOver", vtClientCustom1);
  setting("Lurking", vtAllowLurkers);
  setting("LobbyChat", vtLobbyChat);
  setting("NewAccounts", vtAllowNewAccounts);
  setting("AccountChanges", vtAllowAccountChanges);
  setting("CanSuspend", vtAllowSuspend);
  setting("BalanceResets", vtAllowBalanceResets);
  const bool secondary = set.bValue(vtSecondaryCurrency);
  packet.AddQuoted("BalanceResets2", YesNo(secondary && set.bValue(vtAllowBalanceResets2)));
  setting("ChipTransfers", vtAllowTransfers);
  packet.AddQuoted("ChipTransfers2", YesNo(secondary && set.bValue(vtAllowTransfers2)));
  setting("PasswordRecovery", vtAllowPasswordRecovery);
  setting("ValidateEmails", vtValidateEmails);
  packet.AddQuoted("ProfileURL", Trim(set.sValue(vtPlayerProfileURL)));
  packet.AddQuoted("AccountURL", Trim(set.sValue(vtPlayerAccountURL)));
  // ProcessReconnect later compares this key with the one the browser returns.
  packet.AddQuoted("ReconKey", s.ReconKey());
  setting("TicketsMenu", vtTicketsMenu);
  setting("PermissionsMenu", vtPermissionsMenu);
  setting("PrimaryMask", vtFormatPrimary);
  setting("SecondaryMask", vtFormatSecondary);
  setting("Secondary", vtSecondaryCurrency);
  // These four values are fixed and do not come from the settings.
  packet.AddQuoted("RemoveAbout", "No");
  packet.AddQuoted("BackgroundGraphic", "Default");
  packet.AddQuoted("BackgroundLink", "");
  packet.AddQuoted("BackgroundTile", "No");
  s.SendPacket(packet);
}

}  // namespace q7
