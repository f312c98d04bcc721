// The three editable lists with their own tools: account balances, and the
// table actions and players view of ring games and tournaments.

import { Dialog, askText, confirmAction } from "../ui/Dialog";
import { button, element } from "../ui/Dom";
import { RecordsView } from "./RecordsView";
import { TokensDialog } from "./TokensDialog";
import { TransactionsDialog } from "./TransactionsDialog";
import { packetTexts } from "../net/Packets";
import { addFileTools, fileDialog } from "./FileTools";
import { TConsoleContext } from "./View";

export function accountsView(ctx: TConsoleContext, parent: HTMLElement): RecordsView {
  const view = new RecordsView(
    {
      id: "accounts",
      title: "Accounts",
      prefix: "Accounts",
      updateKey: "ID",
      keyColumn: "Player",
      listParam: "Accounts",
      oneParam: "Account",
      nameKey: "Player",
      noun: "account",
      password: "Password",
    },
    ctx,
    parent,
  );
  view.toolbar.gap();
  view.toolbar.add(
    "Balance",
    "some",
    () => balanceDialog(ctx, view.selection()),
    "Change the balances of the selected",
  );
  view.toolbar.add(
    "Total",
    "some",
    () => ctx.socket.send("AccountsCalcTotal", { Accounts: view.selection() }),
    "Sum the balances of the selected",
  );
  view.toolbar.add(
    "Blacklist",
    "some",
    () => {
      const accounts = view.selection();
      const who = accounts.length === 1 ? accounts[0] : `${accounts.length} players`;
      confirmAction(ctx.layer, "Blacklist", `Put ${who} on the blacklist?`, () =>
        ctx.socket.send("BlacklistAction", { Action: "AddAccounts", Accounts: accounts }),
      );
    },
    "Put the selected players on the blacklist",
  );
  // Register the selected players in a tournament chosen from the server's list.
  let registering: string[] = [];
  view.toolbar.add(
    "Register",
    "some",
    () => {
      registering = view.selection();
      ctx.socket.send("TournamentsPick");
    },
    "Register the selected players in a tournament",
  );
  ctx.socket.on("TournamentsPick", (p) => {
    if (registering.length > 0) registerDialog(ctx, packetTexts(p, "Tournaments"), registering);
    registering = [];
  });
  const tokens = new TokensDialog(ctx, (accounts) => view.grid.select(accounts));
  view.toolbar.add("Tokens", "any", () => tokens.open(view.selection()), "Permission and ticket tokens");
  view.toolbar.gap();
  addFileTools(view, ctx);
  view.toolbar.add(
    "Export notes",
    "some",
    () => {
      const accounts = view.selection();
      fileDialog(ctx, "Export the notes they wrote", "Replace an existing file", (file, replace) =>
        ctx.socket.send("AccountsExportNotes", { File: file, Overwrite: replace ? "Yes" : "No", Accounts: accounts }),
      );
    },
    "Write the notes the selected players wrote to a file on the server",
  );
  view.toolbar.add(
    "Import notes",
    "any",
    () =>
      fileDialog(ctx, "Import notes", "Replace the notes these players wrote", (file, replace) =>
        ctx.socket.send("AccountsImportNotes", { File: file, Replace: replace ? "Yes" : "No" }),
      ),
    "Read a notes file on the server written by Export notes",
  );
  const transactions = new TransactionsDialog(ctx);
  view.toolbar.add(
    "Transactions",
    "any",
    () => transactions.open(view.selection()[0] ?? ""),
    "Balance changes over a span of days",
  );
  return view;
}

function registerDialog(ctx: TConsoleContext, tournaments: string[], accounts: string[]): void {
  if (tournaments.length === 0) return ctx.message(["There is no tournament to register in"]);
  const who = accounts.length === 1 ? accounts[0] : `${accounts.length} players`;
  const dialog = new Dialog(ctx.layer, { title: `Register ${who}` });
  const label = element("label", "q7a-field", dialog.body);
  element("span", "q7a-field__label", label).textContent = "Tournament";
  const pick = element("select", "q7a-input", label);
  for (const name of tournaments) element("option", "", pick).textContent = name;
  button("Cancel", "", () => dialog.cancel(), dialog.footer);
  button(
    "Register",
    "q7a-button--primary",
    () => {
      dialog.close();
      ctx.socket.send("TournamentsRegister", { Tournament: pick.value, Accounts: accounts });
    },
    dialog.footer,
  );
  pick.focus();
}

const kBalanceActions: [string, string][] = [
  ["Inc", "Add to the balance"],
  ["DecAllow", "Take away (may go below zero)"],
  ["DecZero", "Take away (stop at zero)"],
  ["DecSkip", "Take away (skip accounts that hold less)"],
  ["Set", "Set the balance to"],
];

