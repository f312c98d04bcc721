// The account balance (available, in play and total for each currency the
// site has) and, one button away, the transactions of the last days.

import { LanguageTexts } from "../LanguageTexts";
import { ask } from "../net/Ask";
import { packetArray, packetText, packetTexts, TPacket } from "../net/Packet";
import { Session } from "../net/Session";
import { Dialog, DialogLayer } from "../ui/Dialog";
import { element } from "../ui/Dom";
import { currencyText } from "../util/Amount";

export async function openBalance(session: Session, dialogs: DialogLayer): Promise<void> {
  const texts = session.texts;
  const t = (key: string, fallback: string) => texts.get(key, fallback);
  const dialog = new Dialog(t("BalanceTitle", "Account Balance"), "q7-balance");
  const grid = element("table", "q7-list q7-balance__grid", dialog.body);
  const secondary = session.enabled("Secondary");
  dialog.setButtons([
    { text: t("BalanceTransactions", "Transactions"), onClick: () => void openTransactions(session, dialogs) },
    { text: t("DialogOK", "OK"), isDefault: true, isCancel: true },
  ]);
  dialogs.show(dialog);
  const packet = await ask(session, "Balance", {}, ["Balance"]);
  if (packet)
    fillBalance(grid, packet, texts, secondary, [session.setting("PrimaryMask"), session.setting("SecondaryMask")]);
}

function fillBalance(grid: HTMLElement, p: TPacket, texts: LanguageTexts, secondary: boolean, masks: string[]): void {
  const t = (key: string, fallback: string) => texts.get(key, fallback);
  const head = element("tr", "", element("thead", "", grid));
  element("th", "", head);
  element("th", "", head).textContent = t("BalancePrimary", "Primary");
  if (secondary) element("th", "", head).textContent = t("BalanceSecondary", "Secondary");
  const body = element("tbody", "", grid);
  const rows: Array<[string, string, string]> = [
    [t("BalanceAvailable", "Available"), "Available", "Available2"],
    [t("BalanceInPlay", "In play"), "InPlay", "InPlay2"],
    [t("BalanceTotal", "Total"), "Total", "Total2"],
  ];
  for (const [caption, first, second] of rows) {
    const tr = element("tr", "", body);
    element("th", "", tr).textContent = caption;
    element("td", "", tr).textContent = currencyText(p[first], masks[0]);
    if (secondary) element("td", "", tr).textContent = currencyText(p[second], masks[1]);
  }
}

async function openTransactions(session: Session, dialogs: DialogLayer): Promise<boolean> {
  const t = (key: string, fallback: string) => session.texts.get(key, fallback);
  const dialog = new Dialog(t("TransactionsTitle", "Transactions"), "q7-transactions");
  const bar = element("div", "q7-transactions__bar", dialog.body);
  const label = element("label", "", bar);
  label.textContent = t("TransactionsDays", "Days:");
  const days = element("select", "q7-input", label);
  for (const n of [1, 7, 30, 90, 365]) {
    const option = element("option", "", days);
    option.value = option.textContent = String(n);
  }
  const status = element("span", "q7-transactions__status", bar);
  const table = element("table", "q7-list", element("div", "q7-transactions__scroller", dialog.body));
  const load = async () => {
    status.textContent = t("TransactionsLoading", "Loading ...");
    const p = await ask(session, "Transactions", { Days: Number(days.value) }, ["Transactions"]);
    table.textContent = "";
    if (!p) return void (status.textContent = "");
    status.textContent = `${t("TransactionsRecords", "Records:")} ${packetText(p, "Count")}`;
    const head = element("tr", "", element("thead", "", table));
    const keys = ["Date", "Currency", "Change", "Balance", "Source"];
    for (const key of keys) element("th", "", head).textContent = t(`Transactions${key}`, key);
    const columns = keys.map((key) =>
      key === "Change" || key === "Balance" ? packetArray(p, key).map(String) : packetTexts(p, key),
    );
    const body = element("tbody", "", table);
    columns[0].forEach((_, i) => {
      const tr = element("tr", "", body);
      columns.forEach((col) => (element("td", "", tr).textContent = col[i] ?? ""));
    });
  };
  days.addEventListener("change", () => void load());
  dialog.setButtons([
    {
      text: t("TransactionsRefresh", "Refresh"),
      onClick: () => {
        void load();
        return false;
      },
    },
    { text: t("DialogOK", "OK"), isDefault: true, isCancel: true },
  ]);
  dialogs.show(dialog);
  await load();
  return false;
}
