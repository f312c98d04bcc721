// The ring game list of the lobby: kept from "RingGameLobby" packets (a full
// list replaces everything, a partial one updates the games it names), shown
// as a table whose columns sort on a click and whose rows the filters thin
// out. Selecting a row asks the server for that table's players and waiting
// list; a double click (or Enter) opens the table.

import { LanguageTexts } from "../LanguageTexts";
import { packetArray, packetText, TPacket } from "../net/Packet";
import { element } from "../ui/Dom";
import { amountText } from "../util/Amount";
import { gameKind } from "./GameCatalog";
import { ListTable, listRow } from "./ListTable";
import { RingFilters } from "./RingFilters";

export interface TRingGame {
  id: string;
  game: string;
  gameIndex: number;
  primary: boolean;
  seats: number;
  stakesLo: number;
  stakesHi: number;
  ante: number;
  buyinMin: number;
  buyinMax: number;
  players: number;
  waiting: number;
  password: string;
}

type TColumn = {
  key: string;
  caption: string;
  fallback: string;
  value: (g: TRingGame) => string | number;
  text: (g: TRingGame) => string;
};

export function stakesText(g: TRingGame): string {
  const base = `${amountText(g.stakesLo)}/${amountText(g.stakesHi)}`;
  return g.ante > 0 ? `${base}/${amountText(g.ante)}` : base;
}

const kColumns: TColumn[] = [
  { key: "id", caption: "LobbyColumnRingID", fallback: "Table", value: (g) => g.id.toLowerCase(), text: (g) => g.id },
  {
    key: "game",
    caption: "LobbyColumnRingGame",
    fallback: "Game",
    value: (g) => g.game.toLowerCase(),
    text: (g) => g.game,
  },
  {
    key: "stakes",
    caption: "LobbyColumnRingStakes",
    fallback: "Stakes",
    value: (g) => g.stakesHi * 1e6 + g.stakesLo,
    text: stakesText,
  },
  {
    key: "buyin",
    caption: "LobbyColumnRingBuyIn",
    fallback: "Buy-In",
    value: (g) => g.buyinMax,
    text: (g) => `${amountText(g.buyinMin)} - ${amountText(g.buyinMax)}`,
  },
  {
    key: "seats",
    caption: "LobbyColumnRingSeats",
    fallback: "Seats",
    value: (g) => g.seats,
    text: (g) => String(g.seats),
  },
  {
    key: "players",
    caption: "LobbyColumnRingPlay",
    fallback: "Plrs",
    value: (g) => g.players,
    text: (g) => String(g.players),
  },
  {
    key: "waiting",
    caption: "LobbyColumnRingWait",
    fallback: "Wait",
    value: (g) => g.waiting,
    text: (g) => String(g.waiting),
  },
];

function readGames(packet: TPacket): TRingGame[] {
  const count = Number(packetText(packet, "Count")) || 0;
  const col = (name: string) => packetArray(packet, name);
  const [ids, games, indexes, primary, seats, lo, hi, ante, bmin, bmax, players, waiting, password] = [
    "ID",
    "Game",
    "GameIndex",
    "Primary",
    "Seats",
    "StakesLo",
    "StakesHi",
    "Ante",
    "BuyinMin",
    "BuyinMax",
    "Players",
    "Waiting",
    "Password",
  ].map(col);
  const list: TRingGame[] = [];
  for (let i = 0; i < count && i < ids.length; i++) {
    list.push({
      id: String(ids[i] ?? ""),
      game: String(games[i] ?? ""),
      gameIndex: Number(indexes[i] ?? -1),
      primary: String(primary[i] ?? "Yes") !== "No",
      seats: Number(seats[i]) || 0,
      stakesLo: Number(lo[i]) || 0,
      stakesHi: Number(hi[i]) || 0,
      ante: Number(ante[i]) || 0,
      buyinMin: Number(bmin[i]) || 0,
      buyinMax: Number(bmax[i]) || 0,
      players: Number(players[i]) || 0,
      waiting: Number(waiting[i]) || 0,
      password: String(password[i] ?? "No"),
    });
  }
  return list;
}

export class RingGameList {
  readonly element: HTMLElement;
  readonly filters: RingFilters;
  private readonly games = new Map<string, TRingGame>();
  private readonly table: ListTable<TRingGame>;
  private selected = "";

  constructor(
    private readonly texts: LanguageTexts,
    private readonly onSelect: (game: TRingGame) => void,
    private readonly onOpen: (game: TRingGame) => void,
  ) {
    const root = element("section", "q7-ring");
    root.setAttribute("aria-label", texts.get("LobbyCaptionRingGames", "Ring Games"));
    this.filters = new RingFilters(texts, () => this.render());
    root.appendChild(this.filters.element);
    this.table = new ListTable(root, texts, kColumns, "id", () => this.render());
    this.element = root;
    this.render();
  }

  /** A "RingGameLobby" packet: the whole list (Clear "Yes") or changed games. */
  apply(packet: TPacket): void {
    if (packetText(packet, "Clear") === "Yes") this.games.clear();
    for (const game of readGames(packet)) this.games.set(game.id, game);
    this.filters.offer([...this.games.values()]);
    this.render();
  }

  get(id: string): TRingGame | undefined {
    return this.games.get(id);
  }

  private render(): void {
    this.table.body.textContent = "";
    const rows = this.table.sorted(
      [...this.games.values()].filter((g) => this.filters.accepts(g, gameKind(g.gameIndex))),
    );
    for (const game of rows) this.table.body.appendChild(this.row(game));
    this.table.empty.hidden = rows.length > 0;
    this.table.empty.textContent = this.games.size
      ? this.texts.get("LobbyCaptionNoRingGame", "No ring game selected")
      : "No games yet";
  }

  private row(game: TRingGame): HTMLElement {
    const tr = listRow(
      this.table.body,
      game.id,
      game.id === this.selected,
      () => {
        this.selected = game.id;
        this.onSelect(game);
      },
      () => this.onOpen(game),
    );
    for (const column of kColumns) {
      const td = element("td", `q7-list__col--${column.key}`, tr);
      td.textContent = column.text(game);
      if (column.key === "id" && game.password !== "No") td.classList.add("q7-ring__locked");
    }
    if (game.players >= game.seats) tr.classList.add("q7-ring__full");
    return tr;
  }
}
