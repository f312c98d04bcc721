// E-mail lists: named lists of addresses kept on the server, and mail to a
// list (one message to all, or one per address).

import { Grid } from "../grid/Grid";
import { columnsFromArrays } from "../grid/GridModel";
import { packetText, packetTexts, TPacket } from "../net/Packets";
import { Dialog, askText, confirmAction } from "../ui/Dialog";
import { button, element } from "../ui/Dom";
import { TConsoleContext, Toolbar, View } from "./View";

/** Addresses typed one per line, or separated by commas or semicolons. */
export function parseAddresses(text: string): string[] {
  return text
    .split(/[\n\r,;]+/)
    .map((a) => a.trim())
    .filter((a) => a !== "");
}

export class EmailListsView extends View {
  private readonly grid: Grid;
  private readonly toolbar: Toolbar;
  private readonly lists = new Map<string, string[]>();

  constructor(ctx: TConsoleContext, parent: HTMLElement) {
    super("email", "E-mail Lists", ctx, parent);
    this.toolbar = new Toolbar(this.root, "E-mail list tools");
    this.toolbar.add("New list", "any", () =>
      askText(ctx.layer, "New e-mail list", "List name", (name) => {
        if (name.trim() !== "") this.editAddresses(name.trim(), true);
      }),
    );
    this.toolbar.add("Edit", "one", () => this.editAddresses(this.grid.selection()[0], false));
    this.toolbar.add("Delete", "one", () => {
      const name = this.grid.selection()[0];
      confirmAction(ctx.layer, "Delete", `Delete the e-mail list ${name}?`, () =>
        ctx.socket.send("EMailListsAction", { Action: "Del", Name: name, List: [] }),
      );
    });
    this.toolbar.add("Send mail", "any", () => this.compose());
    this.grid = new Grid(this.root, {
      name: "email",
      label: "E-mail lists",
      keyColumn: "Name",
      layer: ctx.layer,
      onActivate: (key) => this.editAddresses(key, false),
      onSelection: (keys) => this.toolbar.update(keys.length),
    });
    this.grid.setColumns(
      columnsFromArrays(["Name", "Addresses", "First addresses"], ["No", "Yes", "No"], [], ["200", "100", "500"]),
    );
    this.toolbar.update(0);
    ctx.socket.on("EMailListsInit", (p) => this.onInit(p));
    ctx.socket.on("EMailListsUpdate", (p) => this.onUpdate(p));
  }

  load(): void {
    this.ctx.socket.send("EMailListsInit");
  }

  focus(): void {
    this.grid.focus();
  }

  private row(name: string, list: string[]): string[] {
    return [name, String(list.length), list.slice(0, 5).join(", ") + (list.length > 5 ? ", \u2026" : "")];
  }

  private onInit(packet: TPacket): void {
    this.lists.clear();
    packetTexts(packet, "Names").forEach((name, i) => this.lists.set(name, packetTexts(packet, `List${i}`)));
    this.grid.setRowArrays([...this.lists].map(([name, list]) => this.row(name, list)));
  }

  private onUpdate(packet: TPacket): void {
    const name = packetText(packet, "Name");
    if (packetText(packet, "Action") === "Del") {
      this.lists.delete(name);
      return this.grid.remove(name);
    }
    const list = packetTexts(packet, "List");
    this.lists.set(name, list);
    const [n, count, first] = this.row(name, list);
    this.grid.put({ Name: n, Addresses: count, "First addresses": first });
  }

  private editAddresses(name: string, create: boolean): void {
    const dialog = new Dialog(this.ctx.layer, { title: create ? `New list ${name}` : `E-mail list ${name}` });
    const label = element("label", "q7a-field", dialog.body);
    element("span", "q7a-field__label", label).textContent = "Addresses, one per line";
    const area = element("textarea", "q7a-input q7a-input--memo q7a-input--tall", label);
    area.value = (this.lists.get(name) ?? []).join("\n");
    button("Cancel", "", () => dialog.cancel(), dialog.footer);
    button(
      "Save",
      "q7a-button--primary",
      () => {
        dialog.close();
        this.ctx.socket.send("EMailListsAction", {
          Action: create ? "Add" : "Ref",
          Name: name,
          List: parseAddresses(area.value),
        });
      },
      dialog.footer,
    );
    dialog.focusFirst();
  }

  private compose(): void {
    const selected = this.grid.selection();
    const to = selected.flatMap((name) => this.lists.get(name) ?? []);
    const dialog = new Dialog(this.ctx.layer, { title: "Send mail", className: "q7a-form" });
    const fields = element("div", "q7a-form__fields", dialog.body);
    const box = (text: string, value = "", multiline = false) => {
      const label = element("label", "q7a-field", fields);
      element("span", "q7a-field__label", label).textContent = text;
      const control = multiline
        ? element("textarea", "q7a-input q7a-input--memo q7a-input--tall", label)
        : element("input", "q7a-input", label);
      control.value = value;
      return control;
    };
    const toBox = box("To", to.join(", "));
    const cc = box("Cc");
    const bcc = box("Bcc");
    const subject = box("Subject");
    const body = box("Message", "", true);
    const label = element("label", "q7a-field q7a-field--check", fields);
    const separate = element("input", "", label);
    separate.type = "checkbox";
    separate.checked = true;
    element("span", "", label).textContent = "One message per address (the recipients do not see each other)";
    button("Cancel", "", () => dialog.cancel(), dialog.footer);
    button(
      "Send",
      "q7a-button--primary",
      () => {
        dialog.close();
        this.ctx.socket.send("EMailListsSend", {
          Separate: separate.checked ? "Yes" : "No",
          To: toBox.value,
          CC: cc.value,
          BCC: bcc.value,
          Subject: subject.value,
          Body: body.value,
        });
      },
      dialog.footer,
    );
    dialog.focusFirst();
  }
}
