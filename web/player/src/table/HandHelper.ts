// The hand helper: the server sends the player's best high and low hand
// values masked with the shared seed ("HandHelper"); unmasked, a high value
// is a category (bits 20-23) and five 4-bit ranks, highest first, and a low
// value five ranks with the ace as 1 (0 or FFFFFF: no low). The text is
// built from the language's hand and card names.

import { LanguageTexts } from "../LanguageTexts";
import { packetText, TPacket } from "../net/Packet";
import { sha256Hex } from "../util/Sha256";

const kNames = [
  "Deuce",
  "Three",
  "Four",
  "Five",
  "Six",
  "Seven",
  "Eight",
  "Nine",
  "Ten",
  "Jack",
  "Queen",
  "King",
  "Ace",
];
const kPlurals = [
  "Deuces",
  "Threes",
  "Fours",
  "Fives",
  "Sixes",
  "Sevens",
  "Eights",
  "Nines",
  "Tens",
  "Jacks",
  "Queens",
  "Kings",
  "Aces",
];
const kNoLow = 0xffffff;

async function unmask(seed: string, salt: string, masked: string): Promise<number> {
  const digest = await sha256Hex(seed + salt);
  return (parseInt(masked, 16) ^ parseInt(digest.slice(0, 8), 16)) >>> 0;
}

function rankName(texts: LanguageTexts, rank: number, plural: boolean): string {
  const i = (rank === 1 ? 14 : rank) - 2;
  if (i < 0 || i > 12) return "";
  const word = plural ? kPlurals[i] : kNames[i];
  return texts.get(`Cards${word}`, word);
}

export function describeHigh(texts: LanguageTexts, value: number, sixPlus: boolean): string {
  if (value <= 0) return "";
  let category = (value >> 20) & 15;
  const r = [16, 12, 8, 4, 0].map((shift) => (value >> shift) & 15);
  if (sixPlus && (category === 6 || category === 7)) category = category === 6 ? 7 : 6;
  const one = (rank: number) => rankName(texts, rank, false);
  const many = (rank: number) => rankName(texts, rank, true);
  const fill = (key: string, fallback: string, ...values: string[]) =>
    values.reduce((text, v, i) => text.replace(`%${i + 1}%`, v), texts.get(key, fallback));
  switch (category) {
    case 9:
      return value === 0x9edcba
        ? texts.get("HandRoyalFlush", "a Royal Flush")
        : fill("HandStraightFlushLong", "a Straight Flush, %1% to %2%", one(r[4]), one(r[0]));
    case 8:
      return fill("HandFourOfAKindLong", "Four of a Kind, %1% +%2%", many(r[0]), one(r[4]));
    case 7:
      return fill("HandFullHouseLong", "a Full House, %1% full of %2%", many(r[0]), many(r[3]));
    case 6:
      return fill("HandFlushLong", "a Flush, %1% high +%2%", one(r[0]), one(r[1]));
    case 5:
      return fill("HandStraightLong", "a Straight, %1% to %2%", one(r[4]), one(r[0]));
    case 4:
      return fill("HandThreeOfAKindLong", "Three of a Kind, %1% +%2%", many(r[0]), one(r[3]));
    case 3:
      return fill("HandTwoPairLong", "Two Pair, %1% and %2% +%3%", many(r[0]), many(r[2]), one(r[4]));
    case 2:
      return r[2]
        ? fill("HandPairLong", "a Pair of %1% +%2%", many(r[0]), one(r[2]))
        : fill("HandPairShort", "a Pair of %1%", many(r[0]));
    case 1:
      return r[1]
        ? fill("HandHighCardLong", "High Card %1% +%2%", one(r[0]), one(r[1]))
        : fill("HandHighCardShort", "High Card %1%", one(r[0]));
    default:
      return "";
  }
}

/** A low as its ranks, highest first, the ace as "A" ("8542A"). */
export function describeLow(texts: LanguageTexts, value: number): string {
  if (value <= 0 || value >= kNoLow) return texts.get("GameNone", "None");
  return [16, 12, 8, 4, 0]
    .map((shift) => (value >> shift) & 15)
    .filter((rank) => rank > 0)
    .map((rank) => (rank === 1 || rank === 14 ? "A" : rank >= 10 ? "TJQK"[rank - 10] : String(rank)))
    .join("");
}

/** The helper's line for a "HandHelper" packet; "" when there is nothing to say. */
export async function handHelperText(
  p: TPacket,
  seed: string,
  texts: LanguageTexts,
  hiLo: boolean,
  razz: boolean,
): Promise<string> {
  const high = await unmask(seed, packetText(p, "HSalt"), packetText(p, "HRank"));
  const low = await unmask(seed, packetText(p, "LSalt"), packetText(p, "LRank"));
  const sixPlus = packetText(p, "SixPlus") === "Yes";
  if (razz) return texts.get("HandHelper", "You have %1%").replace("%1%", describeLow(texts, low));
  const hi = describeHigh(texts, high, sixPlus);
  if (!hi) return "";
  if (!hiLo) return texts.get("HandHelper", "You have %1%").replace("%1%", hi);
  return texts.get("HandHelperHiLo", "Hi: %1%  Lo: %2%").replace("%1%", hi).replace("%2%", describeLow(texts, low));
}
