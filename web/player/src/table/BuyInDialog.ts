// The seat offer ("Invite"): a buy-in between the table's minimum and
// maximum (the default chosen), the balance it comes from, the automatic
// top-up, and the seconds left to accept. Also the add-chips dialog, which
// asks the same without a clock.

import { LanguageTexts } from "../LanguageTexts";
import { Dialog, DialogLayer } from "../ui/Dialog";
import { element } from "../ui/Dom";
import { Form } from "../ui/Form";
import { amountText, parseAmount } from "../util/Amount";

export interface TBuyIn {
  table: string;
  min: number;
  max: number;
  initial: number;
  balance: number;
  seconds: number;
  rathole: boolean;
}

export interface TBuyInAnswer {
  amount: number;
  autoRebuy: boolean;
}

export function askBuyIn(
  texts: LanguageTexts,
  dialogs: DialogLayer,
  offer: TBuyIn,
  addChips: boolean,
): Promise<TBuyInAnswer | null> {
  const t = (key: string, fallback: string) => texts.get(key, fallback);
  const dialog = new Dialog(addChips ? t("ChipsTitle", "Add Chips") : t("BuyInTitle", "Buy-In"), "q7-buyin");
  if (!addChips) {
    const message = t(
      "BuyInMessage",
      "Select a buy-in amount and then click OK within %1% seconds to accept a seat at %2%",
    );
    element("p", "q7-dialog__text", dialog.body).textContent = message
      .replace("%1%", String(offer.seconds))
      .replace("%2%", offer.table);
  }
  if (offer.rathole) element("p", "q7-dialog__text", dialog.body).textContent = t("BuyInRathole", "");
  element("p", "q7-buyin__balance", dialog.body).textContent = t("BuyInBalance", "Your current balance: %1%").replace(
    "%1%",
    amountText(offer.balance),
  );
  const form = new Form(dialog.body);
  const range = element("input", "q7-buyin__slider");
  range.type = "range";
  range.min = String(offer.min);
  range.max = String(offer.max);
  range.step = "any";
  range.value = String(offer.initial);
  form.row(
    `${t("BuyInMin", "Minimum")} ${amountText(offer.min)} \u2013 ${t("BuyInMax", "Maximum")} ${amountText(offer.max)}`,
    range,
  );
  const amount = form.input(t("BuyInOther", "Other amount"), "Amount", { value: String(offer.initial) });
  amount.inputMode = "decimal";
  range.addEventListener("input", () => (amount.value = String(Math.round(Number(range.value) * 100) / 100)));
  amount.addEventListener("input", () => (range.value = amount.value));
  const autoLabel = element("label", "q7-form__check", form.root);
  const auto = element("input", "", autoLabel);
  auto.type = "checkbox";
  element("span", "", autoLabel).textContent = t("BuyInAuto", "Automatically top up to this amount");
  const clock = element("p", "q7-buyin__clock", dialog.body);
  let left = offer.seconds;
  const tick = () => {
    clock.textContent = addChips || left <= 0 ? "" : `${left} ${t("BuyInSeconds", "seconds left")}`;
    if (!addChips && left-- <= 0) dialog.close();
  };
  tick();
  const timer = setInterval(tick, 1000);
  let answer: TBuyInAnswer | null = null;
  dialog.setButtons([
    { text: t("DialogCancel", "Cancel"), isCancel: true },
    {
      text: t("DialogOK", "OK"),
      isDefault: true,
      onClick: () => {
        const value = parseAmount(amount.value);
        if (!(value >= offer.min && value <= offer.max)) {
          form.showError(t("ChipsInvalid", "Invalid amount"), amount);
          return false;
        }
        answer = { amount: value, autoRebuy: auto.checked };
        return true;
      },
    },
  ]);
  return new Promise((resolve) => {
    dialog.onClosed(() => {
      clearInterval(timer);
      resolve(answer);
    });
    dialogs.show(dialog);
  });
}
