// A row of drop-down filters above a game list. Each drop-down's first entry
// is its own caption and means "any"; a Reset button clears them all. The
// choices are kept in the browser under a key of the list's own, so the
// next visit finds them again. The ring and tournament lists build theirs
// on it and decide what each choice accepts.

import { LanguageTexts } from "../LanguageTexts";
import { element } from "../ui/Dom";
import { TGameKind } from "./GameCatalog";

export type TChoices = Array<[string, string]>;

/** The game filter's value for a game: its family, split into hi and hi-lo. */
export function gameFamily(kind: TGameKind): string {
  if (kind.family === "holdem" || kind.family === "holdem6") return "holdem";
  if (kind.family === "omaha") return kind.hiLo ? "omahahilo" : "omaha";
  if (kind.family === "omaha5" || kind.family === "omaha6") return kind.hiLo ? "omahaxhilo" : "omahax";
  if (kind.family === "stud") return kind.hiLo ? "studhilo" : "stud";
  if (kind.family === "razz" || kind.family === "mixed") return kind.family;
  return "other";
}

export class FilterBar {
  readonly element: HTMLElement;
  readonly t: (key: string, fallback: string) => string;
  private readonly selects = new Map<string, HTMLSelectElement>();
  private values: Record<string, string> = {};

  constructor(
    texts: LanguageTexts,
    label: string,
    private readonly storeKey: string,
    private readonly onChange: () => void,
  ) {
    this.t = (key, fallback) => texts.get(key, fallback);
    this.element = element("div", "q7-filters");
    this.element.setAttribute("role", "group");
    this.element.setAttribute("aria-label", label);
    try {
      this.values = JSON.parse(localStorage.getItem(storeKey) ?? "{}") as Record<string, string>;
    } catch {
      this.values = {};
    }
  }

  /** The game filter, on the game families. */
  addGame(): void {
    const t = this.t;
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
  }

  /** The currency filter; it shows only on sites with a second currency. */
  addCurrency(): void {
    this.add("currency", this.t("FilterCurrency", "Currency"), [
      ["primary", this.t("FilterPrimary", "Primary")],
      ["secondary", this.t("FilterSecondary", "Secondary")],
    ]);
  }

  /** The Reset button, after the drop-downs. */
  addReset(): void {
    const reset = element("button", "q7-button q7-button--quiet q7-filters__reset", this.element);
    reset.type = "button";
    reset.textContent = this.t("FilterReset", "Reset");
    reset.addEventListener("click", () => {
      this.values = {};
      for (const select of this.selects.values()) select.value = "";
      this.changed();
    });
  }

  showCurrency(on: boolean): void {
    const select = this.selects.get("currency");
    if (select) select.hidden = !on;
  }

  /** The chosen value of a filter; "" for any. */
  value(name: string): string {
    return this.values[name] ?? "";
  }

  /** Whether a game passes the game filter and the betting-form filter. */
  acceptsKind(kind: TGameKind): boolean {
    if (this.value("game") && gameFamily(kind) !== this.value("game")) return false;
    return !this.value("limit") || kind.limit === this.value("limit");
  }

  /** The table sizes a list holds become the size filter's choices. */
  offerSeats(sizes: number[]): void {
    const seats = [...new Set(sizes)].sort((a, b) => a - b);
    this.fill(
      "seats",
      seats.map((n) => [String(n), String(n)]),
    );
  }

  /** Whether a table size passes the size filter. */
  acceptsSeats(seats: number): boolean {
    return !this.value("seats") || String(seats) === this.value("seats");
  }

  /** Whether a list's currency passes the currency filter. */
  acceptsCurrency(primary: boolean): boolean {
    return !this.value("currency") || (this.value("currency") === "primary") === primary;
  }

  add(name: string, caption: string, choices: TChoices): void {
    const select = element("select", "q7-input q7-filters__select", this.element);
    select.setAttribute("aria-label", caption);
    select.dataset.filter = name;
    select.dataset.caption = caption;
    select.addEventListener("change", () => {
      this.values[name] = select.value;
      this.changed();
    });
    this.selects.set(name, select);
    this.fill(name, choices);
  }

  /** Offers new choices; a kept choice that is no longer offered means "any". */
  fill(name: string, choices: TChoices): void {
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
      localStorage.setItem(this.storeKey, JSON.stringify(this.values));
    } catch {
      // Filters then last for this visit only.
    }
    this.onChange();
  }
}
