// What a ring table tells others: message dialogs to a player and the
// operator's event callbacks. Table thread only.
#include "context/ServiceContext.h"
#include "core/TextEscape.h"
#include "ring/RingGame.h"
#include "settings/SystemSettings.h"

namespace q7 {

void TRingGame::Message(const std::string& player, int lang, std::string_view key,
                        std::initializer_list<std::string_view> values) {
  const std::string table = XMLEscape(FID);
  const std::string text =
      values.size() == 0 ? FContext.Format(key, lang, {table}) : FContext.Format(key, lang, values);
  FLastMessage = player + ": " + text;
}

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