function balanceDialog(ctx: TConsoleContext, accounts: string[]): void {
  const dialog = new Dialog(ctx.layer, {
    title: accounts.length === 1 ? `Balance of ${accounts[0]}` : `Balance of ${accounts.length} accounts`,
  });
  const fields = element("div", "q7a-form__fields", dialog.body);
  const field = (text: string, control: HTMLElement) => {
    const wrap = element("label", "q7a-field", fields);
    element("span", "q7a-field__label", wrap).textContent = text;
    wrap.appendChild(control);
  };
  const action = document.createElement("select");
  action.className = "q7a-input";
  for (const [value, text] of kBalanceActions) {
    const option = element("option", "", action);
    option.value = value;
    option.textContent = text;
  }
  field("Change", action);
  const currency = document.createElement("select");
  currency.className = "q7a-input";
  for (const [value, text] of [
    ["Yes", "Primary"],
    ["No", "Secondary"],
  ]) {
    const option = element("option", "", currency);
    option.value = value;
    option.textContent = text;
  }
  field("Currency", currency);
  const amount = element("input", "q7a-input", dialog.body);
  amount.inputMode = "decimal";
  field("Amount", amount);
  const send = () => {
    dialog.close();
    ctx.socket.send("AccountsBalance", {
      Accounts: accounts,
      Action: action.value,
      Primary: currency.value,
      Amount: amount.value.trim(),
    });
  };
  amount.addEventListener("keydown", (event) => {
    // Handled here: the key must not go on to the button that gets the focus back.
    if (event.key === "Enter") {
      event.preventDefault();
      send();
    }
  });
  button("Cancel", "", () => dialog.cancel(), dialog.footer);
  button("Apply", "q7a-button--primary", send, dialog.footer);
  action.focus();
}

const kTableActions: [string, string][] = [
  ["Online", "Online"],
  ["OfflineNow", "Offline now"],
  ["OfflineAfter", "Offline after hand"],
  ["Start", "Start"],
  ["PauseNow", "Pause now"],
  ["PauseAfter", "Pause after hand"],
  ["Resume", "Resume"],
];

function addTableTools(view: RecordsView, ctx: TConsoleContext, type: "R" | "T"): void {
  const prefix = view.kind.prefix;
  view.toolbar.gap();
  view.toolbar.add(
    "Players",
    "one",
    () => ctx.openTable(type, view.selection()[0]),
    "Seated and waiting players of the selected table",
  );
  for (const [action, text] of kTableActions)
    view.toolbar.add(text, "some", () =>
      ctx.socket.send(`${prefix}Action`, { Action: action, Tables: view.selection() }),
    );
  view.toolbar.add("Message", "some", () => {
    const tables = view.selection();
    askText(
      ctx.layer,
      "Dealer message",
      `Message to ${tables.length === 1 ? tables[0] : `${tables.length} tables`}`,
      (text) => {
        if (text.trim() !== "") ctx.socket.send(`${prefix}Message`, { Tables: tables, Message: text });
      },
      { multiline: true },
    );
  });
  view.toolbar.update(0);
}

export function ringGamesView(ctx: TConsoleContext, parent: HTMLElement): RecordsView {
  const view = new RecordsView(
    {
      id: "ring",
      title: "Ring Games",
      prefix: "RingGames",
      updateKey: "GameID",
      keyColumn: "Name",
      listParam: "Tables",
      oneParam: "Table",
      nameKey: "GameID",
      noun: "ring game",
    },
    ctx,
    parent,
  );
  addTableTools(view, ctx, "R");
  view.toolbar.gap();
  addFileTools(view, ctx);
  view.toolbar.update(0);
  return view;
}

export function tournamentsView(ctx: TConsoleContext, parent: HTMLElement): RecordsView {
  const view = new RecordsView(
    {
      id: "tournaments",
      title: "Tournaments",
      prefix: "Tournaments",
      updateKey: "GameID",
      keyColumn: "Name",
      listParam: "Tables",
      oneParam: "Table",
      nameKey: "GameID",
      noun: "tournament",
    },
    ctx,
    parent,
  );
  addTableTools(view, ctx, "T");
  view.toolbar.gap();
  addFileTools(view, ctx);
  addRegistrationTools(view, ctx);
  view.toolbar.update(0);
  return view;
}

// Registrations outlive a tournament's reset through a file: saved before,
// loaded after (each player's buy-in is charged again).
function addRegistrationTools(view: RecordsView, ctx: TConsoleContext): void {
  view.toolbar.add(
    "Save registrations",
    "some",
    () => {
      const tables = view.selection();
      fileDialog(ctx, "Save the registrations", "Replace an existing file", (file, replace) =>
        ctx.socket.send("TournamentsAction", {
          Action: "SaveRegs",
          Tables: tables,
          File: file,
          Overwrite: replace ? "Yes" : "No",
        }),
      );
    },
    "Write the players registered in the selected tournaments to a file on the server",
  );
  view.toolbar.add(
    "Load registrations",
    "any",
    () =>
      fileDialog(ctx, "Load registrations", "", (file) =>
        ctx.socket.send("TournamentsAction", { Action: "LoadRegs", File: file }),
      ),
    "Register the players of a registrations file again; their buy-ins are charged",
  );
}
