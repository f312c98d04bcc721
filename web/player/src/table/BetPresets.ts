// The bet preset buttons: the site's (or player's) choice of four from
// "Min", "Max", "Pot", fractions of the pot ("50%") and multiples of the big
// blind ("2½bb"), before and after the flop. Amounts are raise-to totals,
// kept between the smallest and largest raise and rounded down to the
// smallest chip.

import { playerSetting } from "../ui/Settings";

export interface TBetLimits {
  call: number;
  bet: number;
  pot: number;
  bb: number;
  min: number;
  max: number;
  multiple: number;
}

const kPreflop = ["Min", "3bb", "Pot", "Max"];
const kPostflop = ["Min", "50%", "Pot", "Max"];

export function presetNames(preflop: boolean): string[] {
  const prefix = preflop ? "PreFlopButton" : "PostFlopButton";
  const fallback = preflop ? kPreflop : kPostflop;
  return [1, 2, 3, 4].map((i) => playerSetting(`${prefix}${i}`).trim() || fallback[i - 1]);
}

export function clampBet(amount: number, limits: TBetLimits): number {
  const step = limits.multiple > 0 ? limits.multiple : 0.01;
  const rounded = Math.floor(amount / step + 1e-9) * step;
  return Math.max(limits.min, Math.min(limits.max, Math.round(rounded * 100) / 100));
}

/** The raise-to amount of a preset; NaN for a name it does not know. */
export function presetAmount(name: string, limits: TBetLimits): number {
  const lower = name.toLowerCase();
  if (lower === "min") return limits.min;
  if (lower === "max") return limits.max;
  // A pot-sized raise: call first, then raise by the pot that makes.
  const toCall = limits.bet + limits.call;
  if (lower === "pot") return clampBet(toCall + limits.pot + limits.call, limits);
  const percent = /^(\d+)%$/.exec(lower);
  if (percent) return clampBet(toCall + ((limits.pot + limits.call) * Number(percent[1])) / 100, limits);
  const blinds = /^(\d+)(\u00bd)?bb$/.exec(lower);
  if (blinds) return clampBet((Number(blinds[1]) + (blinds[2] ? 0.5 : 0)) * limits.bb, limits);
  return NaN;
}
