// The tournament lobby beside the list: the selected tournament's name,
// buy-in, status and clock, and four views of it: its players (rank, chips,
// table), its waiting list, its information (structure, payouts, blinds) and
// its tables; with the buttons to register or unregister, to watch a table
// and to show the information.

import { LanguageTexts } from "../LanguageTexts";
import { packetArray, packetText, packetTexts, TPacket } from "../net/Packet";
import { button, element } from "../ui/Dom";
import { amountText } from "../util/Amount";
import { buyInText, startsText, TTourney } from "./TourneyList";

export interface TTourneyActions {
  register(t: TTourney): void;
  unregister(t: TTourney): void;
  observe(t: TTourney, table: number): void;
}

type TView = "players" | "waiting" | "info" | "tables";

export class TourneyDetails {
  readonly element: HTMLElement;
  private readonly title: HTMLElement;
  private readonly status: HTMLElement;
  private readonly views = new Map<TView, HTMLElement>();
  private readonly viewButtons = new Map<TView, HTMLButtonElement>();
  private readonly players: HTMLElement;
  private readonly waiting: HTMLElement;
  private readonly info: HTMLElement;
  private readonly tables: HTMLElement;
  private readonly buttons: HTMLElement;
  private tourney: TTourney | null = null;
  private waitingNames: string[] = [];
  private playerNames: string[] = [];
  private clock = "";

