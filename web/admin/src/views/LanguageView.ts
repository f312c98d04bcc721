// The language texts: every text players see, with its default (English)
// text and the five custom columns, filtered by group, key or text. A text
// is edited in all columns at once; whole columns (or the selected texts)
// are copied, cleared, exported to and imported from a file on the server.
// Changes by other consoles show at once.

import { Grid } from "../grid/Grid";
import { columnsFromArrays, TGridRow } from "../grid/GridModel";
import { packetTexts, packetText, TPacket } from "../net/Packets";
import { confirmAction, Dialog } from "../ui/Dialog";
import { element, field } from "../ui/Dom";
import { fileDialog } from "./FileTools";
import { TConsoleContext, Toolbar, View } from "./View";

const kLanguages = ["Default", "Language 1", "Language 2", "Language 3", "Language 4", "Language 5"];

/** A drop-down of language columns from `first` on; its value is the column number. */
function columnChoice(
  parent: HTMLElement,
  label: string,
  name: string,
  first: number,
  enabled: boolean[],
): HTMLSelectElement {
  const select = element("select", "q7a-input", field(label, parent));
  select.name = name;
  for (let column = first; column < kLanguages.length; ++column) {
    const option = element("option", "", select);
    option.value = String(column);
    option.textContent = enabled[column] ? `${kLanguages[column]} (in use)` : kLanguages[column];
  }
  return select;
}

/** Whether a copy or deletion takes the selected texts or all of them. */
function scopeChoice(parent: HTMLElement, selected: number): HTMLSelectElement {
  const select = element("select", "q7a-input", field("Texts", parent));
  select.name = "scope";
  element("option", "", select).textContent = "All texts";
  select.options[0].value = "all";
  if (selected > 0) {
    const option = element("option", "", select);
    option.value = "selected";
    option.textContent = `The ${selected} selected`;
    select.value = "selected";
  }
  return select;
}

export class LanguageView extends View {
  private readonly grid: Grid;
  private readonly toolbar: Toolbar;
  private readonly inUse: HTMLParagraphElement;
  private enabled: boolean[] = kLanguages.map((_, i) => i === 0);

  constructor(ctx: TConsoleContext, parent: HTMLElement) {
    super("languages", "Languages", ctx, parent);
    this.toolbar = new Toolbar(this.root, "Language tools");
    this.toolbar.add("Edit", "one", () => this.edit(this.grid.selection()[0]));
    this.toolbar.add("Copy column", "any", () => this.copy(), "Copy one column's texts into another");
    this.toolbar.add("Clear column", "any", () => this.clearColumn(), "Empty a custom column's texts");
    this.toolbar.gap();
    this.toolbar.add("Export", "any", () => this.exportColumn(), "Write a column to a file on the server");
    this.toolbar.add("Import", "any", () => this.importColumn(), "Read a column from a file on the server");
    this.toolbar.add("Reload", "any", () => this.load());
    this.inUse = element("p", "q7a-languages__in-use", this.root);
    this.grid = new Grid(this.root, {
      name: "languages",
      label: "Language texts",
      keyColumn: "Key",
      layer: ctx.layer,
      onActivate: (key) => this.edit(key),
      onSelection: (keys) => this.toolbar.update(keys.length),
    });
    this.grid.setColumns(
      columnsFromArrays(
        ["Group", "Key", "Description", ...kLanguages],
        [],
        [],
        ["150", "170", "200", "260", "200", "200", "200", "200", "200"],
      ),
    );
    this.toolbar.update(0);
    ctx.socket.on("LanguageInit", (p) => this.onInit(p));
    ctx.socket.on("LanguageUpdate", (p) => this.onUpdate(p));
    ctx.socket.on("LanguageStatus", (p) => this.showInUse(packetTexts(p, "Enable")));
  }

  load(): void {
    this.ctx.socket.send("LanguageInit");
  }

  focus(): void {
    this.grid.focus();
  }

  private onInit(packet: TPacket): void {
    const keys = packetTexts(packet, "Key");
    const descs = packetTexts(packet, "Desc");
    const values = kLanguages.map((_, column) => packetTexts(packet, `Value${column}`));
    this.showInUse(packetTexts(packet, "Enable"));
    // Each group's caption entry (no key) names the group of the texts after it.
    let group = "";
    const rows: string[][] = [];
    keys.forEach((key, i) => {
      if (key === "") group = descs[i] ?? "";
      else rows.push([group, key, descs[i] ?? "", ...values.map((column) => column[i] ?? "")]);
    });
    this.grid.setRowArrays(rows);
  }

