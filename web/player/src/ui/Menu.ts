// A button that opens a list of commands under it. Arrow keys move through
// the entries, Escape closes the list and gives the focus back.

import { element } from "./Dom";

export interface TMenuItem {
  text: string;
  action: string;
  run: () => void;
  disabled?: boolean;
}

export class Menu {
  readonly element: HTMLElement;
  private readonly trigger: HTMLButtonElement;
  private readonly list: HTMLElement;

  constructor(
    caption: string,
    private readonly items: () => TMenuItem[],
    className = "",
  ) {
    this.element = element("div", `q7-menu ${className}`.trim());
    this.trigger = element("button", "q7-button q7-button--quiet q7-menu__trigger", this.element);
    this.trigger.type = "button";
    this.trigger.textContent = caption;
    this.trigger.setAttribute("aria-haspopup", "menu");
    this.trigger.setAttribute("aria-expanded", "false");
    this.list = element("div", "q7-menu__list", this.element);
    this.list.setAttribute("role", "menu");
    this.list.hidden = true;
    this.trigger.addEventListener("click", () => (this.list.hidden ? this.open() : this.close()));
    this.list.addEventListener("keydown", (event) => this.onKey(event));
    document.addEventListener("pointerdown", (event) => {
      if (!this.element.contains(event.target as Node)) this.close();
    });
  }

  setDisabled(disabled: boolean): void {
    this.trigger.disabled = disabled;
    if (disabled) this.close();
  }

  private open(): void {
    this.list.textContent = "";
    for (const item of this.items()) {
      const entry = element("button", "q7-menu__item", this.list);
      entry.type = "button";
      entry.setAttribute("role", "menuitem");
      entry.textContent = item.text;
      entry.dataset.action = item.action;
      entry.disabled = item.disabled === true;
      entry.addEventListener("click", () => {
        this.close();
        item.run();
      });
    }
    this.list.hidden = false;
    this.trigger.setAttribute("aria-expanded", "true");
    this.entries()[0]?.focus();
  }

  private close(): void {
    if (this.list.hidden) return;
    this.list.hidden = true;
    this.trigger.setAttribute("aria-expanded", "false");
  }

  private entries(): HTMLButtonElement[] {
    return [...this.list.querySelectorAll<HTMLButtonElement>(".q7-menu__item:not([disabled])")];
  }

  private onKey(event: KeyboardEvent): void {
    const entries = this.entries();
    const i = entries.indexOf(document.activeElement as HTMLButtonElement);
    if (event.key === "ArrowDown") entries[(i + 1) % entries.length]?.focus();
    else if (event.key === "ArrowUp") entries[(i - 1 + entries.length) % entries.length]?.focus();
    else if (event.key === "Escape") {
      this.close();
      this.trigger.focus();
    } else return;
    event.preventDefault();
    event.stopPropagation();
  }
}
