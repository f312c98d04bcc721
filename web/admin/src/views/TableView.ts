// The players of one chosen table: who is seated (ring: chips and net
// result; tournament: table, chips, rank and no-shows) and who is waiting.
// The server sends both lists whenever they change while this console has
// the table open; only one table is open at a time.

import { Grid } from "../grid/Grid";
import { columnsFromArrays } from "../grid/GridModel";
import { packetArray, packetText, TPacket } from "../net/Packets";
import { element } from "../ui/Dom";
import { TConsoleContext, Toolbar, View } from "./View";

function texts(packet: TPacket, name: string): string[] {
  return packetArray(packet, name).map((v) => (v === null || v === undefined ? "" : String(v)));
}

export class TableView extends View {
  type: "R" | "T" = "R";
  private table = "";
  private readonly heading: HTMLHeadingElement;
  private readonly toolbar: Toolbar;
  private readonly seated: Grid;
  private readonly waiting: Grid;

  constructor(
    ctx: TConsoleContext,
    parent: HTMLElement,
    private readonly onBack: () => void,
  ) {
    super("table", "Table", ctx, parent);
    this.heading = element("h2", "q7a-view__heading", this.root);
    this.toolbar = new Toolbar(this.root, "Table tools");
    this.toolbar.add("Back", "any", () => this.onBack());
    this.toolbar.add("Unseat", "any", () => this.unseat(), "Remove the selected seated player after the hand");
    this.toolbar.add("Unregister", "any", () => this.unregister(), "Take the selected waiting player off the list");
    this.toolbar.add("Remove no-shows", "any", () =>
      ctx.socket.send("TournamentsRemoveNoShows", { Table: this.table }),
    );
    const panes = element("div", "q7a-table-panes", this.root);
    const seatedPane = element("div", "q7a-table-pane", panes);
    element("h3", "", seatedPane).textContent = "Playing";
    this.seated = new Grid(seatedPane, { name: "seated", label: "Playing", keyColumn: "Player", layer: ctx.layer });
    const waitingPane = element("div", "q7a-table-pane", panes);
    element("h3", "", waitingPane).textContent = "Waiting";
    this.waiting = new Grid(waitingPane, { name: "waiting", label: "Waiting", keyColumn: "Player", layer: ctx.layer });
    this.waiting.setColumns(columnsFromArrays(["Player"], ["No"], [], ["200"]));
    const s = ctx.socket;
    s.on("RingGamesPlaying", (p) => this.onPlaying(p, "R"));
    s.on("TournamentsPlaying", (p) => this.onPlaying(p, "T"));
    s.on("RingGamesWaiting", (p) => this.onWaiting(p, "R"));
    s.on("TournamentsWaiting", (p) => this.onWaiting(p, "T"));
  }

  get openTable(): string {
    return this.table;
  }

  /** Opens `name` (closing the table open before). */
  open(type: "R" | "T", name: string): void {
    this.closeTable();
    this.type = type;
    this.table = name;
    this.heading.textContent = `${type === "R" ? "Ring game" : "Tournament"}: ${name}`;
    const tournament = type === "T";
    this.seated.setColumns(
      tournament
        ? columnsFromArrays(["Player", "Table", "Chips", "Rank", "NoShow"], ["No", "Yes", "Yes", "Yes", "No"], [], [])
        : columnsFromArrays(["Player", "Chips", "Net"], ["No", "Yes", "Yes"], [], []),
    );
    this.seated.setRowArrays([]);
    this.waiting.setRowArrays([]);
    this.toolbar.root.querySelector<HTMLElement>("[data-action=unseat]")!.hidden = tournament;
    this.toolbar.root.querySelector<HTMLElement>("[data-action=remove-no-shows]")!.hidden = !tournament;
    this.load();
  }

  load(): void {
    if (this.table) this.send("View", { Table: this.table, Action: "Open" });
  }

  /** Stops the server's updates for the open table. */
  closeTable(): void {
    if (this.table) this.send("View", { Table: this.table, Action: "Close" });
    this.table = "";
  }

  focus(): void {
    this.seated.focus();
  }

  private send(command: string, fields: Record<string, string | string[]>): void {
    this.ctx.socket.send(`${this.type === "R" ? "RingGames" : "Tournaments"}${command}`, fields);
  }

  private onPlaying(packet: TPacket, type: "R" | "T"): void {
    if (type !== this.type || packetText(packet, "Table") !== this.table) return;
    const players = texts(packet, "Players");
    const rows =
      type === "R"
        ? players.map((p, i) => [p, texts(packet, "Chips")[i] ?? "", texts(packet, "Nets")[i] ?? ""])
        : players.map((p, i) => [
            p,
            texts(packet, "Tables")[i] ?? "",
            texts(packet, "Chips")[i] ?? "",
            texts(packet, "Ranks")[i] ?? "",
            texts(packet, "NoShows")[i] ?? "",
          ]);
    this.seated.setRowArrays(rows);
  }

  private onWaiting(packet: TPacket, type: "R" | "T"): void {
    if (type !== this.type || packetText(packet, "Table") !== this.table) return;
    this.waiting.setRowArrays(texts(packet, "Players").map((p) => [p]));
  }

  private unseat(): void {
    for (const player of this.seated.selection()) this.send("Unseat", { Table: this.table, Player: player });
  }

  private unregister(): void {
    const players = this.waiting.selection();
    if (players.length === 0) return;
    if (this.type === "T") this.send("Unregister", { Table: this.table, Players: players });
    else for (const player of players) this.send("Unregister", { Table: this.table, Player: player });
  }
}
