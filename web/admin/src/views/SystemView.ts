// The system settings: every setting this administrator may see with its
// current value (secrets masked), edited one at a time in a form built from
// what the server says about the setting (its kind and choices). Changes by
// other consoles or the API show at once.

import { PropertyForm } from "../form/PropertyForm";
import { Grid } from "../grid/Grid";
import { columnsFromArrays } from "../grid/GridModel";
import { packetArray, packetText, packetTexts, TPacket } from "../net/Packets";
import { TConsoleContext, Toolbar, View } from "./View";

export class SystemView extends View {
  private readonly grid: Grid;
  private readonly toolbar: Toolbar;
  private readonly help = new Map<string, string>();
  private form: PropertyForm | null = null;
  private formKey = "";

  constructor(ctx: TConsoleContext, parent: HTMLElement) {
    super("system", "Settings", ctx, parent);
    this.toolbar = new Toolbar(this.root, "Settings tools");
    this.toolbar.add("Edit", "one", () => this.request(this.grid.selection()[0]));
    this.grid = new Grid(this.root, {
      name: "system",
      label: "System settings",
      keyColumn: "Key",
      layer: ctx.layer,
      onActivate: (key) => this.request(key),
      onSelection: (keys) => this.toolbar.update(keys.length),
    });
    this.grid.setColumns(
      columnsFromArrays(
        ["Setting", "Value", "Key", "Live"],
        ["No", "No", "No", "No"],
        ["Yes", "Yes", "Yes", "Yes"],
        ["300", "380", "180", "60"],
      ),
    );
    this.toolbar.update(0);
    ctx.socket.on("SystemInit", (p) => this.onInit(p));
    ctx.socket.on("SystemEdit", (p) => this.onEditRequest(p));
    ctx.socket.on("SystemUpdate", (p) => this.onUpdate(p));
  }

  load(): void {
    this.ctx.socket.send("SystemInit");
  }

  focus(): void {
    this.grid.focus();
  }

  private onInit(packet: TPacket): void {
    const keys = packetTexts(packet, "Key");
    const values = packetTexts(packet, "Value");
    const descs = packetTexts(packet, "Desc");
    const live = packetTexts(packet, "LiveEdit");
    const help = packetTexts(packet, "Help");
    const rights = packetTexts(packet, "Rights");
    this.help.clear();
    const rows: string[][] = [];
    keys.forEach((key, i) => {
      if (rights[i] === "No") return;
      this.help.set(key, help[i] ?? "");
      rows.push([descs[i] ?? key, values[i] ?? "", key, live[i] ?? ""]);
    });
    this.grid.setRowArrays(rows);
  }

  private onUpdate(packet: TPacket): void {
    const key = packetText(packet, "Key");
    this.grid.merge(key, { Key: key, Value: packetText(packet, "Value") });
    if (this.form?.isWaiting && this.formKey === key) this.form.accepted();
  }

  private request(key: string): void {
    if (key) this.ctx.socket.send("SystemEditRequest", { Key: key });
  }

  private onEditRequest(packet: TPacket): void {
    const key = packetText(packet, "Key");
    const pick = packetArray(packet, "Pick");
    const type = packetText(packet, "Type");
    const memo =
      packetText(packet, "IsList") === "Yes" || packetText(packet, "CommaSep") === "Yes" || /memo/i.test(type);
    this.formKey = key;
    this.form = new PropertyForm(
      this.ctx.layer,
      [
        {
          key,
          label: packetText(packet, "Desc") || key,
          value: packetText(packet, "Value"),
          editable: true,
          type: pick.length > 0 ? "ptPick" : memo ? "ptMemo" : "ptStr",
          pick: pick.map((p) => String(p)),
          help: this.help.get(key) ?? "",
        },
      ],
      {
        title: `Setting ${key}`,
        sendAll: true,
        onSubmit: (_keys, values) => {
          this.ctx.socket.send("SystemEdit", { Key: key, Value: values[0] ?? "" });
          if (this.form) this.ctx.awaitVerdict(this.form);
        },
      },
    );
  }
}
