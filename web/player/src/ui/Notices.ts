// Messages and questions in the session's language: the dialog captions
// and the OK and Cancel buttons come from the language texts.

import { LanguageTexts } from "../LanguageTexts";
import { DialogLayer } from "./Dialog";

export function notify(dialogs: DialogLayer, texts: LanguageTexts, text: string, title = ""): Promise<void> {
  return dialogs.message(title || texts.get("DialogMessage", "Message"), text, texts.get("DialogOK", "OK"));
}

export function confirmWith(dialogs: DialogLayer, texts: LanguageTexts, text: string, title = ""): Promise<boolean> {
  return dialogs.confirm(
    title || texts.get("DialogConfirm", "Confirm"),
    text,
    texts.get("DialogOK", "OK"),
    texts.get("DialogCancel", "Cancel"),
  );
}
