// Modal dialogs: one layer over the console, focus kept inside while open
// (Tab wraps), Escape cancels, focus returns to where it was on close.

import { button, element } from "./Dom";

export interface TDialogOptions {
  title: string;
  className?: string;
  /** Called when the user cancels (Escape, the close button). */
  onCancel?: () => void;
}

export class Dialog {
  readonly root: HTMLDivElement;
  readonly body: HTMLDivElement;
  readonly footer: HTMLDivElement;
  private readonly backdrop: HTMLDivElement;
  private readonly previous: Element | null;

  constructor(
    layer: HTMLElement,
    private readonly options: TDialogOptions,
  ) {
    this.previous = document.activeElement;
    this.backdrop = element("div", "q7a-backdrop", layer);
    this.root = element("div", `q7a-dialog ${options.className ?? ""}`.trim(), this.backdrop);
    this.root.setAttribute("role", "dialog");
    this.root.setAttribute("aria-modal", "true");
    const head = element("div", "q7a-dialog__head", this.root);
    const title = element("h2", "q7a-dialog__title", head);
    title.textContent = options.title;
    title.id = `q7a-dialog-${Math.random().toString(36).slice(2)}`;
    this.root.setAttribute("aria-labelledby", title.id);
    const close = button("\u00d7", "q7a-dialog__close", () => this.cancel(), head);
    close.setAttribute("aria-label", "Close");
    this.body = element("div", "q7a-dialog__body", this.root);
    this.footer = element("div", "q7a-dialog__foot", this.root);
    this.root.addEventListener("keydown", (event) => this.onKey(event));
    // Focus is inside from the start, so Escape and Tab work before the
    // caller moves it to a field.
    this.root.tabIndex = -1;
    this.root.focus();
  }

  /** Focuses the first control that takes input, else the first button. */
  focusFirst(): void {
    const target =
      this.root.querySelector<HTMLElement>(".q7a-dialog__body :is(input, select, textarea):not([disabled])") ??
      this.footer.querySelector<HTMLElement>("button");
    target?.focus();
  }

  /** Cancel and the primary button, which closes the dialog before `onOk`. */
  actions(okText: string, onOk: () => void): HTMLButtonElement {
    button("Cancel", "", () => this.cancel(), this.footer);
    return button(
      okText,
      "q7a-button--primary",
      () => {
        this.close();
        onOk();
      },
      this.footer,
    );
  }

  cancel(): void {
    this.close();
    this.options.onCancel?.();
  }

  close(): void {
    this.backdrop.remove();
    if (this.previous instanceof HTMLElement && this.previous.isConnected) this.previous.focus();
  }

  get isOpen(): boolean {
    return this.backdrop.isConnected;
  }

  private onKey(event: KeyboardEvent): void {
    if (event.key === "Escape") {
      event.preventDefault();
      this.cancel();
    } else if (event.key === "Tab") {
      const focusable = Array.from(
        this.root.querySelectorAll<HTMLElement>("button, input, select, textarea, [tabindex='0']"),
      ).filter((node) => !node.hasAttribute("disabled") && node.offsetParent !== null);
      if (focusable.length === 0) return;
      const first = focusable[0];
      const last = focusable[focusable.length - 1];
      if (event.shiftKey && document.activeElement === first) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && document.activeElement === last) {
        event.preventDefault();
        first.focus();
      }
    }
  }
}

/** A message box with the lines of a server message and an OK button. */
export function showMessage(layer: HTMLElement, lines: string[], title = "Message"): Dialog {
  const dialog = new Dialog(layer, { title, className: "q7a-message" });
  const text = element("div", "q7a-message__text", dialog.body);
  text.setAttribute("role", "alert");
  for (const line of lines) element("p", "", text).textContent = line === "" ? "\u00a0" : line;
  button("OK", "q7a-button--primary", () => dialog.close(), dialog.footer);
  dialog.focusFirst();
  return dialog;
}

/** Asks for one text (or a longer one with `multiline`); null when cancelled. */
export function askText(
  layer: HTMLElement,
  title: string,
  prompt: string,
  onDone: (text: string) => void,
  { multiline = false, value = "" } = {},
): Dialog {
  const dialog = new Dialog(layer, { title });
  const label = element("label", "q7a-field", dialog.body);
  element("span", "q7a-field__label", label).textContent = prompt;
  const control = multiline
    ? element("textarea", "q7a-input q7a-input--memo", label)
    : element("input", "q7a-input", label);
  control.value = value;
  const ok = () => {
    dialog.close();
    onDone(control.value);
  };
  control.addEventListener("keydown", (event) => {
    const key = event as KeyboardEvent;
    if (key.key === "Enter" && (!multiline || key.ctrlKey || key.metaKey)) {
      key.preventDefault();
      ok();
    }
  });
  button("Cancel", "", () => dialog.cancel(), dialog.footer);
  button("OK", "q7a-button--primary", ok, dialog.footer);
  dialog.focusFirst();
  return dialog;
}

/** Asks a yes/no question. */
export function confirmAction(layer: HTMLElement, title: string, question: string, onYes: () => void): Dialog {
  const dialog = new Dialog(layer, { title });
  element("p", "q7a-message__text", dialog.body).textContent = question;
  button("Cancel", "", () => dialog.cancel(), dialog.footer);
  const yes = button(
    title,
    "q7a-button--primary",
    () => {
      dialog.close();
      onYes();
    },
    dialog.footer,
  );
  yes.focus();
  return dialog;
}
