// Player notes: the players noted so far, and a note (with the chat block)
// for the player named or picked from the list.

import { PlayerNotes } from "../account/PlayerNotes";
import { LanguageTexts } from "../LanguageTexts";
import { Dialog, DialogLayer } from "../ui/Dialog";
import { element } from "../ui/Dom";
import { Form } from "../ui/Form";

export function openNotes(texts: LanguageTexts, dialogs: DialogLayer, notes: PlayerNotes, subject = ""): void {
  const t = (key: string, fallback: string) => texts.get(key, fallback);
  const dialog = new Dialog(t("NoteTitle", "Player Notes"), "q7-notes");
  const list = element("ul", "q7-notes__list", dialog.body);
  const form = new Form(dialog.body);
  const player = form.input(t("NotePlayer", "Player"), "Subject", { value: subject, maxLength: 12 });
  const text = element("textarea", "q7-input q7-notes__text");
  text.maxLength = 250;
  text.rows = 4;
  form.row(t("NoteLabel", "Note:"), text);
  const blockLabel = element("label", "q7-form__check", form.root);
  const block = element("input", "", blockLabel);
  block.type = "checkbox";
  block.name = "BlockChat";
  element("span", "", blockLabel).textContent = t("NoteBlockChat", "Block chat");
  const fill = (name: string) => {
    const note = notes.get(name);
    player.value = note?.subject ?? name;
    text.value = note?.note ?? "";
    block.checked = note?.blockChat ?? false;
  };
  for (const note of notes.all()) {
    const item = element("li", "", list);
    const pick = element("button", "q7-button q7-button--link", item);
    pick.type = "button";
    pick.textContent = note.subject;
    pick.addEventListener("click", () => fill(note.subject));
  }
  if (notes.all().length === 0) element("li", "q7-notes__none", list).textContent = t("NoteNone", "None");
  fill(subject);
  dialog.setButtons([
    { text: t("DialogCancel", "Cancel"), isCancel: true },
    {
      text: t("DialogSave", "Save"),
      isDefault: true,
      onClick: () => {
        const name = player.value.trim();
        if (!name) {
          form.showError(t("LoginNoName", "Please enter a player name"), player);
          return false;
        }
        notes.save({ subject: name, color: notes.get(name)?.color ?? 0, blockChat: block.checked, note: text.value });
        return true;
      },
    },
  ]);
  dialogs.show(dialog);
}
