// The filters above a tournament list: game, betting form, format
// (freezeout, rebuy, re-entry, shootout), buy-in, table size, currency and
// whether running ones show. Each is a drop-down whose first entry (its own
// caption) means "any"; the buy-ins and sizes offered are those the list
// holds. The choice is kept in the browser, one set per tab.

import { LanguageTexts } from "../LanguageTexts";
import { element } from "../ui/Dom";
import { amountText } from "../util/Amount";
import { TGameKind } from "./GameCatalog";
import type { TTourney } from "./TourneyList";

type TFilterName = "game" | "limit" | "format" | "buyin" | "seats" | "currency" | "running";

function family(kind: TGameKind): string {
  if (kind.family === "holdem" || kind.family === "holdem6") return "holdem";
  if (kind.family === "omaha") return kind.hiLo ? "omahahilo" : "omaha";
  if (kind.family === "omaha5" || kind.family === "omaha6") return kind.hiLo ? "omahaxhilo" : "omahax";
  if (kind.family === "stud") return kind.hiLo ? "studhilo" : "stud";
  if (kind.family === "razz" || kind.family === "mixed") return kind.family;
  return "other";
}

function format(t: TTourney): string {
  if (t.shootout) return "shootout";
  if (t.rebuy) return "rebuy";
  if (t.reentry) return "reentry";
  return "freezeout";
}

export class TourneyFilters {
  readonly element: HTMLElement;
  private readonly selects = new Map<TFilterName, HTMLSelectElement>();
  private values: Record<string, string> = {};
  private readonly storeKey: string;

  constructor(
    texts: LanguageTexts,
    sng: boolean,
    private readonly onChange: () => void,
  ) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.storeKey = sng ? "q7.sngFilters" : "q7.tourneyFilters";
    this.element = element("div", "q7-filters");
    this.element.setAttribute("role", "group");
    this.element.setAttribute(
      "aria-label",
      sng ? t("FilterTitleSitnGo", "Sit & Go Filter") : t("FilterTitleTourney", "Tournament Filter"),
    );
    try {
      this.values = JSON.parse(localStorage.getItem(this.storeKey) ?? "{}") as Record<string, string>;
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
    ]);
    this.add("format", t("FilterFormat", "Format"), [
      ["freezeout", t("FilterFreezeout", "Freezeout")],
      ["rebuy", t("FilterRebuy", "Rebuy")],
      ["reentry", t("FilterReentry", "Re-entry")],
      ["shootout", t("FilterShootout", "Shootout")],
    ]);
    this.add("buyin", t("FilterBuyin", "Buy-in"), []);
    this.add("seats", t("FilterSize", "Table size"), []);
    this.add("currency", t("FilterCurrency", "Currency"), [
      ["primary", t("FilterPrimary", "Primary")],
      ["secondary", t("FilterSecondary", "Secondary")],
    ]);
    this.add("running", t("FilterRunning", "Running"), [
      ["yes", t("FilterRunning", "Running")],
      ["no", t("FilterStarts", "Starts")],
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

  /** The buy-ins and table sizes that the list holds become choices. */
  offer(list: TTourney[]): void {
    const buyins = [...new Set(list.map((t) => t.buyin + t.entryFee))].sort((a, b) => a - b);
    this.fill(
      "buyin",
      buyins.map((b) => [String(b), amountText(b)]),
    );
    const seats = [...new Set(list.map((t) => t.seats))].sort((a, b) => a - b);
    this.fill(
      "seats",
      seats.map((n) => [String(n), String(n)]),
    );
  }

  accepts(t: TTourney, kind: TGameKind): boolean {
    const v = this.values;
    if (v.game && family(kind) !== v.game) return false;
    if (v.limit && kind.limit !== v.limit) return false;
    if (v.format && format(t) !== v.format) return false;
    if (v.buyin && String(t.buyin + t.entryFee) !== v.buyin) return false;
    if (v.seats && String(t.seats) !== v.seats) return false;
    if (v.currency && (v.currency === "primary") !== t.primary) return false;
    if (v.running && (v.running === "yes") !== t.running) return false;
    return true;
  }

  private add(name: TFilterName, caption: string, choices: Array<[string, string]>): void {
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
      localStorage.setItem(this.storeKey, JSON.stringify(this.values));
    } catch {
      // Filters then last for this visit only.
    }
    this.onChange();
  }
}
