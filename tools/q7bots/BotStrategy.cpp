/*
 * Turns a "Buttons" packet into an offer and picks the button to click and its amount for one of
 * three styles. ParseOffer reads up to four button names and the amounts. Decide first checks that
 * a betting action is offered, then scores the hole cards with StartingStrength and hands both to
 * TightPassive, Aggressive or RandomLegal. These fall back through Raise, Passive and Give. The
 * only state is the caller's generator, and how many values a call draws from it depends on the
 * branch taken.
 */
#include "BotStrategy.h"

#include <algorithm>

#include "cards/Cards.h"
#include "core/AmountText.h"

namespace q7::bots {
namespace {

bool IsAction(const std::string& b) {
  return b == "Fold" || b == "Check" || b == "Call" || b == "Bet" || b == "Raise" || b == "Bring";
}

// A size between the offer's minimum and maximum raise-to, `fraction` of
// the way, rounded down to whole multiples of the smallest chip above the
// minimum.
Amount RaiseSize(const TBotOffer& offer, double fraction) {
  // high is at least MinRaise, so span is never negative; when MaxRaise is below MinRaise the size
  // is simply MinRaise.
  Amount low = offer.MinRaise, high = std::max(offer.MinRaise, offer.MaxRaise);
  int64_t span = (high - low).Raw();
  int64_t step = offer.Multiple.Raw() > 0 ? offer.Multiple.Raw() : 1;
  // Raw values, e.g. MinRaise 4, MaxRaise 20, Multiple 3, fraction 0.5: span 16, extra 8, rounded
  // down to 6, size 10; with Multiple 0 the step is 1 and the size is 12.
  int64_t extra = static_cast<int64_t>(static_cast<double>(span) * std::clamp(fraction, 0.0, 1.0));
  return low + Amount::FromRaw(extra / step * step);
}

// The passive answer: check when free, else call, else bring in.
TBotDecision Passive(const TBotOffer& offer) {
  if (offer.Has("Check")) return {"Check", Amount()};
  if (offer.Has("Call")) return {"Call", offer.Call};
  if (offer.Has("Bring")) return {"Bring", offer.BringIn};
  return {"Fold", Amount()};
}

// Folds unless checking is free.
TBotDecision Give(const TBotOffer& offer) {
  if (offer.Has("Check")) return {"Check", Amount()};
  if (offer.Has("Fold")) return {"Fold", Amount()};
  return Passive(offer);
}

TBotDecision Raise(const TBotOffer& offer, double fraction) {
  std::string button = offer.RaiseButton();
  // Without a Bet or Raise button the raise turns into the passive answer.
  if (button.empty()) return Passive(offer);
  return {button, RaiseSize(offer, fraction)};
}

TBotDecision RandomLegal(const TBotOffer& offer, std::mt19937& random) {
  std::vector<std::string> actions;
  for (const std::string& b : offer.Buttons)
    if (IsAction(b)) actions.push_back(b);
  if (actions.empty()) return {};
  // Only betting buttons are candidates, each with roughly equal chance; the random raise fraction
  // is drawn only when Bet or Raise is picked.
  const std::string& pick = actions[random() % actions.size()];
  if (pick == "Bet" || pick == "Raise")
    return {pick, RaiseSize(offer, std::uniform_real_distribution<double>(0, 1)(random))};
  if (pick == "Call") return {pick, offer.Call};
  if (pick == "Bring") return {pick, offer.BringIn};
  return {pick, Amount()};
}

TBotDecision TightPassive(const TBotOffer& offer, double strength, std::mt19937& random) {
  // Raises at the minimum size half the time. Scores of 0.9 and up are pairs of high rank: ranks
  // 12 score 0.5 + 10/12 * 0.5 = 0.917, ranks 11 only 0.875.
  if (strength >= 0.9 && random() % 2 == 0) return Raise(offer, 0);
  if (strength >= 0.45) return Passive(offer);
  // Cheap looks: a call of at most a twentieth of the pot.
  if (offer.Has("Call") && offer.Call.Raw() * 20 <= offer.Pot.Raw()) return Passive(offer);
  return Give(offer);
}

TBotDecision Aggressive(const TBotOffer& offer, double strength, std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  // Weak cards facing a bet fold about half the time; when nothing is to be called, this draw is
  // not made.
  if (strength < 0.15 && offer.Call.Raw() > 0 && unit(random) < 0.5) return Give(offer);
  // Raise chance grows with strength, e.g. 0.3 + 0.5 * 0.5 = 55% at strength 0.5, sized at most
  // 40% of the way from minimum to maximum.
  if (unit(random) < 0.3 + strength * 0.5) return Raise(offer, unit(random) * 0.4);
  return Passive(offer);
}

}  // namespace

bool ParseBotStyle(const std::string& text, TBotStyle& style) {
  if (text == "random") style = bsRandom;
  else if (text == "tight") style = bsTight;
  else if (text == "aggressive") style = bsAggressive;
  else return false;
  return true;
}

const char* BotStyleName(TBotStyle style) {
  switch (style) {
    case bsRandom: return "random";
    case bsTight: return "tight";
    case bsAggressive: return "aggressive";
  }
  // Reached only for a value outside the enum.
  return "random";
}

bool TBotOffer::Has(const std::string& button) const {
  return std::find(Buttons.begin(), Buttons.end(), button) != Buttons.end();
}

std::string TBotOffer::RaiseButton() const {
  for (const std::string& b : Buttons)
    if (b == "Bet" || b == "Raise") return b;
  return "";
}

TBotOffer ParseOffer(const TPacket& buttons) {
  TBotOffer offer;
  for (const char* name : {"Button1", "Button2", "Button3", "Button4"})
    if (std::string b = buttons.Value(name); !b.empty()) offer.Buttons.push_back(b);
  offer.Call = StrToAmount(buttons.Value("Call"));
  offer.BringIn = StrToAmount(buttons.Value("BringIn"));
  offer.MinRaise = StrToAmount(buttons.Value("MinRaise"));
  offer.MaxRaise = StrToAmount(buttons.Value("MaxRaise"));
  offer.Multiple = StrToAmount(buttons.Value("Multiple"));
  offer.Pot = StrToAmount(buttons.Value("Pot"));
  return offer;
}

double StartingStrength(const std::vector<int>& cards) {
  std::vector<int> ranks;
  int suits[4] = {};
  for (int code : cards) {
    if (!IsRealCard(code)) continue;
    ranks.push_back(CardRank(code));
    ++suits[CardSuit(code)];
  }
  // No real card to judge, e.g. all masked: a middle score.
  if (ranks.empty()) return 0.5;
  std::sort(ranks.rbegin(), ranks.rend());
  // The top rank gives up to 0.35 and the second up to 0.2, e.g. ranks 14 and 13: 0.35 + 0.183 =
  // 0.533, plus 0.06 suited and 0.04 connected gives 0.633.
  double score = (ranks[0] - 2) / 12.0 * 0.35;
  if (ranks.size() > 1) score += (ranks[1] - 2) / 12.0 * 0.2;
  for (size_t i = 1; i < ranks.size(); ++i)
    if (ranks[i] == ranks[i - 1]) score = std::max(score, 0.5 + (ranks[i] - 2) / 12.0 * 0.5);
  // Any two cards sharing a suit count; with more than two hole cards they need not be the top
  // two.
  if (*std::max_element(suits, suits + 4) >= 2) score += 0.06;
  // Only the top two ranks count as connected; a pair differs by 0 and gets no bonus.
  if (ranks.size() > 1 && ranks[0] - ranks[1] == 1) score += 0.04;
  return std::min(score, 1.0);
}

TBotDecision Decide(TBotStyle style, const TBotOffer& offer, const std::vector<int>& holeCards,
                    std::mt19937& random) {
  // Nothing to bet on, e.g. only non-betting buttons: the empty decision means no click.
  if (std::none_of(offer.Buttons.begin(), offer.Buttons.end(), IsAction)) return {};
  const double strength = StartingStrength(holeCards);
  switch (style) {
    case bsTight: return TightPassive(offer, strength, random);
    case bsAggressive: return Aggressive(offer, strength, random);
    // Random style leaves the switch and takes any offered action.
    case bsRandom: break;
  }
  return RandomLegal(offer, random);
}

}  // namespace q7::bots
