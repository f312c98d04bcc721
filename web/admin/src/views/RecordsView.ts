// The three editable lists (accounts, ring games, tournaments): the grid
// with the administrator's own column layout, live row updates, and the edit
// form generated from the property list the server sends for Add, Clone and
// Edit. Each kind adds its own tools (balances, table actions).

import { PropertyForm, TFieldFiles } from "../form/PropertyForm";
import { propertiesFromPacket } from "../form/Properties";
import { Grid } from "../grid/Grid";
import { layoutFields } from "../grid/GridModel";
import { numberedRows, packetText, packetTexts, TPacket } from "../net/Packets";
import { confirmAction } from "../ui/Dialog";
import { scheduleFiles } from "./ScheduleFiles";
import { TConsoleContext, Toolbar, View } from "./View";

export interface TRecordsKind {
  id: string;
  title: string;
  /** Command prefix: "Accounts", "RingGames", "Tournaments". */
  prefix: string;
  /** The update packet's key member: "ID" or "GameID". */
  updateKey: string;
  /** The grid column holding the key. */
  keyColumn: string;
  /** Parameter names: the selection list and a single record. */
  listParam: string;
  oneParam: string;
  /** The property sent first and unchanged on an edit (the record's name). */
  nameKey: string;
  /** A singular noun for dialogs ("account"). */
  noun: string;
  /** Accounts get a password field of the console's own. */
  password?: string;
}

export class RecordsView extends View {
  readonly grid: Grid;
  readonly toolbar: Toolbar;
  private form: PropertyForm | null = null;
  // The blind schedule and payout structure files of the tournament editor.
  private readonly files: TFieldFiles;

  constructor(
    readonly kind: TRecordsKind,
    ctx: TConsoleContext,
    parent: HTMLElement,
  ) {
    super(kind.id, kind.title, ctx, parent);
    this.files = scheduleFiles(ctx);
    this.toolbar = new Toolbar(this.root, `${kind.title} tools`);
    this.toolbar.add("Add", "any", () => this.editRequest("Add"), "Add a new " + kind.noun);
    this.toolbar.add("Clone", "one", () => this.editRequest("Clone"), "A new " + kind.noun + " from the selected one");
    this.toolbar.add("Edit", "some", () => this.editRequest("Edit"), "Edit the selected (Enter)");
    this.toolbar.add("Delete", "some", () => this.remove(), "Delete the selected (Delete)");
    this.grid = new Grid(this.root, {
      name: kind.id,
      label: kind.title,
      keyColumn: kind.keyColumn,
      layer: ctx.layer,
      onActivate: () => this.editRequest("Edit"),
      onSelection: (keys) => this.toolbar.update(keys.length),
      onLayout: (columns) => ctx.socket.send(`${kind.prefix}Grid`, { Fields: layoutFields(columns) }),
    });
    this.grid.root.addEventListener("keydown", (event) => {
      if (event.key === "Delete" && this.grid.selection().length > 0) this.remove();
    });
    this.toolbar.update(0);
    const s = ctx.socket;
    s.on(`${kind.prefix}Init`, (p) => this.onInit(p));
    s.on(`${kind.prefix}Grid`, (p) => this.onColumns(p));
    s.on(`${kind.prefix}Update`, (p) => this.onUpdate(p));
    s.on(`${kind.prefix}EditRequest`, (p) => this.onEditRequest(p));
    s.on(`${kind.prefix}EditOk`, () => this.form?.accepted());
  }

  load(): void {
    this.ctx.socket.send(`${this.kind.prefix}Init`);
  }

  focus(): void {
    this.grid.focus();
  }

  selection(): string[] {
    return this.grid.selection();
  }

  private onColumns(packet: TPacket): void {
    this.grid.setColumnArrays(
      packetTexts(packet, "Fields"),
      packetTexts(packet, "Numbers"),
      packetTexts(packet, "Show"),
      packetTexts(packet, "Widths"),
    );
  }

  private onInit(packet: TPacket): void {
    this.onColumns(packet);
    this.grid.setRowArrays(numberedRows(packet));
    this.toolbar.update(this.grid.selection().length);
  }

  private onUpdate(packet: TPacket): void {
    const key = packetText(packet, this.kind.updateKey);
    const action = packetText(packet, "Action");
    if (action === "Pause") return this.grid.freeze(true);
    if (action === "Resume") return this.grid.freeze(false);
    if (action === "Del") return this.grid.remove(key);
    const values = packet.Values;
    if (values && typeof values === "object" && !Array.isArray(values)) {
      const row: Record<string, string> = {};
      for (const [name, value] of Object.entries(values as Record<string, unknown>)) row[name] = String(value ?? "");
      this.grid.merge(key, { ...row, [this.kind.keyColumn]: key });
    }
    this.toolbar.update(this.grid.selection().length);
  }

  private editRequest(action: "Add" | "Clone" | "Edit"): void {
    const selected = this.grid.selection();
    const fields: Record<string, string | string[]> = { Action: action };
    if (action === "Clone") fields[this.kind.oneParam] = selected[0] ?? "";
    if (action === "Edit") fields[this.kind.listParam] = selected;
    if (action !== "Add" && selected.length === 0) return;
    this.ctx.socket.send(`${this.kind.prefix}EditRequest`, fields);
  }

  private onEditRequest(packet: TPacket): void {
    const action = packetText(packet, "Action") || "Edit";
    const names = packetTexts(packet, this.kind.listParam);
    const properties = propertiesFromPacket(packet);
    const editing = action === "Edit";
    const many = editing && names.length > 1;
    const title = editing
      ? many
        ? `Edit ${names.length} ${this.kind.title.toLowerCase()}`
        : `Edit ${this.kind.noun} ${names[0] ?? ""}`
      : `${action === "Add" ? "New" : "Cloned"} ${this.kind.noun}`;
    this.form = new PropertyForm(this.ctx.layer, properties, {
      title,
      sendAll: !editing,
      alwaysSend: editing && !many ? [this.kind.nameKey] : [],
      submitText: editing ? "Save" : "Create",
      password: this.kind.password ? { key: this.kind.password, required: !editing } : undefined,
      files: this.files,
      onSubmit: (keys, values) => {
        const fields: Record<string, string | string[]> = { Action: action, Keys: keys, Values: values };
        if (editing) fields[this.kind.listParam] = names;
        this.ctx.socket.send(`${this.kind.prefix}Edit`, fields);
        if (this.form) this.ctx.awaitVerdict(this.form);
      },
    });
    // Several records at once: every field starts from the defaults, and
    // only what is changed is applied.
  }

  private remove(): void {
    const selected = this.grid.selection();
    if (selected.length === 0) return;
    const what =
      selected.length === 1
        ? `${this.kind.noun} ${selected[0]}`
        : `${selected.length} ${this.kind.title.toLowerCase()}`;
    confirmAction(this.ctx.layer, "Delete", `Delete ${what}? This cannot be undone.`, () =>
      this.ctx.socket.send(`${this.kind.prefix}Delete`, { [this.kind.listParam]: selected }),
    );
  }
}
