// The game types by their index in the lobby lists (44 types in a fixed
// order): which family and which betting form each belongs to, for the
// lobby's filters and for the table's card layout.

export type TFamily = "holdem" | "holdem6" | "omaha" | "omaha5" | "omaha6" | "courchevel" | "stud" | "razz" | "mixed";
export type TLimit = "fixed" | "pot" | "no" | "cap" | "mixed";

const kLimits: TLimit[] = ["fixed", "pot", "no", "cap"];

export interface TGameKind {
  family: TFamily;
  limit: TLimit;
  hiLo: boolean;
}

export function gameKind(index: number): TGameKind {
  if (index === 42 || index === 43 || index < 0 || index > 43) return { family: "mixed", limit: "mixed", hiLo: false };
  if (index <= 3) return { family: "holdem", limit: kLimits[index], hiLo: false };
  if (index <= 6) return { family: "holdem6", limit: kLimits[index - 3], hiLo: false };
  if (index === 39) return { family: "razz", limit: "fixed", hiLo: false };
  if (index >= 40) return { family: "stud", limit: "fixed", hiLo: index === 41 };
  const block = Math.floor((index - 7) / 8);
  const within = (index - 7) % 8;
  const family: TFamily[] = ["omaha", "omaha5", "omaha6", "courchevel"];
  return { family: family[block], limit: kLimits[within % 4], hiLo: within >= 4 };
}

/** Hole cards a seat holds in the family named by the table's short game name. */
export function holeCardCount(shortType: string): number {
  switch (shortType) {
    case "omaha":
      return 4;
    case "omaha5":
      return 5;
    case "omaha6":
      return 6;
    case "stud":
    case "razz":
      return 7;
    default:
      return 2;
  }
}

export function isStudGame(shortType: string): boolean {
  return shortType === "stud" || shortType === "razz";
}
