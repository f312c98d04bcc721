// Files on the server: the selected records written to a file of the data
// folder's Export folder, and a file's records read back in. The server
// refuses names that leave that folder and replaces an existing file only
// when the box is ticked.

import { Dialog } from "../ui/Dialog";
import { button, element, input } from "../ui/Dom";
import { RecordsView } from "./RecordsView";
import { TConsoleContext } from "./View";

/** Asks for a file name and, when `choice` names one, a Yes/No choice. */
export function fileDialog(
  ctx: TConsoleContext,
  title: string,
  choice: string,
  onDone: (file: string, chosen: boolean) => void,
): Dialog {
  const dialog = new Dialog(ctx.layer, { title });
  const fields = element("div", "q7a-form__fields", dialog.body);
  const nameField = element("label", "q7a-field", fields);
  element("span", "q7a-field__label", nameField).textContent = "File (in the Export folder)";
  const name = input("text", "q7a-input", nameField);
  name.name = "file";
  name.spellcheck = false;
  const choiceField = element("label", "q7a-field q7a-field--check", fields);
  const box = input("checkbox", "", choiceField);
  box.name = "choice";
  element("span", "q7a-field__label", choiceField).textContent = choice;
  choiceField.hidden = choice === "";
  const ok = () => {
    const file = name.value.trim();
    if (file === "") return name.focus();
    dialog.close();
    onDone(file, box.checked);
  };
  name.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      ok();
    }
  });
  button("Cancel", "", () => dialog.cancel(), dialog.footer);
  button("OK", "q7a-button--primary", ok, dialog.footer);
  name.focus();
  return dialog;
}

const yesNo = (flag: boolean) => (flag ? "Yes" : "No");

/** Export (of the selection) and Import tools sending `command` + "Export" / "Import". */
export function addFileTools(view: RecordsView, ctx: TConsoleContext, command = view.kind.prefix): void {
  const noun = view.kind.title.toLowerCase();
  view.toolbar.add(
    "Export",
    "some",
    () => {
      const selected = view.selection();
      fileDialog(ctx, `Export ${selected.length} ${noun}`, "Replace an existing file", (file, replace) =>
        ctx.socket.send(`${command}Export`, { File: file, Overwrite: yesNo(replace), [view.kind.listParam]: selected }),
      );
    },
    "Write the selected to a file on the server",
  );
  view.toolbar.add(
    "Import",
    "any",
    () => fileDialog(ctx, `Import ${noun}`, "", (file) => ctx.socket.send(`${command}Import`, { File: file })),
    "Read a file on the server written by Export",
  );
}
