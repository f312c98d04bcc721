// What a tournament tells others: message dialogs to a player, dealer
// messages to its tables, the players' waiting and sitting lists, and the
// operator's event callbacks. Texts are made under the tournament's lock
// and sent by FlushNotices once it is released; a tournament without packet
// builders (tests) tells nobody but keeps the last message and the dealer
// lines.
#include "context/ServiceContext.h"
#include "core/TextEscape.h"
#include "settings/SystemSettings.h"
#include "table/TablePackets.h"
#include "tournaments/Tournament.h"

namespace q7 {
namespace {

// A run's dealer lines kept for the console and tests.
constexpr size_t kMaxDealerLines = 1000;

}  // namespace

// Builds one player's message text and queues it for FlushNotices. Only the first value is
// XML-escaped; the others go in as they are. No values means a plain Text lookup, and one to three
// values go to Format. Any value after the third is not passed on, because the default case
// forwards only filled[0..2]. FLastMessage is overwritten on each call, so it holds only the
// latest "player: text".
void TTournament::Message(const std::string& player, int lang, std::string_view key,
                          std::initializer_list<std::string_view> values) {
  std::vector<std::string> filled(values.begin(), values.end());
  if (!filled.empty()) filled[0] = XMLEscape(filled[0]);
  std::string text;
  switch (filled.size()) {
    case 0: text = FContext.Text(key, lang); break;
    case 1: text = FContext.Format(key, lang, {filled[0]}); break;
    case 2: text = FContext.Format(key, lang, {filled[0], filled[1]}); break;
    default: text = FContext.Format(key, lang, {filled[0], filled[1], filled[2]}); break;
  }
  FLastMessage = player + ": " + text;
  FNotices.push_back({player, std::move(text)});
}

// Lets callers pass a per-event on/off flag straight through instead of testing it themselves;
// when it is false nothing is made or queued.
void TTournament::Notify(bool notify, const std::string& player, int lang, std::string_view key,
                         std::initializer_list<std::string_view> values) {
  if (notify) Message(player, lang, key, values);
}

// Formats the same key and values once for each table language, 0 up to kTableLanguages, so the
// queued entry holds one text per language in index order.
void TTournament::Dealer(std::string_view key, std::initializer_list<std::string_view> values) {
  std::vector<std::string> texts;
  for (int lang = 0; lang < kTableLanguages; ++lang)
    texts.push_back(FContext.Format(key, lang, values));
  AddDealer(key, std::move(texts));
}

// Unlike Dealer, the value is itself a language text looked up by valueKey, so both the line and
// the word put into it are in the table's language.
void TTournament::DealerNamed(std::string_view key, std::string_view valueKey) {
  std::vector<std::string> texts;
  for (int lang = 0; lang < kTableLanguages; ++lang)
    texts.push_back(FContext.Format(key, lang, {FContext.Text(valueKey, lang)}));
  AddDealer(key, std::move(texts));
}

// texts.front() needs at least one entry; both callers supply one per table language. The kept
// line is the first language's text, or the key itself when that text is empty. After
// kMaxDealerLines lines, nothing more is kept, but every line is still queued in FDealerOut for
// sending.
void TTournament::AddDealer(std::string_view key, std::vector<std::string> texts) {
  if (FDealerLines.size() < kMaxDealerLines)
    FDealerLines.push_back(texts.front().empty() ? std::string(key) : texts.front());
  FDealerOut.push_back(std::move(texts));
}

// Returns without queueing when the event's own flag is off, when no QueueCallback is set, or when
// vtCallbackEnable is off. Otherwise the record holds Event, then Name (the tournament ID), then
// the given fields in their order.
void TTournament::Callback(
    std::string_view event, bool enabled,
    std::initializer_list<std::pair<std::string_view, std::string>> fields) const {
  if (!enabled || !FContext.QueueCallback || !FContext.Settings->bValue(vtCallbackEnable)) return;
  TPacket record;
  record.Add("Event", event);
  record.Add("Name", FID);
  for (const auto& [name, value] : fields) record.Add(name, value);
  FContext.QueueCallback(record);
}

void TTournament::FlushNotices() {
  std::vector<TTourneyNotice> notices;
  std::vector<TListNotice> lists;
  std::vector<std::vector<std::string>> dealer;
  {
    // The three queues are swapped out under the write lock so that the sending below runs
    // unlocked. Anything queued after this point waits for the next flush.
    TWriteLock lock(FLock);
    notices.swap(FNotices);
    lists.swap(FListNotices);
    dealer.swap(FDealerOut);
  }
  NoteLobbyChanges();
  // Without packet builders the swapped-out notices are simply dropped, so the queues still empty
  // and nothing builds up.
  if (!FPackets) return;
  const TTableAddress address = TTableAddress::Tourney(FID);
  for (const TTourneyNotice& n : notices) FPackets->SendMessage(n.Player, n.Text, address);
  for (const TListNotice& n : lists) {
    // Each list notice either adds or removes the tournament on the player's waiting list or
    // sitting list, as its Waiting flag picks.
    const TListChange change = n.Add ? TListChange::lcAdd : TListChange::lcRemove;
    if (n.Waiting)
      FPackets->SendTablesWaiting(n.Player, address, change);
    else
      FPackets->SendTablesSitting(n.Player, address, change);
  }
  // The sender name "ReservedSystem" is looked up once per language and reused for every dealer
  // line in this flush.
  TLangTexts system;
  for (int lang = 0; lang < kTableLanguages; ++lang)
    system[static_cast<size_t>(lang)] = FContext.Text("ReservedSystem", lang);
  for (const std::vector<std::string>& texts : dealer) {
    TLangTexts text;
    // Copies at most as many texts as the language array holds; languages without a text stay
    // empty.
    for (size_t i = 0; i < text.size() && i < texts.size(); ++i) text[i] = texts[i];
    FPackets->SendTournamentChat(FID, FContext.Settings->sValue(vtChatColorSystem), system, text,
                                 true);
  }
}

}  // namespace q7
