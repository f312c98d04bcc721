// The house accounts of both currencies: master, ring, rake, tournament and
// entry fee balances with the house total and what players hold. The
// administrator raises, lowers or sets one account to fund or correct the
// books (no player's money moves), and records the figures to the event log.

import { packetText, TPacket } from "../net/Packets";
import { askText } from "../ui/Dialog";
import { button, element } from "../ui/Dom";
import { TConsoleContext, View } from "./View";

const kAccounts: [string, string][] = [
  ["Master", "Master"],
  ["Ring", "Ring games"],
  ["Rake", "Rake"],
  ["Tourney", "Tournaments"],
  ["Fee", "Entry fees"],
];
const kTotals: [string, string][] = [
  ["House", "House total"],
  ["Players", "Player total"],
];

const kChanges: [string, string][] = [
  ["Inc", "Add"],
  ["Dec", "Remove"],
  ["Set", "Set"],
];

class CurrencyPanel {
  private readonly figures = new Map<string, HTMLElement>();

  constructor(
    parent: HTMLElement,
    readonly primary: "Yes" | "No",
    private readonly ctx: TConsoleContext,
  ) {
    const box = element("fieldset", "q7a-server__box q7a-house__box", parent);
    box.dataset.primary = primary;
    const title = primary === "Yes" ? "Primary currency" : "Secondary currency";
    element("legend", "", box).textContent = title;
    const table = element("table", "q7a-house__table", box);
    for (const [name, label] of kAccounts) this.addRow(table, name, label, title);
    for (const [name, label] of kTotals) this.addRow(table, name, label, title).classList.add("q7a-house__total");
    const tools = element("div", "q7a-house__tools", box);
    button("Refresh", "", () => this.send("UpdateBalances"), tools);
    button("Record to event log", "", () => this.send("LogBalances"), tools);
  }

  refresh(): void {
    this.send("UpdateBalances");
  }

  show(packet: TPacket): void {
    for (const [name, cell] of this.figures) cell.textContent = packetText(packet, name);
  }

  private addRow(table: HTMLTableElement, name: string, label: string, title: string): HTMLTableRowElement {
    const row = element("tr", "", table);
    row.dataset.account = name;
    element("th", "", row).textContent = label;
    const figure = element("td", "q7a-house__figure", row);
    this.figures.set(name, figure);
    const tools = element("td", "q7a-house__change", row);
    if (kTotals.some(([total]) => total === name)) return row;
    for (const [change, text] of kChanges) {
      const node = button(text, "", () => this.change(change, name, `${text}: ${label}`, title), tools);
      node.dataset.action = `${change}-${name}`.toLowerCase();
    }
    return row;
  }

  private change(change: string, name: string, what: string, title: string): void {
    const prompt = change === "Set" ? "New balance" : "Amount";
    askText(this.ctx.layer, `${what} (${title.toLowerCase()})`, prompt, (amount) => {
      if (amount.trim() !== "") this.send(`${change}${name}Balance`, amount.trim());
    });
  }

  private send(action: string, amount = ""): void {
    this.ctx.socket.send("HouseAction", { Action: action, Amount: amount, Primary: this.primary });
  }
}

export class HouseView extends View {
  private readonly panels: CurrencyPanel[];

  constructor(ctx: TConsoleContext, parent: HTMLElement) {
    super("house", "House", ctx, parent);
    const panes = element("div", "q7a-server q7a-house", this.root);
    this.panels = [new CurrencyPanel(panes, "Yes", ctx), new CurrencyPanel(panes, "No", ctx)];
    ctx.socket.on("HouseAction", (p) => {
      const primary = packetText(p, "Primary") === "No" ? "No" : "Yes";
      this.panels.find((panel) => panel.primary === primary)?.show(p);
    });
  }

  /** The figures move with every hand; they are fetched each time the page opens. */
  show(): void {
    super.show();
    for (const panel of this.panels) panel.refresh();
  }

  load(): void {}
}
