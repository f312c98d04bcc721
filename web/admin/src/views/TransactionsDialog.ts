// The balance changes of the accounts over a span of days, for one player
// or for all: date, player, currency, change, balance after it, source.

import { Grid } from "../grid/Grid";
import { columnsFromArrays } from "../grid/GridModel";
import { packetTexts, TPacket } from "../net/Packets";
import { Dialog } from "../ui/Dialog";
import { button, element } from "../ui/Dom";
import { TConsoleContext } from "./View";

/** A date as the server writes it: "YYYY-MM-DD". */
export function dayText(date: Date): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

const kColumns = ["Date", "Player", "Currency", "Change", "Balance", "Source"];

export class TransactionsDialog {
  private dialog: Dialog | null = null;
  private grid: Grid | null = null;

  constructor(private readonly ctx: TConsoleContext) {
    ctx.socket.on("AccountsTransactions", (p) => this.onList(p));
  }

  open(player: string): void {
    const dialog = new Dialog(this.ctx.layer, { title: "Transactions", className: "q7a-form q7a-transactions" });
    this.dialog = dialog;
    const bar = element("div", "q7a-toolbar", dialog.body);
    const box = (text: string, value: string, type = "text") => {
      const label = element("label", "q7a-field", bar);
      element("span", "q7a-field__label", label).textContent = text;
      const control = element("input", "q7a-input", label);
      control.type = type;
      control.value = value;
      return control;
    };
    const today = new Date();
    const from = box("From", dayText(new Date(today.getTime() - 7 * 86400000)), "date");
    const to = box("To", dayText(today), "date");
    const who = box("Player (empty: all)", player);
    const show = () =>
      this.ctx.socket.send("AccountsTransactions", {
        DateStart: from.value,
        DateEnd: to.value,
        Player: who.value.trim(),
      });
    button("Show", "q7a-button--primary", show, bar);
    this.grid = new Grid(dialog.body, {
      name: "transactions",
      label: "Transactions",
      keyColumn: "#",
      layer: this.ctx.layer,
    });
    this.grid.setColumns(
      columnsFromArrays(
        ["#", ...kColumns],
        ["Yes", "No", "No", "No", "Yes", "Yes", "No"],
        [],
        ["50", "140", "110", "80", "100", "100", "260"],
      ),
    );
    button("Close", "", () => dialog.close(), dialog.footer);
    dialog.focusFirst();
    show();
  }

  private onList(packet: TPacket): void {
    if (!this.dialog?.isOpen || !this.grid) return;
    const columns = kColumns.map((name) => packetTexts(packet, name));
    this.grid.setRowArrays(columns[0].map((_, i) => [String(i + 1), ...columns.map((c) => c[i] ?? "")]));
  }
}
