// The tournament lists of the lobby: one store kept from "TournamentLobby"
// packets (a full list replaces everything, a partial one updates the
// tournaments it names), shown twice, once for the sit & go tab and once for
// the tournament tab, each with its own filters and sort. Selecting a row
// asks the server for its players and waiting list; a double click opens
// its first table.

import { LanguageTexts } from "../LanguageTexts";
import { packetArray, packetText, TPacket } from "../net/Packet";
import { element } from "../ui/Dom";
import { amountText } from "../util/Amount";
import { gameKind } from "./GameCatalog";
import { ListTable, listRow } from "./ListTable";
import { TourneyFilters } from "./TourneyFilters";

export interface TTourney {
  id: string;
  sng: boolean;
  shootout: boolean;
  game: string;
  gameIndex: number;
  primary: boolean;
  buyin: number;
  entryFee: number;
  ticket: string;
  rebuy: string;
  reentry: string;
  seats: number;
  preReg: boolean;
  reg: number;
  max: number;
  starts: string;
  startsSort: string;
  startTime: string; // UTC "YYYY-MM-DD HH:MM", "No" when none
  startCode: boolean;
  running: boolean;
  tables: number;
  password: string;
}

const kFields = [
  "ID",
  "SnG",
  "Shootout",
  "Game",
  "GameIndex",
  "Primary",
  "Buyin",
  "EntryFee",
  "Ticket",
  "Rebuy",
  "Reentry",
  "TS",
  "PreReg",
  "Reg",
  "Max",
  "Starts",
  "StartsSort",
  "StartTime",
  "StartCode",
  "Running",
  "Tables",
  "Password",
];

function readTourneys(packet: TPacket): TTourney[] {
  const count = Number(packetText(packet, "Count")) || 0;
  const cols = Object.fromEntries(kFields.map((name) => [name, packetArray(packet, name)]));
  const text = (name: string, i: number) => String(cols[name][i] ?? "");
  const num = (name: string, i: number) => Number(cols[name][i]) || 0;
  const list: TTourney[] = [];
  for (let i = 0; i < count && i < cols.ID.length; i++) {
    list.push({
      id: text("ID", i),
      sng: text("SnG", i) === "Yes",
      shootout: text("Shootout", i) === "Yes",
      game: text("Game", i),
      gameIndex: Number(cols.GameIndex[i] ?? -1),
      primary: text("Primary", i) !== "No",
      buyin: num("Buyin", i),
      entryFee: num("EntryFee", i),
      ticket: text("Ticket", i),
      rebuy: text("Rebuy", i),
      reentry: text("Reentry", i),
      seats: num("TS", i),
      preReg: text("PreReg", i) === "Yes",
      reg: num("Reg", i),
      max: num("Max", i),
      starts: text("Starts", i),
      startsSort: text("StartsSort", i),
      startTime: text("StartTime", i),
      startCode: text("StartCode", i) === "Yes",
      running: text("Running", i) === "Yes",
      tables: num("Tables", i),
      password: text("Password", i) || "No",
    });
  }
  return list;
}

/** "100+10", with the rebuy, re-entry and ticket marks. */
export function buyInText(t: TTourney): string {
  return `${amountText(t.buyin)}+${amountText(t.entryFee)}${t.rebuy}${t.reentry}${t.ticket}`;
}

