// An edit form generated from a property list: one field per property, a
// choice list for pick types, a box of several lines for long texts, a
// read-only field for what this administrator may not change, the help under
// the field that has the focus. The server checks the values; its answer,
// when it refuses them, is shown at the field it is about (or above the
// fields) and the form stays open with the values as typed.

import { Dialog } from "../ui/Dialog";
import { button, element } from "../ui/Dom";
import { storedHash } from "../../../player/src/account/Proofs";
import { isMultiline, propertyOfMessage, TProperty } from "./Properties";

type TControl = HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement;

/** Import and Export buttons under the fields of some types: a field's text to and from files on the server. */
export interface TFieldFiles {
  types: string[];
  exportText(type: string, text: string): void;
  /** `fill` puts the text read into the field (once the server has sent it). */
  importInto(type: string, fill: (text: string) => void): void;
}

export interface TFormOptions {
  title: string;
  /** Send every editable value (a new record) or only the changed ones. */
  sendAll: boolean;
  /** Keys sent first and always (the record's name on an edit). */
  alwaysSend?: string[];
  submitText?: string;
  /**
   * A password field of the console's own: the password is turned into its
   * stored form (salt and hash) here and sent under this key. Required for a
   * new record; on an edit an empty field keeps the old password.
   */
  password?: { key: string; required: boolean };
  files?: TFieldFiles;
  onSubmit: (keys: string[], values: string[]) => void;
  onCancel?: () => void;
}

export class PropertyForm {
  private readonly dialog: Dialog;
  private readonly controls: TControl[] = [];
  private readonly errors: HTMLElement[] = [];
  private readonly general: HTMLElement;
  private readonly submitButton: HTMLButtonElement;
  private readonly password: HTMLInputElement | null = null;
  private waiting = false;

