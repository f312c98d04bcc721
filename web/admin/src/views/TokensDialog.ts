// Permission and ticket tokens of accounts: find the accounts holding one
// (they become the selection), or add, remove or set tokens on the selected.

import { packetText, packetTexts, TPacket } from "../net/Packets";
import { Dialog } from "../ui/Dialog";
import { button, element } from "../ui/Dom";
import { TConsoleContext } from "./View";

interface TTokenKind {
  command: "AccountsPermission" | "AccountsTicket";
  param: "Permission" | "Ticket";
  label: string;
  actions: [string, string][];
}

const kKinds: TTokenKind[] = [
  {
    command: "AccountsPermission",
    param: "Permission",
    label: "Permission",
    actions: [
      ["Find", "Find the accounts holding it"],
      ["Add", "Add to the selected (several: separate with commas)"],
      ["Remove", "Remove from the selected"],
      ["Set", "Replace the selected accounts' permissions with"],
    ],
  },
  {
    command: "AccountsTicket",
    param: "Ticket",
    label: "Ticket",
    actions: [
      ["Find", "Find the accounts holding it"],
      ["Add", "Give the selected one"],
      ["RemoveOne", "Take one from the selected"],
      ["RemoveAll", "Take all of them from the selected"],
      ["Set", "Replace the selected accounts' tickets with"],
    ],
  },
];

export class TokensDialog {
  constructor(
    private readonly ctx: TConsoleContext,
    private readonly select: (accounts: string[]) => void,
  ) {
    for (const kind of kKinds) ctx.socket.on(kind.command, (p) => this.onFound(p, kind));
  }

  open(accounts: string[]): void {
    const dialog = new Dialog(this.ctx.layer, { title: "Permissions and tickets" });
    const fields = element("div", "q7a-form__fields", dialog.body);
    const field = (text: string, control: HTMLElement) => {
      const label = element("label", "q7a-field", fields);
      element("span", "q7a-field__label", label).textContent = text;
      label.appendChild(control);
    };
    const kind = element("select", "q7a-input", undefined);
    kKinds.forEach((k, i) => {
      const option = element("option", "", kind);
      option.value = String(i);
      option.textContent = k.label;
    });
    field("Token kind", kind);
    const action = element("select", "q7a-input", undefined);
    const fillActions = () => {
      action.textContent = "";
      for (const [value, text] of kKinds[Number(kind.value)].actions) {
        const option = element("option", "", action);
        option.value = value;
        option.textContent = text;
        option.disabled = value !== "Find" && accounts.length === 0;
      }
    };
    kind.addEventListener("change", fillActions);
    fillActions();
    field("Action", action);
    const token = element("input", "q7a-input", undefined);
    token.maxLength = 200;
    token.spellcheck = false;
    field("Token (up to 15 letters or digits)", token);
    element("p", "q7a-server__note", dialog.body).textContent =
      accounts.length > 0 ? `Selected accounts: ${accounts.length}` : "No account is selected: only Find is possible.";
    const apply = () => {
      const chosen = kKinds[Number(kind.value)];
      dialog.close();
      this.ctx.socket.send(chosen.command, {
        Action: action.value,
        [chosen.param]: token.value.trim(),
        Accounts: accounts,
      });
    };
    token.addEventListener("keydown", (event) => {
      // Handled here: the key must not go on to the button that gets the focus back.
      if (event.key === "Enter") {
        event.preventDefault();
        apply();
      }
    });
    button("Cancel", "", () => dialog.cancel(), dialog.footer);
    button("Apply", "q7a-button--primary", apply, dialog.footer);
    token.focus();
  }

  private onFound(packet: TPacket, kind: TTokenKind): void {
    if (packetText(packet, "Action") !== "Find") return;
    const accounts = packetTexts(packet, "Accounts");
    this.select(accounts);
    const token = packetText(packet, kind.param);
    this.ctx.message([
      `Accounts holding ${kind.label.toLowerCase()} ${token}: ${accounts.length}`,
      ...accounts.slice(0, 20),
    ]);
  }
}
