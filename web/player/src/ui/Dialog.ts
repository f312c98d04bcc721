// Modal dialogs over the current screen: a dimmed backdrop and one panel with
// a title, a body and a row of buttons. Dialogs stack (a message may open over
// the login form) and the top one takes the keyboard: Enter presses its
// default button, Escape its cancel button, and Tab stays inside it. Closing
// gives the focus back to where it was.

import { setRichText } from "../util/RichText";
import { button, element } from "./Dom";

export interface TDialogButton {
  text: string;
  /** Returning false keeps the dialog open (e.g. a form with an error). */
  onClick?: () => boolean | void | Promise<boolean | void>;
  isDefault?: boolean;
  isCancel?: boolean;
}

export class Dialog {
  readonly root: HTMLElement;
  readonly body: HTMLElement;
  private readonly footer: HTMLElement;
  private readonly titleNode: HTMLElement;
  private buttons: Array<{ spec: TDialogButton; node: HTMLButtonElement }> = [];
  private closedHandlers: Array<() => void> = [];
  private busy = false;
  isOpen = false;

  constructor(title: string, className = "") {
    this.root = element("div", `q7-dialog ${className}`.trim());
    this.root.setAttribute("role", "dialog");
    this.root.setAttribute("aria-modal", "true");
    const panel = element("div", "q7-dialog__panel", this.root);
    this.titleNode = element("div", "q7-dialog__title", panel);
    this.titleNode.id = `q7-dialog-${Math.random().toString(36).slice(2)}`;
    this.root.setAttribute("aria-labelledby", this.titleNode.id);
    this.setTitle(title);
    this.body = element("div", "q7-dialog__body", panel);
    this.footer = element("div", "q7-dialog__footer", panel);
  }

  setTitle(title: string): void {
    this.titleNode.textContent = title;
  }

  /** Replaces the buttons. */
  setButtons(specs: TDialogButton[]): void {
    this.footer.textContent = "";
    this.buttons = specs.map((spec) => {
      const node = button(
        spec.text,
        spec.isDefault ? "q7-button--default" : "q7-button--quiet",
        () => {
          void this.press(spec);
        },
        this.footer,
      );
      return { spec, node };
    });
  }

  /** Runs when the dialog closes, whatever closed it. */
  onClosed(handler: () => void): void {
    this.closedHandlers.push(handler);
  }

  close(): void {
    if (!this.isOpen) return;
    this.isOpen = false;
    this.root.remove();
    for (const handler of this.closedHandlers.splice(0)) handler();
  }

  /** Presses the default (Enter) or cancel (Escape) button; false when there is none. */
  pressKind(kind: "default" | "cancel"): boolean {
    const found = this.buttons.find((b) => (kind === "default" ? b.spec.isDefault : b.spec.isCancel));
    if (!found || found.node.disabled) return false;
    void this.press(found.spec);
    return true;
  }

  /** Greys the buttons while a request is out, so it cannot be sent twice. */
  setBusy(busy: boolean): void {
    this.busy = busy;
    this.root.classList.toggle("q7-dialog--busy", busy);
    for (const { node } of this.buttons) node.disabled = busy;
  }

  private async press(spec: TDialogButton): Promise<void> {
    if (this.busy) return;
    const result = spec.onClick ? await spec.onClick() : undefined;
    if (result !== false) this.close();
  }
}

const kFocusable =
  'button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), a[href], [tabindex="0"]';

export class DialogLayer {
  private readonly layer: HTMLElement;
  private readonly stack: Dialog[] = [];

  constructor(stageRoot: HTMLElement) {
    let layer = stageRoot.querySelector<HTMLElement>(".q7-dialog-layer");
    if (!layer) {
      layer = element("div", "q7-dialog-layer", stageRoot);
    }
    this.layer = layer;
    document.addEventListener("keydown", (event) => this.onKey(event));
  }

  show(dialog: Dialog): void {
    if (dialog.isOpen) return;
    dialog.isOpen = true;
    this.top()?.root.classList.add("q7-dialog--behind");
    this.stack.push(dialog);
    dialog.onClosed(() => {
      const i = this.stack.indexOf(dialog);
      if (i >= 0) this.stack.splice(i, 1);
      this.layer.classList.toggle("q7-dialog-layer--open", this.stack.length > 0);
      this.top()?.root.classList.remove("q7-dialog--behind");
    });
    const before = document.activeElement as HTMLElement | null;
    dialog.onClosed(() => {
      if (before?.isConnected && !this.top()) before.focus({ preventScroll: true });
      else this.top()?.root.querySelector<HTMLElement>(kFocusable)?.focus({ preventScroll: true });
    });
    this.layer.appendChild(dialog.root);
    this.layer.classList.add("q7-dialog-layer--open");
    // A dialog may say where typing starts (data-autofocus); else the first field.
    const first =
      dialog.root.querySelector<HTMLElement>("[data-autofocus]") ??
      dialog.root.querySelector<HTMLElement>("input:not([disabled]):not([readonly]), select, .q7-button--default");
    first?.focus({ preventScroll: true });
  }

  /** A message with one button; resolves when it is dismissed. */
  message(title: string, text: string, okText: string): Promise<void> {
    return new Promise((resolve) => {
      const dialog = new Dialog(title, "q7-dialog--message");
      setRichText(element("div", "q7-dialog__text", dialog.body), text);
      dialog.setButtons([{ text: okText, isDefault: true, isCancel: true }]);
      dialog.onClosed(() => resolve());
      this.show(dialog);
    });
  }

  /** A question with OK and Cancel; resolves true for OK. */
  confirm(title: string, text: string, okText: string, cancelText: string): Promise<boolean> {
    return new Promise((resolve) => {
      let answer = false;
      const dialog = new Dialog(title, "q7-dialog--message");
      setRichText(element("div", "q7-dialog__text", dialog.body), text);
      dialog.setButtons([
        { text: cancelText, isCancel: true },
        { text: okText, isDefault: true, onClick: () => void (answer = true) },
      ]);
      dialog.onClosed(() => resolve(answer));
      this.show(dialog);
    });
  }

  /** Closes every open dialog (the session they belonged to is gone). */
  closeAll(): void {
    for (const dialog of [...this.stack].reverse()) dialog.close();
  }

  private top(): Dialog | undefined {
    return this.stack[this.stack.length - 1];
  }

  private onKey(event: KeyboardEvent): void {
    const top = this.top();
    if (!top) return;
    if (event.key === "Tab") return this.trapTab(top, event);
    if (event.key === "Escape" && top.pressKind("cancel")) event.preventDefault();
    if (event.key === "Enter" && !(event.target instanceof HTMLButtonElement) && top.pressKind("default")) {
      event.preventDefault();
    }
  }

  // Tab and Shift+Tab cycle through the top dialog's controls only.
  private trapTab(top: Dialog, event: KeyboardEvent): void {
    const items = [...top.root.querySelectorAll<HTMLElement>(kFocusable)].filter((e) => e.offsetParent !== null);
    if (items.length === 0) return event.preventDefault();
    const i = items.indexOf(document.activeElement as HTMLElement);
    const next = event.shiftKey ? (i <= 0 ? items.length - 1 : i - 1) : i < 0 || i === items.length - 1 ? 0 : i + 1;
    items[next].focus();
    event.preventDefault();
  }
}
