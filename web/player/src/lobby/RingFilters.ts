// The filters above the ring game list: game, betting form, stakes, table
// size and currency, each a drop-down whose first entry (its own caption)
// means "any". The stakes and sizes offered are those the list holds. The
// choice is kept in the browser for the next visit.

import { LanguageTexts } from "../LanguageTexts";
import { element } from "../ui/Dom";
import { TFamily, TGameKind } from "./GameCatalog";
import type { TRingGame } from "./RingGameList";
import { stakesText } from "./RingGameList";

const kStoreKey = "q7.ringFilters";

type TFilterName = "game" | "limit" | "stakes" | "seats" | "currency";

function gameChoice(kind: TGameKind): string {
  const families: Partial<Record<TFamily, string>> = {
    holdem: "holdem",
    holdem6: "holdem",
    omaha: kind.hiLo ? "omahahilo" : "omaha",
    omaha5: kind.hiLo ? "omahaxhilo" : "omahax",
    omaha6: kind.hiLo ? "omahaxhilo" : "omahax",
    stud: kind.hiLo ? "studhilo" : "stud",
    razz: "razz",
    mixed: "mixed",
  };
  return families[kind.family] ?? "other";
}

export class RingFilters {
  readonly element: HTMLElement;
  private readonly selects = new Map<TFilterName, HTMLSelectElement>();
  private values: Record<string, string> = {};

  constructor(
    texts: LanguageTexts,
    private readonly onChange: () => void,
  ) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.element = element("div", "q7-filters");
    this.element.setAttribute("role", "group");
    this.element.setAttribute("aria-label", t("FilterTitleRing", "Ring Game Filter"));
    try {
      this.values = JSON.parse(localStorage.getItem(kStoreKey) ?? "{}") as Record<string, string>;
    } catch {
      this.values = {};
    }
    this.add("game", t("FilterGame", "Game"), [
      ["holdem", t("FilterHoldem", "Hold'em")],
      ["omaha", t("FilterOmaha", "Omaha")],
      ["omahahilo", t("FilterOmahaHiLo", "Omaha Hi-Lo")],
      ["omahax", t("FilterOmahaX", "Omaha-5/6")],
      ["omahaxhilo", t("FilterOmahaXHiLo", "Omaha-5/6 Hi-Lo")],
      ["stud", t("FilterStud", "Stud")],
      ["studhilo", t("FilterStudHiLo", "Stud Hi-Lo")],
      ["razz", t("FilterRazz", "Razz")],
      ["mixed", t("FilterMixed", "Mixed")],
      ["other", t("FilterOther", "Other")],
    ]);
    this.add("limit", t("FilterLimit", "Limit"), [
      ["no", t("FilterNL", "No Limit")],
      ["pot", t("FilterPL", "Pot Limit")],
      ["fixed", t("FilterFixed", "Fixed Limit")],
      ["cap", t("FilterCL", "Cap Limit")],
    ]);
    this.add("stakes", t("FilterStakes", "Stakes"), []);
    this.add("seats", t("FilterSize", "Table size"), []);
    this.add("currency", t("FilterCurrency", "Currency"), [
      ["primary", t("FilterPrimary", "Primary")],
      ["secondary", t("FilterSecondary", "Secondary")],
    ]);
    const reset = element("button", "q7-button q7-button--quiet q7-filters__reset", this.element);
    reset.type = "button";
    reset.textContent = t("FilterReset", "Reset");
    reset.addEventListener("click", () => {
      this.values = {};
      for (const select of this.selects.values()) select.value = "";
      this.changed();
    });
  }

  /** The currency filter only shows on sites with a second currency. */
  showCurrency(on: boolean): void {
    const select = this.selects.get("currency");
    if (select) select.hidden = !on;
  }

  /** The stakes and table sizes that the list holds become choices. */
  offer(games: TRingGame[]): void {
    const stakes = [...new Set(games.map(stakesText))];
    const sorted = games.slice().sort((a, b) => a.stakesHi - b.stakesHi);
    const orderedStakes = [...new Set(sorted.map(stakesText))].filter((s) => stakes.includes(s));
    this.fill(
      "stakes",
      orderedStakes.map((s) => [s, s]),
    );
    const seats = [...new Set(games.map((g) => g.seats))].sort((a, b) => a - b);
    this.fill(
      "seats",
      seats.map((n) => [String(n), String(n)]),
    );
  }

  accepts(game: TRingGame, kind: TGameKind): boolean {
    const v = this.values;
    if (v.game && gameChoice(kind) !== v.game) return false;
    if (v.limit && kind.limit !== v.limit) return false;
    if (v.stakes && stakesText(game) !== v.stakes) return false;
    if (v.seats && String(game.seats) !== v.seats) return false;
    if (v.currency && (v.currency === "primary") !== game.primary) return false;
    return true;
  }

  private add(name: TFilterName, caption: string, choices: Array<[string, string]>): void {
    const select = element("select", "q7-input q7-filters__select", this.element);
    select.setAttribute("aria-label", caption);
    select.dataset.filter = name;
    select.addEventListener("change", () => {
      this.values[name] = select.value;
      this.changed();
    });
    this.selects.set(name, select);
    select.dataset.caption = caption;
    this.fill(name, choices);
  }

  private fill(name: TFilterName, choices: Array<[string, string]>): void {
    const select = this.selects.get(name);
    if (!select) return;
    select.textContent = "";
    const any = element("option", "", select);
    any.value = "";
    any.textContent = select.dataset.caption ?? "";
    for (const [value, text] of choices) {
      const option = element("option", "", select);
      option.value = value;
      option.textContent = text;
    }
    const wanted = this.values[name] ?? "";
    select.value = choices.some(([value]) => value === wanted) ? wanted : "";
  }

  private changed(): void {
    try {
      localStorage.setItem(kStoreKey, JSON.stringify(this.values));
    } catch {
      // Filters then last for this visit only.
    }
    this.onChange();
  }
}
