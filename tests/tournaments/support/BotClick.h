#pragma once
// How the tournament tests' bots answer an offer of buttons: the command a
// browser would queue on the table, in the player's style: "shove" (all in
// when it may raise), "fold" (checks when free, else folds), anything else
// checks or calls. "Ready" is always clicked.
#include <string>
#include <string_view>

#include "core/AmountText.h"
#include "table/TablePackets.h"

namespace q7::test {

inline std::string BotClick(std::string_view player, const TButtonsOffer& offer,
                            std::string_view style) {
  std::string button, amount = "0";
  if (offer.Buttons[0] == "Ready") {
    button = "Ready";
  } else if (style == "shove" && !offer.Buttons[2].empty()) {
    button = offer.Buttons[2];
    amount = AmountToStr(offer.MaxRaise);
  } else if (style == "fold" && offer.Buttons[1] != "Check") {
    button = offer.Buttons[0];
  } else {
    button = !offer.Buttons[1].empty() ? offer.Buttons[1] : offer.Buttons[0];
  }
  return "Command=ButtonClick|Player=" + std::string(player) + "|Button=" + button +
         "|Amount=" + amount;
}

}  // namespace q7::test
