// What a ring table tells others: message dialogs to a player, the table's
// state and texts to everybody who has it open, the seat offer, the
// player's sitting and waiting lists, and the operator's event callbacks.
// Table thread only, but for the banners and the system chat of a pause or
// a resume (the builders take any thread); a table without packet builders
// (tests) tells nobody.
#include "accounts/Currency.h"
#include "context/ServiceContext.h"
#include "core/TextEscape.h"
#include "ring/RingGame.h"
#include "settings/SystemSettings.h"

namespace q7 {

// With no values, the text's single placeholder gets the escaped table ID. Any values given
// replace it entirely, so a caller who needs the table name must pass it itself. FLastMessage is
// set even when there are no packet builders.
void TRingGame::Message(const std::string& player, int lang, std::string_view key,
                        std::initializer_list<std::string_view> values) {
  const std::string table = XMLEscape(FID);
  const std::string text =
      values.size() == 0 ? FContext.Format(key, lang, {table}) : FContext.Format(key, lang, values);
  FLastMessage = player + ": " + text;
  if (FPackets) FPackets->SendMessage(player, text, Address());
}

void TRingGame::SendTable(bool closed) {
  if (FPackets) FPackets->SendTable(Address(), GetTablePacket(), closed);
}

// The seated names and the waiting list are copied while the read lock is held. The texts for each
// language are looked up only after the lock is released.
void TRingGame::SendTableMessage() {
  if (!FPackets) return;
  TTableMessageTexts texts;
  bool full = true;
  {
    TReadLock lock(FLock);
    for (int n = 0; n < FConfig.Seats && n < kMaxSeats; ++n) {
      const TSeatView& s = FView[static_cast<size_t>(n)];
      // Any empty seat among the first Seats views clears full and picks the click text. With
      // Seats at 0, full stays true and the join text is sent.
      if (s.Status == ssEmpty)
        full = false;
      else
        texts.Seated.push_back(s.Player);
    }
    for (const TWaitingEntry& e : FWaiting) texts.Waiting.push_back(e.Player);
  }
  for (int lang = 0; lang < kTableLanguages; ++lang) {
    texts.Position[static_cast<size_t>(lang)] = FContext.Text("TableMessagePosition", lang);
    texts.Other[static_cast<size_t>(lang)] =
        FContext.Text(full ? "TableMessageJoin" : "TableMessageClick", lang);
  }
  FPackets->SendTableMessage(Address(), texts);
}

void TRingGame::SendPlayerMessage(const std::string& player, std::string_view text) {
  if (FPackets) FPackets->SendPlayerTableMessage(player, Address(), text);
}

// Banners is called once per language, and its three parts are split into left, middle and right
// arrays, each indexed by language.
void TRingGame::SendBanners() {
  if (!FPackets) return;
  TLangTexts left, middle, right;
  for (int lang = 0; lang < kTableLanguages; ++lang) {
    TRingBanners b = Banners(lang);
    left[static_cast<size_t>(lang)] = std::move(b.Left);
    middle[static_cast<size_t>(lang)] = std::move(b.Middle);
    right[static_cast<size_t>(lang)] = std::move(b.Right);
  }
  FPackets->SendTableBanners(Address(), left, middle, right);
}

// Every language gets the key's text in that language. Its sender is the ReservedSystem text in
// the same language.
void TRingGame::SystemChat(std::string_view key) {
  if (!FPackets) return;
  TLangTexts system, text;
  for (int lang = 0; lang < kTableLanguages; ++lang) {
    system[static_cast<size_t>(lang)] = FContext.Text("ReservedSystem", lang);
    text[static_cast<size_t>(lang)] = FContext.Text(key, lang);
  }
  FPackets->SendChat(Address(), FContext.Settings->sValue(vtChatColorSystem), "", false, system,
                     text);
}

// The admin's message goes out unchanged in every language; only the ReservedAdmin sender name is
// localised.
void TRingGame::AdminChat(std::string_view message) {
  if (!FPackets) return;
  TLangTexts admin, text;
  for (int lang = 0; lang < kTableLanguages; ++lang) {
    admin[static_cast<size_t>(lang)] = FContext.Text("ReservedAdmin", lang);
    text[static_cast<size_t>(lang)] = std::string(message);
  }
  FPackets->SendChat(Address(), FContext.Settings->sValue(vtChatColorAdmin), "", false, admin,
                     text);
}

// The offer carries vtInviteSeconds, the same setting RemoveExpired uses to decide when an
// unanswered reservation expires. The primary flag is true only for curPrimary tables.
void TRingGame::SendInvite(const std::string& player, const TBuyInRange& range) {
  if (!FPackets) return;
  FPackets->SendInvite(player, FID, FContext.Settings->iValue(vtInviteSeconds), range.Min,
                       range.Max, range.Def, Currency() == curPrimary, range.Rathole);
}

void TRingGame::SendSitting(const std::string& player, TListChange change) {
  if (FPackets) FPackets->SendTablesSitting(player, Address(), change);
}

void TRingGame::SendWaiting(const std::string& player, TListChange change) {
  if (FPackets) FPackets->SendTablesWaiting(player, Address(), change);
}

// Three gates must all pass: the caller's per-event setting, a queue being installed, and the
// global callback switch. The record holds Event, then Name set to the table ID, then the fields
// in the order given.
void TRingGame::Callback(std::string_view event, bool enabled,
                         std::initializer_list<std::pair<std::string_view, std::string>> fields) {
  if (!enabled || !FContext.QueueCallback || !FContext.Settings->bValue(vtCallbackEnable)) return;
  TPacket record;
  record.Add("Event", event);
  record.Add("Name", FID);
  for (const auto& [name, value] : fields) record.Add(name, value);
  FContext.QueueCallback(record);
}

}  // namespace q7
