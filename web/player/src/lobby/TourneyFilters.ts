// The filters above a tournament list: game, betting form, format
// (freezeout, rebuy, re-entry, shootout), buy-in, table size, currency and
// whether running ones show. The buy-ins and sizes offered are those the
// list holds. The choice is kept one set per tab.

import { LanguageTexts } from "../LanguageTexts";
import { amountText } from "../util/Amount";
import { FilterBar } from "./FilterBar";
import { TGameKind } from "./GameCatalog";
import type { TTourney } from "./TourneyList";

function format(t: TTourney): string {
  if (t.shootout) return "shootout";
  if (t.rebuy) return "rebuy";
  if (t.reentry) return "reentry";
  return "freezeout";
}

export class TourneyFilters {
  readonly element: HTMLElement;
  private readonly bar: FilterBar;

  constructor(texts: LanguageTexts, sng: boolean, onChange: () => void) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    const label = sng ? t("FilterTitleSitnGo", "Sit & Go Filter") : t("FilterTitleTourney", "Tournament Filter");
    this.bar = new FilterBar(texts, label, sng ? "q7.sngFilters" : "q7.tourneyFilters", onChange);
    this.element = this.bar.element;
    this.bar.addGame();
    this.bar.add("limit", t("FilterLimit", "Limit"), [
      ["no", t("FilterNL", "No Limit")],
      ["pot", t("FilterPL", "Pot Limit")],
      ["fixed", t("FilterFixed", "Fixed Limit")],
    ]);
    this.bar.add("format", t("FilterFormat", "Format"), [
      ["freezeout", t("FilterFreezeout", "Freezeout")],
      ["rebuy", t("FilterRebuy", "Rebuy")],
      ["reentry", t("FilterReentry", "Re-entry")],
      ["shootout", t("FilterShootout", "Shootout")],
    ]);
    this.bar.add("buyin", t("FilterBuyin", "Buy-in"), []);
    this.bar.add("seats", t("FilterSize", "Table size"), []);
    this.bar.addCurrency();
    this.bar.add("running", t("FilterRunning", "Running"), [
      ["yes", t("FilterRunning", "Running")],
      ["no", t("FilterStarts", "Starts")],
    ]);
    this.bar.addReset();
  }

  showCurrency(on: boolean): void {
    this.bar.showCurrency(on);
  }

  /** The buy-ins and table sizes that the list holds become choices. */
  offer(list: TTourney[]): void {
    const buyins = [...new Set(list.map((t) => t.buyin + t.entryFee))].sort((a, b) => a - b);
    this.bar.fill(
      "buyin",
      buyins.map((b) => [String(b), amountText(b)]),
    );
    this.bar.offerSeats(list.map((t) => t.seats));
  }

  accepts(t: TTourney, kind: TGameKind): boolean {
    const bar = this.bar;
    if (!bar.acceptsKind(kind) || !bar.acceptsCurrency(t.primary)) return false;
    if (bar.value("format") && format(t) !== bar.value("format")) return false;
    if (bar.value("buyin") && String(t.buyin + t.entryFee) !== bar.value("buyin")) return false;
    if (!bar.acceptsSeats(t.seats)) return false;
    return !bar.value("running") || (bar.value("running") === "yes") === t.running;
  }
}
