// Labelled form rows for the dialogs: a caption, the control, an optional
// hint under it, and one error line per form.

import { setRichText } from "../util/RichText";
import { element } from "./Dom";

export interface TInputOptions {
  type?: "text" | "password" | "email";
  value?: string;
  maxLength?: number;
  autocomplete?: string;
  readOnly?: boolean;
}

export class Form {
  readonly root: HTMLElement;
  private readonly error: HTMLElement;

  constructor(parent: HTMLElement, className = "") {
    this.root = element("form", `q7-form ${className}`.trim(), parent);
    // Enter is the dialog's default button; the form itself never submits.
    this.root.addEventListener("submit", (event) => event.preventDefault());
    this.error = element("div", "q7-form__error", this.root);
    this.error.setAttribute("role", "alert");
    this.error.hidden = true;
    // An error is about what was sent; typing again starts over.
    this.root.addEventListener("input", () => this.showError(""));
  }

  /** A row with a caption (the server's text, which ends in ":") and a control. */
  row(caption: string, control: HTMLElement, hint = "", name = ""): HTMLElement {
    const row = element("label", "q7-form__row", this.root);
    if (name) row.dataset.field = name;
    element("span", "q7-form__caption", row).textContent = caption;
    row.appendChild(control);
    if (hint) setRichText(element("span", "q7-form__hint", row), hint);
    this.root.appendChild(this.error);
    return row;
  }

  input(caption: string, name: string, options: TInputOptions = {}, hint = ""): HTMLInputElement {
    const input = element("input", "q7-input");
    input.type = options.type ?? "text";
    input.name = name;
    input.value = options.value ?? "";
    input.spellcheck = false;
    if (options.maxLength) input.maxLength = options.maxLength;
    if (options.autocomplete) input.autocomplete = options.autocomplete as AutoFill;
    input.readOnly = options.readOnly ?? false;
    this.row(caption, input, hint, name);
    return input;
  }

  select(caption: string, name: string, choices: Array<[string, string]>, value: string): HTMLSelectElement {
    const select = element("select", "q7-input");
    select.name = name;
    for (const [key, text] of choices) {
      const option = element("option", "", select);
      option.value = key;
      option.textContent = text;
    }
    select.value = choices.some(([key]) => key === value) ? value : (choices[0]?.[0] ?? "");
    this.row(caption, select, "", name);
    return select;
  }

  /**
   * Shows the form's error; next to a field when one is named (as a bubble
   * under it, so the rows below do not move), else under the last row.
   */
  showError(text: string, field?: HTMLElement): void {
    const row = field?.closest<HTMLElement>(".q7-form__row");
    if (row) row.appendChild(this.error);
    else this.root.appendChild(this.error);
    this.error.classList.toggle("q7-form__error--field", !!row);
    setRichText(this.error, text);
    this.error.hidden = text === "";
  }
}