  private onUpdate(packet: TPacket): void {
    const column = kLanguages[Number(packetText(packet, "Language"))];
    if (!column) return;
    const values = packetTexts(packet, "Values");
    packetTexts(packet, "Keys").forEach((key, i) => this.grid.merge(key, { [column]: values[i] ?? "" }));
  }

  private showInUse(enable: string[]): void {
    this.enabled = kLanguages.map((_, i) => enable[i] === "Yes");
    const names = kLanguages.filter((_, i) => this.enabled[i]);
    this.inUse.textContent = `In use for players: ${names.join(", ") || "Default"}. Columns in use can be copied over, cleared or imported only while the game server is offline.`;
  }

  /** One text in all six columns; only changed columns are sent. */
  private edit(key: string): void {
    const row = this.grid.row(key);
    if (!row) return;
    const dialog = new Dialog(this.ctx.layer, { title: `Text ${key}`, className: "q7a-languages__editor" });
    element("p", "q7a-languages__desc", dialog.body).textContent = row.Description;
    const fields = element("div", "q7a-form__fields", dialog.body);
    const boxes = kLanguages.map((name) => {
      const caption = this.enabled[kLanguages.indexOf(name)] ? `${name} (in use)` : name;
      const box = element("textarea", "q7a-input q7a-input--memo", field(caption, fields));
      box.name = name === "Default" ? "Value0" : `Value${name.slice(-1)}`;
      box.value = row[name] ?? "";
      // "?" is what the server shows in a column this administrator may not read.
      box.readOnly = name !== "Default" && row[name] === "?";
      return box;
    });
    element("p", "q7a-server__note", dialog.body).textContent =
      "An empty custom text falls back to the default; %blank% shows nothing. The default column is not stored.";
    dialog.actions("Save", () => this.save(key, row, boxes));
    dialog.focusFirst();
  }

  private save(key: string, row: TGridRow, boxes: HTMLTextAreaElement[]): void {
    boxes.forEach((box, column) => {
      if (box.readOnly || box.value === (row[kLanguages[column]] ?? "")) return;
      this.ctx.socket.send("LanguageEdit", { Key: key, Value: box.value, Language: column });
    });
  }

  private keysFor(scope: HTMLSelectElement): string[] {
    return scope.value === "selected" ? this.grid.selection() : ["*"];
  }

  private copy(): void {
    const dialog = new Dialog(this.ctx.layer, { title: "Copy a language column" });
    const fields = element("div", "q7a-form__fields", dialog.body);
    const source = columnChoice(fields, "From", "source", 0, this.enabled);
    const destination = columnChoice(fields, "Into", "destination", 1, this.enabled);
    const scope = scopeChoice(fields, this.grid.selection().length);
    dialog.actions("Copy", () =>
      this.ctx.socket.send("LanguageCopy", {
        Source: source.value,
        Destination: destination.value,
        Keys: this.keysFor(scope),
      }),
    );
    dialog.focusFirst();
  }

  private clearColumn(): void {
    const dialog = new Dialog(this.ctx.layer, { title: "Clear a language column" });
    const fields = element("div", "q7a-form__fields", dialog.body);
    const column = columnChoice(fields, "Column", "language", 1, this.enabled);
    const scope = scopeChoice(fields, this.grid.selection().length);
    dialog.actions("Clear", () => {
      const keys = this.keysFor(scope);
      const what = keys[0] === "*" ? "every text" : `${keys.length} texts`;
      confirmAction(this.ctx.layer, "Clear", `Clear ${what} of ${kLanguages[Number(column.value)]}?`, () =>
        this.ctx.socket.send("LanguageDelete", { Language: column.value, Keys: keys }),
      );
    });
    dialog.focusFirst();
  }

  private exportColumn(): void {
    const dialog = fileDialog(this.ctx, "Export a language column", "Replace an existing file", (file, replace) =>
      this.ctx.socket.send("LanguageExport", { File: file, Overwrite: replace ? "Yes" : "No", Language: column.value }),
    );
    const column = columnChoice(element("div", "q7a-form__fields", dialog.body), "Column", "language", 0, this.enabled);
  }

  private importColumn(): void {
    const dialog = fileDialog(this.ctx, "Import a language column", "", (file) =>
      this.ctx.socket.send("LanguageImport", { File: file, Language: column.value }),
    );
    const column = columnChoice(element("div", "q7a-form__fields", dialog.body), "Into", "language", 1, this.enabled);
  }
}