  constructor(
    layer: HTMLElement,
    private readonly properties: TProperty[],
    private readonly options: TFormOptions,
  ) {
    this.dialog = new Dialog(layer, { title: options.title, className: "q7a-form", onCancel: options.onCancel });
    this.general = element("div", "q7a-form__error q7a-form__error--general", this.dialog.body);
    this.general.setAttribute("role", "alert");
    this.general.hidden = true;
    const fields = element("div", "q7a-form__fields", this.dialog.body);
    if (options.password) this.password = this.addPassword(fields, options.password.required);
    properties.forEach((property, i) => this.addField(fields, property, i));
    button("Cancel", "", () => this.dialog.cancel(), this.dialog.footer);
    this.submitButton = button(
      options.submitText ?? "Save",
      "q7a-button--primary",
      () => void this.submit(),
      this.dialog.footer,
    );
    this.dialog.root.addEventListener("keydown", (event) => {
      const target = event.target as HTMLElement;
      if (event.key === "Enter" && (target instanceof HTMLInputElement || event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        void this.submit();
      }
    });
    this.dialog.focusFirst();
  }

  get isOpen(): boolean {
    return this.dialog.isOpen;
  }

  /** True while the server has not answered the last submission. */
  get isWaiting(): boolean {
    return this.waiting && this.dialog.isOpen;
  }

  /** The server took the values. */
  accepted(): void {
    this.waiting = false;
    this.dialog.close();
  }

  /** The server refused the values with `message`. */
  refused(message: string): void {
    this.waiting = false;
    this.submitButton.disabled = false;
    this.clearErrors();
    const index = propertyOfMessage(message, this.properties);
    if (index < 0 || !this.properties[index].editable) {
      this.general.textContent = message;
      this.general.hidden = false;
      this.submitButton.focus();
      return;
    }
    const error = this.errors[index];
    error.textContent = message;
    error.hidden = false;
    const control = this.controls[index];
    control.setAttribute("aria-invalid", "true");
    control.closest(".q7a-field")?.classList.add("is-invalid");
    control.focus();
    // The message sits under the control: keep it in view in a long form.
    error.scrollIntoView?.({ block: "nearest" });
  }

  private addPassword(parent: HTMLElement, required: boolean): HTMLInputElement {
    const field = element("div", "q7a-field q7a-field--password", parent);
    const label = element("label", "q7a-field__label", field);
    label.textContent = required ? "Password" : "New password";
    const box = element("input", "q7a-input", field);
    box.type = "password";
    box.autocomplete = "new-password";
    box.id = `q7a-password-${Math.random().toString(36).slice(2, 8)}`;
    label.htmlFor = box.id;
    element("div", "q7a-field__help", field).textContent = required
      ? "The player's password. Only its salted hash is sent to the server."
      : "Leave empty to keep the current password. Only its salted hash is sent to the server.";
    return box;
  }

  private addField(parent: HTMLElement, property: TProperty, index: number): void {
    const field = element("div", "q7a-field", parent);
    field.dataset.key = property.key;
    const id = `q7a-field-${index}-${Math.random().toString(36).slice(2, 8)}`;
    const label = element("label", "q7a-field__label", field);
    label.htmlFor = id;
    label.textContent = property.label;
    const control = this.control(property);
    control.id = id;
    control.name = property.key;
    field.appendChild(control);
    const files = this.options.files;
    if (files?.types.includes(property.type)) this.addFileButtons(field, property, control, files);
    if (!property.editable) {
      control.disabled = true;
      field.classList.add("is-readonly");
    }
    const error = element("div", "q7a-form__error", field);
    error.id = `${id}-error`;
    error.hidden = true;
    control.setAttribute("aria-describedby", error.id);
    if (property.help) {
      const help = element("div", "q7a-field__help", field);
      help.textContent = property.help;
      help.id = `${id}-help`;
      control.setAttribute("aria-describedby", `${error.id} ${help.id}`);
    }
    control.addEventListener("input", () => {
      if (control.getAttribute("aria-invalid") !== "true") return;
      control.removeAttribute("aria-invalid");
      field.classList.remove("is-invalid");
      error.hidden = true;
    });
    this.controls.push(control);
    this.errors.push(error);
  }

  private addFileButtons(field: HTMLElement, property: TProperty, control: TControl, files: TFieldFiles): void {
    const tools = element("div", "q7a-field__tools", field);
    const load = button(
      "Import…",
      "",
      () =>
        files.importInto(property.type, (text) => {
          control.value = text;
          control.dispatchEvent(new Event("input"));
        }),
      tools,
    );
    load.title = `Read the ${property.label.toLowerCase()} from a file on the server`;
    load.disabled = !property.editable;
    button("Export…", "", () => files.exportText(property.type, control.value), tools).title =
      `Write the ${property.label.toLowerCase()} to a file on the server`;
  }

  private control(property: TProperty): TControl {
    if ((property.type === "ptPick" || property.type === "ptAP") && property.pick.length > 0) {
      const select = document.createElement("select");
      select.className = "q7a-input";
      const choices = property.pick.includes(property.value) ? property.pick : [property.value, ...property.pick];
      for (const choice of choices) {
        const option = element("option", "", select);
        option.value = choice;
        option.textContent = choice === "" ? "(none)" : choice;
      }
      select.value = property.value;
      return select;
    }
    if (isMultiline(property.type)) {
      const area = document.createElement("textarea");
      area.className = "q7a-input q7a-input--memo";
      area.rows = 3;
      area.value = property.value;
      return area;
    }
    const box = document.createElement("input");
    box.className = "q7a-input";
    box.type = "text";
    box.value = property.value;
    box.spellcheck = false;
    if (property.type === "ptInt" || property.type === "ptCur") box.inputMode = "decimal";
    if (property.type === "ptDate") box.placeholder = "YYYY-MM-DD hh:mm";
    if (property.type === "ptHash") box.autocomplete = "new-password";
    return box;
  }

  private clearErrors(): void {
    this.general.hidden = true;
    this.errors.forEach((error, i) => {
      error.hidden = true;
      this.controls[i].removeAttribute("aria-invalid");
      this.controls[i].closest(".q7a-field")?.classList.remove("is-invalid");
    });
  }

  private async submit(): Promise<void> {
    if (this.waiting) return;
    const password = this.password?.value ?? "";
    if (this.password && this.options.password?.required && password === "") {
      this.clearErrors();
      this.general.textContent = "Please enter a password";
      this.general.hidden = false;
      this.password.focus();
      return;
    }
    const keys: string[] = [];
    const values: string[] = [];
    const first = this.options.alwaysSend ?? [];
    this.properties.forEach((property, i) => {
      if (!first.includes(property.key)) return;
      keys.push(property.key);
      values.push(this.controls[i].value);
    });
    this.properties.forEach((property, i) => {
      if (first.includes(property.key) || !property.editable) return;
      const value = this.controls[i].value;
      if (!this.options.sendAll && value === property.value) return;
      keys.push(property.key);
      values.push(value);
    });
    this.waiting = true;
    this.submitButton.disabled = true;
    if (this.options.password && password !== "") {
      keys.push(this.options.password.key);
      values.push(await storedHash(password));
    }
    this.options.onSubmit(keys, values);
  }
}
