/*
 * Sums counters, unions the hand and table sets, appends latency samples and adds message counts;
 * MeasureFromUs keeps this object's own value.
 */
#include "BotFigures.h"

namespace q7::bots {

void TBotFigures::Merge(const TBotFigures& other) {
  Logins += other.Logins;
  AccountsCreated += other.AccountsCreated;
  Seatings += other.Seatings;
  Leaves += other.Leaves;
  Reconnects += other.Reconnects;
  Actions += other.Actions;
  HandsDealt += other.HandsDealt;
  Registrations += other.Registrations;
  TableMoves += other.TableMoves;
  // A union, so a hand seen by several threads counts once.
  Hands.insert(other.Hands.begin(), other.Hands.end());
  Tables.insert(other.Tables.begin(), other.Tables.end());
  ClickToPacketMs.insert(ClickToPacketMs.end(), other.ClickToPacketMs.begin(),
                         other.ClickToPacketMs.end());
  for (const auto& [text, count] : other.Messages) Messages[text] += count;
}

}  // namespace q7::bots
