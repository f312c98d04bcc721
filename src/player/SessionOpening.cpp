// The opening exchange: the first "Session" packet of a new session gets
// the language texts and the site settings, or a farewell when the site
// password, the client version or the packet number is wrong, or when the
// blacklist refuses the address or the browser.
#include <cstdio>

#include "core/Json.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "player/ClientMedia.h"
#include "player/PlayerSessions.h"
#include "settings/GlobalVar.h"
#include "language/LanguageCaptions.h"
#include "language/LanguageStrings.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

constexpr std::string_view kClientVersion = "7.30";

int SessionLanguage(const TPacket& packet) {
  const int asked = static_cast<int>(packet.Integer("Language", 0));
  if (asked >= 1 && asked <= 5 && LanguageInUse(asked)) return asked;
  if (asked == 0 && LanguageCount() == 0) return 0;
  return LanguageInUse(1) ? 1 : 0;
}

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
void CopyCustomFieldCaptions() {
  static constexpr TVarType kFields[] = {vtCustomField1, vtCustomField2, vtCustomField3,
                                         vtCustomField4, vtCustomField5};
  for (int i = 0; i < 5; ++i) {
    TLangVar* caption = LanguageStrings().Find("AccountCustom" + std::to_string(i + 1));
    if (caption) caption->SetValue(0, Trim(Settings().sValue(kFields[i])));
  }
}

}  // namespace

void TPlayerSessions::ProcessSession(TPlayerSession& s, const TPacket& p,
                                     const TWsConnectionPtr& conn) {
  const int lang = SessionLanguage(p);
  s.SetLanguage(lang);
  if (p.Value("SitePassword") != Settings().sValue(vtSitePassword)) {
    SendKillMessage(s, LangText("SitePWIncorrect", lang));
    return;
  }
  const std::string pc = p.Value("PC");
  s.SetPC(pc);
  if (FConfig.Guard.IsBlacklisted && FConfig.Guard.IsBlacklisted("", s.IP(), pc)) {
    AddEvent("Login",
             "Connection denied to IP " + s.AddressText() + ", PC " + pc + " due to blacklisting");
    SendKillMessage(s, LangText("AccountBanned", lang));
    return;
  }
  const std::string version = p.Value("Version");
  if (version != kClientVersion) {
    AddError("Connection denied to " + s.AddressText() + " due to client/server version " +
             "mismatch (" + version + "/" + std::string(kClientVersion) + ")");
    SendKillMessage(s, LangText("MessageMismatch", lang));
    return;
  }
  if (p.Value("PNum") != "1") {
    AddEvent("Connect",
             "Connection denied to " + s.AddressText() + " due to invalid packet number");
    FList.RemoveObject(&s);
    conn->Finish(0);
    return;
  }
  s.SetLastPNum(1);
  s.SetPacketsIn(1);
  CopyCustomFieldCaptions();
  SendLanguage(s);
  SendSessionSettings(s);
  AddEvent("Connect",
           "Connection " + s.ID() + " accepted from IP " + s.AddressText() + ", PC " + pc);
}

void TPlayerSessions::SendLanguage(TPlayerSession& s) {
  const int lang = s.Language();
  TPacket packet;
  packet.AddQuoted("Command", "Language");
  packet.Add("Language", lang);
  packet.Add("Languages", LanguageCount());
  packet.AddQuoted("FontFamily", GlobalVar().FontFamily(lang));
  TLanguageStrings& strings = LanguageStrings();
  for (size_t i = 0; i < strings.Count(); ++i) {
    const TLangVar& text = strings.At(i);
    if (!text.IsCaption() && text.GetSend()) packet.AddQuoted(text.GetKey(), text.Value(lang));
  }
  s.SendPacket(packet);
}

void TPlayerSessions::SendSessionSettings(TPlayerSession& s) {
  const TSystemSettings& set = Settings();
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
  packet.AddQuoted("ReconKey", s.ReconKey());
  setting("TicketsMenu", vtTicketsMenu);
  setting("PermissionsMenu", vtPermissionsMenu);
  setting("PrimaryMask", vtFormatPrimary);
  setting("SecondaryMask", vtFormatSecondary);
  setting("Secondary", vtSecondaryCurrency);
  packet.AddQuoted("RemoveAbout", "No");
  packet.AddQuoted("BackgroundGraphic", "Default");
  packet.AddQuoted("BackgroundLink", "");
  packet.AddQuoted("BackgroundTile", "No");
  s.SendPacket(packet);
}

}  // namespace q7
