// Transferring chips to another player: the amount and the recipient, then
// the server's own confirmation text, then the transfer. Every refusal comes
// back from the server as a message.

import { ask } from "../net/Ask";
import { packetText } from "../net/Packet";
import { Session } from "../net/Session";
import { Dialog, DialogLayer } from "../ui/Dialog";
import { Form } from "../ui/Form";
import { parseAmount } from "../util/Amount";

export function openTransfer(session: Session, dialogs: DialogLayer, primary: boolean): void {
  const t = (key: string, fallback: string) => session.texts.get(key, fallback);
  const title = session.enabled("Secondary")
    ? t(primary ? "TransferTitle1" : "TransferTitle2", "Transfer Chips")
    : t("TransferTitle", "Transfer Chips");
  const dialog = new Dialog(title, "q7-transfer");
  const form = new Form(dialog.body);
  const amount = form.input(t("TransferChips", "Chips to transfer:"), "Amount", { maxLength: 16 });
  amount.inputMode = "decimal";
  const recipient = form.input(t("TransferRecipient", "Recipient:"), "Recipient", { maxLength: 12 });
  const submit = async (): Promise<boolean> => {
    const value = parseAmount(amount.value);
    if (!(value > 0)) {
      form.showError(t("ChipsInvalid", "Invalid amount"), amount);
      return false;
    }
    const fields = {
      Action: "Confirm",
      Primary: primary ? "Yes" : "No",
      Amount: value,
      Recipient: recipient.value.trim(),
    };
    dialog.setBusy(true);
    const answer = await ask(session, "Transfer", fields, ["Transfer", "Message"]);
    dialog.setBusy(false);
    if (!answer || packetText(answer, "Command") !== "Transfer") return false;
    const ok = await dialogs.confirm(
      title,
      packetText(answer, "Message"),
      t("DialogOK", "OK"),
      t("DialogCancel", "Cancel"),
    );
    if (ok) session.request("Transfer", { ...fields, Action: "Finish" });
    return ok;
  };
  dialog.setButtons([
    { text: t("DialogCancel", "Cancel"), isCancel: true },
    { text: t("DialogOK", "OK"), isDefault: true, onClick: submit },
  ]);
  dialogs.show(dialog);
}
