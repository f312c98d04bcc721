// The filters above the ring game list: game, betting form, stakes, table
// size and currency. The stakes and sizes offered are those the list holds.

import { LanguageTexts } from "../LanguageTexts";
import { FilterBar } from "./FilterBar";
import { TGameKind } from "./GameCatalog";
import type { TRingGame } from "./RingGameList";
import { stakesText } from "./RingGameList";

export class RingFilters {
  readonly element: HTMLElement;
  private readonly bar: FilterBar;

  constructor(texts: LanguageTexts, onChange: () => void) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.bar = new FilterBar(texts, t("FilterTitleRing", "Ring Game Filter"), "q7.ringFilters", onChange);
    this.element = this.bar.element;
    this.bar.addGame();
    this.bar.add("limit", t("FilterLimit", "Limit"), [
      ["no", t("FilterNL", "No Limit")],
      ["pot", t("FilterPL", "Pot Limit")],
      ["fixed", t("FilterFixed", "Fixed Limit")],
      ["cap", t("FilterCL", "Cap Limit")],
    ]);
    this.bar.add("stakes", t("FilterStakes", "Stakes"), []);
    this.bar.add("seats", t("FilterSize", "Table size"), []);
    this.bar.addCurrency();
    this.bar.addReset();
  }

  showCurrency(on: boolean): void {
    this.bar.showCurrency(on);
  }

  /** The stakes and table sizes that the list holds become choices. */
  offer(games: TRingGame[]): void {
    const sorted = games.slice().sort((a, b) => a.stakesHi - b.stakesHi);
    const stakes = [...new Set(sorted.map(stakesText))];
    this.bar.fill(
      "stakes",
      stakes.map((s) => [s, s]),
    );
    this.bar.offerSeats(games.map((g) => g.seats));
  }

  accepts(game: TRingGame, kind: TGameKind): boolean {
    const bar = this.bar;
    if (!bar.acceptsKind(kind) || !bar.acceptsCurrency(game.primary)) return false;
    if (bar.value("stakes") && stakesText(game) !== bar.value("stakes")) return false;
    return bar.acceptsSeats(game.seats);
  }
}
