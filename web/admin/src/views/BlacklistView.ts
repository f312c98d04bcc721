// The blacklist: entries naming a player, an address pattern, a browser
// identifier or a mix, matched on all or any of them. Live while open.

import { Grid } from "../grid/Grid";
import { columnsFromArrays } from "../grid/GridModel";
import { packetText, packetTexts, TPacket } from "../net/Packets";
import { Dialog, confirmAction } from "../ui/Dialog";
import { button, element } from "../ui/Dom";
import { TConsoleContext, Toolbar, View } from "./View";

const kColumns = ["ID", "Date", "Player", "IP", "PC", "Match", "Note"];

class BlacklistView extends View {
  private readonly grid: Grid;
  private readonly toolbar: Toolbar;

  constructor(ctx: TConsoleContext, parent: HTMLElement) {
    super("blacklist", "Blacklist", ctx, parent);
    this.toolbar = new Toolbar(this.root, "Blacklist tools");
    this.toolbar.add("Add", "any", () => this.edit(""));
    this.toolbar.add("Edit", "one", () => this.edit(this.grid.selection()[0]));
    this.toolbar.add("Remove", "some", () => {
      const ids = this.grid.selection();
      confirmAction(
        ctx.layer,
        "Remove",
        `Remove ${ids.length === 1 ? "this entry" : `${ids.length} entries`} from the blacklist?`,
        () => ctx.socket.send("BlacklistAction", { Action: "Remove", BLIDs: ids }),
      );
    });
    this.grid = new Grid(this.root, {
      name: "blacklist",
      label: "Blacklist",
      keyColumn: "ID",
      layer: ctx.layer,
      onActivate: (key) => this.edit(key),
      onSelection: (keys) => this.toolbar.update(keys.length),
    });
    this.grid.setColumns(columnsFromArrays(kColumns, [], [], ["90", "130", "130", "130", "130", "70", "300"]));
    this.toolbar.update(0);
    ctx.socket.on("BlacklistInit", (p) => this.onInit(p));
    ctx.socket.on("BlacklistUpdate", (p) => this.onUpdate(p));
  }

  load(): void {
    this.ctx.socket.send("BlacklistInit");
  }

  focus(): void {
    this.grid.focus();
  }

  private onInit(packet: TPacket): void {
    const columns = kColumns.map((name) => packetTexts(packet, name));
    this.grid.setRowArrays(columns[0].map((_, i) => columns.map((column) => column[i] ?? "")));
  }

  private onUpdate(packet: TPacket): void {
    const id = packetText(packet, "ID");
    if (packetText(packet, "Action") === "Del") return this.grid.remove(id);
    const row: Record<string, string> = {};
    for (const name of kColumns) row[name] = packetText(packet, name);
    row.ID = id;
    this.grid.put(row);
  }

  private edit(id: string): void {
    const row = id ? this.grid.row(id) : undefined;
    const dialog = new Dialog(this.ctx.layer, { title: id ? `Blacklist entry ${id}` : "New blacklist entry" });
    const fields = element("div", "q7a-form__fields", dialog.body);
    const controls: Record<string, HTMLInputElement | HTMLSelectElement> = {};
    for (const name of ["Player", "IP", "PC", "Note"]) {
      const label = element("label", "q7a-field", fields);
      element("span", "q7a-field__label", label).textContent =
        name === "PC" ? "PC (browser identifier)" : name === "IP" ? "IP or pattern" : name;
      const box = element("input", "q7a-input", label);
      box.value = row?.[name] ?? "";
      controls[name] = box;
    }
    const label = element("label", "q7a-field", fields);
    element("span", "q7a-field__label", label).textContent = "Match";
    const match = element("select", "q7a-input", label);
    for (const value of ["Any", "All"]) element("option", "", match).textContent = value;
    match.value = row?.Match === "All" ? "All" : "Any";
    controls.Match = match;
    button("Cancel", "", () => dialog.cancel(), dialog.footer);
    button(
      "Save",
      "q7a-button--primary",
      () => {
        dialog.close();
        const fieldsOut: Record<string, string> = { Action: "Edit", BLID: id, Date: row?.Date ?? "" };
        for (const [name, control] of Object.entries(controls)) fieldsOut[name] = control.value.trim();
        this.ctx.socket.send("BlacklistAction", fieldsOut);
      },
      dialog.footer,
    );
    dialog.focusFirst();
  }
}

export function blacklistView(ctx: TConsoleContext, parent: HTMLElement): View {
  return new BlacklistView(ctx, parent);
}
