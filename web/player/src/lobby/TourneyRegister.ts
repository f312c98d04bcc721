// Registration for a tournament: the server's "RegisterRequest" names the
// price (-1 when only a ticket gets in), the ticket and whether the player
// holds it, whether a password is asked, and the balance the price comes
// from. The dialog asks how to pay (the ticket or the balance) and the
// password, then sends "Register" (the ticket when held) or "RegisterPay"
// (the balance). The server's answer comes as a message.

import { LanguageTexts } from "../LanguageTexts";
import { ask } from "../net/Ask";
import { packetText, TPacket } from "../net/Packet";
import { Session } from "../net/Session";
import { Dialog, DialogLayer } from "../ui/Dialog";
import { element } from "../ui/Dom";
import { currencyText } from "../util/Amount";

export interface TRegisterOffer {
  table: string;
  buyIn: number; // -1: only a ticket gets in
  ticket: string;
  ticketRequired: boolean;
  hasTicket: boolean;
  password: boolean;
  balance: number;
  primary: boolean;
}

export function readOffer(p: TPacket): TRegisterOffer {
  return {
    table: packetText(p, "Table"),
    buyIn: Number(packetText(p, "BuyIn")),
    ticket: packetText(p, "Ticket"),
    ticketRequired: packetText(p, "TicketRequired") === "Yes",
    hasTicket: packetText(p, "HasTicket") === "Yes",
    password: packetText(p, "Password") === "Yes",
    balance: Number(packetText(p, "Balance")) || 0,
    primary: packetText(p, "Primary") !== "No",
  };
}

export interface TRegisterAnswer {
  pay: boolean; // from the balance instead of the ticket
  password: string;
}

/** The confirmation; null when the player cancels. */
export function askRegister(
  texts: LanguageTexts,
  dialogs: DialogLayer,
  offer: TRegisterOffer,
  mask: string,
): Promise<TRegisterAnswer | null> {
  const t = (key: string, fallback: string) => texts.get(key, fallback);
  const money = (value: number) => currencyText(value, mask);
  const dialog = new Dialog(`${t("BuyInTourney", "Tournament Registration")}: ${offer.table}`, "q7-register");
  const canPay = offer.buyIn >= 0;
  const canTicket = offer.ticket !== "" && offer.hasTicket;
  if (offer.ticket) {
    const line = offer.hasTicket ? t("BuyInHasTicket", "You have ticket: %1%") : t("BuyInTicket", "Buy-in ticket: %1%");
    element("p", "q7-dialog__text", dialog.body).textContent = line.replace("%1%", offer.ticket);
  }
  if (canPay)
    element("p", "q7-dialog__text q7-register__total", dialog.body).textContent = t(
      "BuyInTotal",
      "Total buy-in: %1%",
    ).replace("%1%", money(offer.buyIn));
  element("p", "q7-buyin__balance", dialog.body).textContent = t("BuyInBalance", "Your current balance: %1%").replace(
    "%1%",
    money(offer.balance),
  );
  // With a ticket that is not required the player chooses how to pay.
  let payChoice: HTMLInputElement | null = null;
  if (canTicket && canPay && !offer.ticketRequired) {
    element("p", "q7-dialog__text", dialog.body).textContent = t("BuyInSelect", "Choose how to pay:");
    const choice = (text: string, pay: boolean) => {
      const label = element("label", "q7-form__check", dialog.body);
      const input = element("input", "", label);
      input.type = "radio";
      input.name = "q7-register-pay";
      input.checked = !pay;
      input.dataset.pay = String(pay);
      element("span", "", label).textContent = text;
      return input;
    };
    choice(t("BuyInUseTicket", "Use ticket: %1%").replace("%1%", offer.ticket), false);
    payChoice = choice(
      t("BuyInPay", "Pay %1% from balance %2%").replace("%1%", money(offer.buyIn)).replace("%2%", money(offer.balance)),
      true,
    );
  }
  let password: HTMLInputElement | null = null;
  if (offer.password) {
    const label = element("label", "q7-form__row", dialog.body);
    element("span", "q7-form__caption", label).textContent = t("PasswordPrompt", "Password for %1%:").replace(
      "%1%",
      offer.table,
    );
    password = element("input", "q7-input", label);
    password.type = "password";
    password.name = "q7-register-password";
  }
  let answer: TRegisterAnswer | null = null;
  dialog.setButtons([
    { text: t("DialogCancel", "Cancel"), isCancel: true },
    {
      text: t("LobbyButtonTrnyRegister", "Register"),
      isDefault: true,
      onClick: () => {
        answer = { pay: payChoice ? payChoice.checked : !canTicket, password: password?.value ?? "" };
        return true;
      },
    },
  ]);
  return new Promise((resolve) => {
    dialog.onClosed(() => resolve(answer));
    dialogs.show(dialog);
    password?.focus();
  });
}

/** The whole round: ask the server, confirm, register. */
export async function registerFor(session: Session, dialogs: DialogLayer, table: string): Promise<void> {
  const reply = await ask(session, "RegisterRequest", { Table: table }, ["RegisterRequest", "Message"]);
  if (!reply || packetText(reply, "Command") !== "RegisterRequest") return;
  const offer = readOffer(reply);
  const mask = session.setting(offer.primary ? "PrimaryMask" : "SecondaryMask") || "%1%";
  const answer = await askRegister(session.texts, dialogs, offer, mask);
  if (!answer) return;
  session.request(answer.pay ? "RegisterPay" : "Register", {
    Table: offer.table,
    Type: "T",
    Password: answer.password,
    IgnoreTicket: answer.pay ? "Yes" : "No",
  });
}