/** The local time of a UTC "YYYY-MM-DD HH:MM"; "" when it is not one. */
export function localStartTime(utc: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2})$/.exec(utc);
  if (!m) return "";
  const d = new Date(Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4], +m[5]));
  if (Number.isNaN(d.getTime())) return "";
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())} ${pad(d.getHours())}:${pad(d.getMinutes())}`;
}

/** The status column: a start time is shown in the browser's own time. */
export function startsText(t: TTourney, texts: LanguageTexts): string {
  if (t.starts !== "Time") return t.starts;
  return texts.get("StatusStartsTime", "@ %1%").replace("%1%", localStartTime(t.startTime));
}

/** Every tournament the server has listed, by name. */
export class TourneyStore {
  readonly items = new Map<string, TTourney>();
  private readonly listeners: Array<() => void> = [];

  apply(packet: TPacket): void {
    if (packetText(packet, "Clear") === "Yes") this.items.clear();
    for (const t of readTourneys(packet)) this.items.set(t.id, t);
    this.listeners.forEach((listener) => listener());
  }

  onChange(listener: () => void): void {
    this.listeners.push(listener);
  }
}

type TColumn = {
  key: string;
  caption: string;
  fallback: string;
  value: (t: TTourney) => string | number;
  text: (t: TTourney, texts: LanguageTexts) => string;
};

function columns(sng: boolean): TColumn[] {
  return [
    {
      key: "id",
      caption: sng ? "LobbyColumnSnGID" : "LobbyColumnTrnyID",
      fallback: sng ? "Sit & Go" : "Tournament",
      value: (t) => t.id.toLowerCase(),
      text: (t) => t.id,
    },
    {
      key: "game",
      caption: "LobbyColumnTrnyGame",
      fallback: "Game",
      value: (t) => t.game.toLowerCase(),
      text: (t) => t.game,
    },
    {
      key: "buyin",
      caption: "LobbyColumnTrnyBuyIn",
      fallback: "Buy-In",
      value: (t) => t.buyin + t.entryFee,
      text: (t) => buyInText(t),
    },
    { key: "ts", caption: "LobbyColumnTrnyTS", fallback: "Size", value: (t) => t.seats, text: (t) => String(t.seats) },
    {
      key: "reg",
      caption: "LobbyColumnTrnyReg",
      fallback: "Reg",
      value: (t) => t.reg,
      text: (t) => `${t.reg}/${t.max}`,
    },
    {
      key: "starts",
      caption: "LobbyColumnTrnyStarts",
      fallback: "Starts",
      value: (t) => (t.starts === "Time" ? `@ ${t.startTime}` : t.startsSort.toLowerCase()),
      text: (t, texts) => startsText(t, texts),
    },
  ];
}

export class TourneyList {
  readonly element: HTMLElement;
  readonly filters: TourneyFilters;
  private readonly table: ListTable<TTourney>;
  private readonly columns: TColumn[];
  private selected = "";

  constructor(
    private readonly texts: LanguageTexts,
    private readonly store: TourneyStore,
    private readonly sng: boolean,
    private readonly onSelect: (t: TTourney) => void,
    private readonly onOpen: (t: TTourney) => void,
  ) {
    this.columns = columns(sng);
    const root = element("section", `q7-tourneys q7-tourneys--${sng ? "sng" : "mtt"}`);
    root.setAttribute(
      "aria-label",
      sng ? texts.get("LobbyCaptionSitnGos", "Sit & Go's") : texts.get("LobbyCaptionTournaments", "Tournaments"),
    );
    this.filters = new TourneyFilters(texts, sng, () => this.render());
    root.appendChild(this.filters.element);
    this.table = new ListTable(root, texts, this.columns, "starts", () => this.render());
    this.element = root;
    store.onChange(() => this.render());
    this.render();
  }

  get(id: string): TTourney | undefined {
    const t = this.store.items.get(id);
    return t && t.sng === this.sng ? t : undefined;
  }

  private render(): void {
    this.filters.offer([...this.store.items.values()].filter((t) => t.sng === this.sng));
    this.table.body.textContent = "";
    const rows = this.table.sorted(
      [...this.store.items.values()].filter(
        (t) => t.sng === this.sng && this.filters.accepts(t, gameKind(t.gameIndex)),
      ),
    );
    for (const t of rows) this.table.body.appendChild(this.row(t));
    this.table.empty.hidden = rows.length > 0;
    this.table.empty.textContent = this.sng
      ? this.texts.get("LobbyCaptionNoSitnGo", "No sit & go selected")
      : this.texts.get("LobbyCaptionNoTournament", "No tournament selected");
  }

  private row(t: TTourney): HTMLElement {
    const tr = listRow(
      this.table.body,
      t.id,
      t.id === this.selected,
      () => {
        this.selected = t.id;
        this.onSelect(t);
      },
      () => this.onOpen(t),
    );
    for (const column of this.columns) {
      const td = element("td", `q7-list__col--${column.key}`, tr);
      td.textContent = column.text(t, this.texts);
      if (column.key === "id" && t.password !== "No") td.classList.add("q7-ring__locked");
    }
    if (t.running) tr.classList.add("q7-tourneys__running");
    if (t.reg >= t.max && !t.running) tr.classList.add("q7-ring__full");
    return tr;
  }
}
