// The live lists of player connections and of admin consoles: one row per
// session, kept current by the update packets; messages to the selected and
// ending their sessions.

import { Grid } from "../grid/Grid";
import { columnsFromArrays, rowFromArray } from "../grid/GridModel";
import { numberedRows, packetArray, packetText, packetTexts, TPacket } from "../net/Packets";
import { askText, confirmAction } from "../ui/Dialog";
import { TConsoleContext, Toolbar, View } from "./View";

interface TSessionsKind {
  id: string;
  title: string;
  /** Command prefix: "Connections" or "AdminConnections". */
  prefix: string;
  players: boolean;
}

export class SessionsView extends View {
  private readonly grid: Grid;
  private readonly toolbar: Toolbar;

  constructor(
    private readonly kind: TSessionsKind,
    ctx: TConsoleContext,
    parent: HTMLElement,
  ) {
    super(kind.id, kind.title, ctx, parent);
    this.toolbar = new Toolbar(this.root, `${kind.title} tools`);
    this.toolbar.add("Message", "some", () => this.message());
    this.toolbar.add("Terminate", "some", () => this.terminate());
    if (kind.players) {
      this.toolbar.add("Search", "any", () =>
        askText(ctx.layer, "Search connections", "Player name", (player) => {
          if (player.trim() !== "") ctx.socket.send("ConnectionsSearch", { Player: player.trim() });
        }),
      );
      this.toolbar.add("Debug", "one", () =>
        ctx.socket.send("ConnectionsDebug", { Connection: this.grid.selection()[0] }),
      );
      this.toolbar.add("Blacklist", "some", () => {
        const ids = this.grid.selection();
        const what = ids.length === 1 ? "this session" : `${ids.length} sessions`;
        confirmAction(ctx.layer, "Blacklist", `Put the players and addresses of ${what} on the blacklist?`, () =>
          ctx.socket.send("BlacklistAction", { Action: "AddConnections", IDs: ids }),
        );
      });
      ctx.socket.on("ConnectionsDebug", (p) =>
        ctx.message([`Debug data of ${packetText(p, "ID")}:`, JSON.stringify(p.Info ?? "", null, 2)], "Debug"),
      );
    }
    this.grid = new Grid(this.root, {
      name: kind.id,
      label: kind.title,
      layer: ctx.layer,
      onSelection: (keys) => this.toolbar.update(keys.length),
    });
    this.toolbar.update(0);
    ctx.socket.on(`${kind.prefix}Init`, (p) => this.onInit(p));
    ctx.socket.on(`${kind.prefix}Update`, (p) => this.onUpdate(p));
  }

  load(): void {
    this.ctx.socket.send(`${this.kind.prefix}Init`);
  }

  focus(): void {
    this.grid.focus();
  }

  private onInit(packet: TPacket): void {
    const headers = packetTexts(packet, packet.Headers ? "Headers" : "Fields");
    const numbers = packetTexts(packet, "Numbers");
    this.grid.setColumns(columnsFromArrays(headers, numbers, [], []));
    this.grid.setRowArrays(numberedRows(packet));
  }

  private onUpdate(packet: TPacket): void {
    const id = packetText(packet, "ID");
    if (packetText(packet, "Action") === "Del") return this.grid.remove(id);
    const values = packetArray(packet, "Values").map((v) => String(v ?? ""));
    if (values.length === 0) return;
    // A row whose ID column cannot be read ("?") still keeps its own key.
    const row = rowFromArray(this.grid.columnList, values);
    const keyColumn = this.grid.columnList[0]?.name ?? "";
    this.grid.merge(id, { ...row, [keyColumn]: id });
  }

  private message(): void {
    const selected = this.grid.selection();
    askText(
      this.ctx.layer,
      "Send message",
      `Message to ${selected.length === 1 ? selected[0] : `${selected.length} sessions`}`,
      (text) => {
        if (text.trim() !== "")
          this.ctx.socket.send(`${this.kind.prefix}Message`, { Connections: selected, Message: text });
      },
      { multiline: true },
    );
  }

  private terminate(): void {
    const selected = this.grid.selection();
    confirmAction(
      this.ctx.layer,
      "Terminate",
      `End ${selected.length === 1 ? `session ${selected[0]}` : `${selected.length} sessions`}?`,
      () => this.ctx.socket.send(`${this.kind.prefix}Terminate`, { Connections: selected }),
    );
  }
}

export function connectionsView(ctx: TConsoleContext, parent: HTMLElement): SessionsView {
  return new SessionsView(
    { id: "connections", title: "Connections", prefix: "Connections", players: true },
    ctx,
    parent,
  );
}

export function adminConnectionsView(ctx: TConsoleContext, parent: HTMLElement): SessionsView {
  return new SessionsView(
    { id: "admins", title: "Admin Sessions", prefix: "AdminConnections", players: false },
    ctx,
    parent,
  );
}
