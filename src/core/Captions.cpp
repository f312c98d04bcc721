/*
 * Maps a player action number to its language-string key through a fixed table indexed by that
 * number, then looks the caption up through the caller's TLangReader. The Yes/No words go through
 * the same reader with fixed keys.
 */
#include "core/Captions.h"

#include <array>

namespace q7 {

namespace {
// Index 0 holds the empty key and indexes 1 to 18 follow the action enumeration in order, so the
// table and the enumeration have to change together.
constexpr std::array<std::string_view, 19> kActionKeys = {"",  // paNone
                                                          "PlayerActionAddOn",
                                                          "PlayerActionAllIn",
                                                          "PlayerActionAnte",
                                                          "PlayerActionBB",
                                                          "PlayerActionBet",
                                                          "PlayerActionBlind",
                                                          "PlayerActionBringIn",
                                                          "PlayerActionCall",
                                                          "PlayerActionCheck",
                                                          "PlayerActionFold",
                                                          "PlayerActionRaise",
                                                          "PlayerActionRebuy",
                                                          "PlayerActionReserved",
                                                          "PlayerActionSB",
                                                          "PlayerActionSBBB",
                                                          "PlayerActionSit",
                                                          "PlayerActionStraddle",
                                                          "PlayerActionWait"};
}  // namespace

std::string_view ActionCaptionKey(int action) {
  // 0 is rejected along with the out-of-range numbers, so no caller ever receives the empty slot.
  if (action < 1 || action >= static_cast<int>(kActionKeys.size())) return {};
  return kActionKeys[static_cast<size_t>(action)];
}

std::string ActionCaption(int action, int language, const TLangReader& langText) {
  const std::string_view key = ActionCaptionKey(action);
  // An unknown action returns empty without calling the reader, so no empty key is ever looked up.
  if (key.empty()) return {};
  return langText(key, language);
}

std::string GameYesNo(bool flag, int language, const TLangReader& langText) {
  return langText(flag ? "GameYes" : "GameNo", language);
}

}  // namespace q7