  constructor(
    private readonly texts: LanguageTexts,
    private readonly sng: boolean,
    private readonly actions: TTourneyActions,
    private readonly player: () => string,
    private readonly onView: (t: TTourney, view: TView) => void,
  ) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.element = element("section", `q7-details q7-tdetails q7-tdetails--${sng ? "sng" : "mtt"}`);
    this.element.setAttribute("aria-live", "polite");
    this.title = element("h2", "q7-details__title", this.element);
    this.status = element("div", "q7-tdetails__status", this.element);
    const switcher = element("div", "q7-tdetails__views", this.element);
    switcher.setAttribute("role", "tablist");
    const captions: Array<[TView, string]> = [
      ["players", t("LobbyButtonTrnyPlayers", "Players")],
      ["waiting", t("LobbyColumnTrnyWaiting", "Waiting List")],
      ["info", t("LobbyButtonTrnyInfo", "Info")],
      ["tables", t("LobbyColumnTrnyTable", "Table")],
    ];
    for (const [view, caption] of captions) {
      const tab = button(caption, "q7-button--quiet", () => this.showView(view), switcher);
      tab.setAttribute("role", "tab");
      tab.dataset.view = view;
      this.viewButtons.set(view, tab);
      const area = element("div", `q7-tdetails__view q7-tdetails__view--${view}`, this.element);
      this.views.set(view, area);
    }
    const table = element("table", "q7-list q7-tdetails__players", this.views.get("players"));
    const head = element("tr", "", element("thead", "", table));
    for (const [key, fallback] of [
      ["LobbyColumnTrnyRank", "Rank"],
      ["LobbyColumnTrnyPlayer", "Player"],
      ["LobbyColumnTrnyChips", "Chips"],
      ["LobbyColumnTrnyTable", "Table"],
    ])
      element("th", "", head).textContent = t(key, fallback);
    this.players = element("tbody", "", table);
    this.waiting = element("ol", "q7-details__list q7-details__waiting", this.views.get("waiting"));
    this.info = element("pre", "q7-info__lines q7-tdetails__info", this.views.get("info"));
    this.tables = element("ul", "q7-details__list q7-tdetails__tables", this.views.get("tables"));
    this.buttons = element("div", "q7-details__buttons", this.element);
    this.showView("players");
    this.show(null);
  }

  get selected(): TTourney | null {
    return this.tourney;
  }

  show(t: TTourney | null): void {
    const changed = t?.id !== this.tourney?.id;
    this.tourney = t;
    if (changed) {
      this.players.textContent = "";
      this.waiting.textContent = "";
      this.info.textContent = "";
      this.tables.textContent = "";
      this.waitingNames = [];
      this.playerNames = [];
      this.clock = "";
    }
    this.title.textContent = t
      ? `${t.id} \u00b7 ${t.game} \u00b7 ${buyInText(t)}`
      : this.sng
        ? this.texts.get("LobbyCaptionNoSitnGo", "No sit & go selected")
        : this.texts.get("LobbyCaptionNoTournament", "No tournament selected");
    this.renderStatus();
    this.renderButtons();
  }

  /** "PlayerInfo" of the selected tournament. */
  onPlayers(packet: TPacket): void {
    if (!this.tourney || packetText(packet, "Table") !== this.tourney.id) return;
    this.clock = packetText(packet, "Time");
    this.playerNames = packetTexts(packet, "Player");
    const tables = packetArray(packet, "TNum");
    const chips = packetArray(packet, "Chips");
    const ranks = packetArray(packet, "Rank");
    this.players.textContent = "";
    this.playerNames.forEach((name, i) => {
      const tr = element("tr", "q7-list__row", this.players);
      const out = typeof chips[i] === "string";
      if (out) tr.classList.add("q7-tdetails__out");
      if (name.toLowerCase() === this.player().toLowerCase()) tr.classList.add("q7-tdetails__me");
      element("td", "", tr).textContent = String(ranks[i] ?? "");
      element("td", "q7-details__name", tr).textContent = name;
      element("td", "q7-details__chips", tr).textContent = out ? this.outText(String(chips[i])) : amountText(chips[i]);
      element("td", "", tr).textContent = out ? "" : String(tables[i] ?? "");
    });
    this.renderStatus();
    this.renderButtons();
  }

  /** "Waiting" of the selected tournament. */
  onWaiting(packet: TPacket): void {
    if (!this.tourney || packetText(packet, "Table") !== this.tourney.id) return;
    this.waitingNames = packetTexts(packet, "Wait");
    this.waiting.textContent = "";
    for (const name of this.waitingNames) element("li", "", this.waiting).textContent = name;
    this.renderButtons();
  }

  /** "TableInfo" of the selected tournament (its first table's name). */
  onInfo(table: string, lines: string[], description: string): boolean {
    if (!this.tourney || table !== `${this.tourney.id} - Table 1`) return false;
    this.info.textContent = (description ? `${description}\n\n` : "") + lines.join("\n");
    return true;
  }

  /** "TableSelect": the players at each table. */
  onTables(packet: TPacket): void {
    const t = this.tourney;
    if (!t || packetText(packet, "Name") !== t.id) return;
    this.tables.textContent = "";
    packetArray(packet, "Players").forEach((count, i) => {
      const li = element("li", "q7-tdetails__table", this.tables);
      const caption = `${this.texts.get("LobbyColumnTrnyTable", "Table")} ${i + 1}`;
      element("span", "q7-details__name", li).textContent = caption;
      element("span", "q7-details__chips", li).textContent = String(count);
      button(
        this.texts.get("LobbyButtonTrnyObserve", "Observe"),
        "q7-button--quiet",
        () => this.actions.observe(t, i + 1),
        li,
      ).dataset.action = "observe-table";
    });
  }

  /** Whether the player stands on the waiting list or plays. */
  registered(): boolean {
    const me = this.player().toLowerCase();
    if (!me) return false;
    return this.waitingNames.some((n) => n.replace(/ \*$/, "").toLowerCase() === me);
  }

  renderButtons(): void {
    const t = (key: string, fallback: string) => this.texts.get(key, fallback);
    this.buttons.textContent = "";
    const tourney = this.tourney;
    if (!tourney) return;
    const add = (text: string, action: string, run: () => void, extra = "") => {
      button(text, extra, run, this.buttons).dataset.action = action;
    };
    if (this.registered()) {
      add(t("LobbyButtonTrnyUnregister", "Unregister"), "unregister", () => this.actions.unregister(tourney));
    } else if (!this.playing()) {
      const late = tourney.running;
      add(
        late ? t("LobbyButtonTrnyRegLate", "Late Register") : t("LobbyButtonTrnyRegister", "Register"),
        "register",
        () => this.actions.register(tourney),
        "q7-button--default",
      );
    }
    if (tourney.tables > 0)
      add(t("LobbyButtonTrnyObserve", "Observe"), "observe", () => this.actions.observe(tourney, 1));
    add(t("LobbyButtonTrnyInfo", "Info"), "info", () => this.showView("info"), "q7-button--quiet");
  }

  private playing(): boolean {
    const me = this.player().toLowerCase();
    const rows = [...this.players.querySelectorAll("tr")];
    return rows.some(
      (row, i) => this.playerNames[i]?.toLowerCase() === me && !row.classList.contains("q7-tdetails__out") && me !== "",
    );
  }

  private outText(chips: string): string {
    return chips === "Removed" ? "\u2014" : chips === "Finished" ? "\u2713" : chips;
  }

  private renderStatus(): void {
    const t = this.tourney;
    if (!t) {
      this.status.textContent = "";
      return;
    }
    this.status.textContent = [startsText(t, this.texts), `${t.reg}/${t.max}`].join(" \u00b7 ");
    if (!this.clock) return;
    this.status.append(" \u00b7 ");
    element("span", "q7-clock", this.status).textContent = this.clock;
  }

  private showView(view: TView): void {
    for (const [name, area] of this.views) area.hidden = name !== view;
    for (const [name, tab] of this.viewButtons) tab.setAttribute("aria-selected", String(name === view));
    if (this.tourney) this.onView(this.tourney, view);
  }
}
