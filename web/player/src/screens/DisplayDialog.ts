// Display settings: the interface (desktop, mobile, chosen by the device),
// the card deck and the sound switch. A change of interface reloads the
// page, which keeps its session.

import { LanguageTexts } from "../LanguageTexts";
import { Dialog, DialogLayer } from "../ui/Dialog";
import { Form } from "../ui/Form";
import { loadSettings, saveSettings, TDisplaySettings } from "../ui/Settings";

export const kDeckNames = ["Classic", "Four-colour", "Four-colour, large index", "Large index"];

export function openDisplaySettings(
  texts: LanguageTexts,
  dialogs: DialogLayer,
  onChange: (s: TDisplaySettings) => void,
): void {
  const t = (key: string, fallback: string) => texts.get(key, fallback);
  const current = loadSettings();
  const dialog = new Dialog(t("DisplayTitle", "Display Settings"), "q7-display");
  const form = new Form(dialog.body);
  const ui = form.select(
    t("DisplayInterface", "Interface:"),
    "Interface",
    [
      ["desktop", t("DisplayDesktop", "Desktop")],
      ["mobile", t("DisplayMobile", "Mobile")],
      ["auto", t("DisplayAutoDetect", "Auto-detect")],
    ],
    current.ui,
  );
  const deck = form.select(
    t("TableSettingsCardDeck", "Card deck"),
    "Deck",
    kDeckNames.map((name, i) => [String(i + 1), name]),
    String(current.deck),
  );
  const sound = form.select(
    t("SoundTitle", "Sound Effects"),
    "Sound",
    [
      ["on", t("GameYes", "Yes")],
      ["off", t("GameNo", "No")],
    ],
    current.muted ? "off" : "on",
  );
  dialog.setButtons([
    { text: t("DialogCancel", "Cancel"), isCancel: true },
    {
      text: t("DialogSave", "Save"),
      isDefault: true,
      onClick: () => {
        const next: TDisplaySettings = {
          ui: ui.value as TDisplaySettings["ui"],
          deck: Number(deck.value),
          muted: sound.value === "off",
        };
        saveSettings(next);
        onChange(next);
        if (next.ui !== current.ui) window.location.reload();
      },
    },
  ]);
  dialogs.show(dialog);
}
