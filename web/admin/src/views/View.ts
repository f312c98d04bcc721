// What every page of the console shares: its place in the navigation, the
// packet it loads its list with, and the tools the console lends it.

import { PropertyForm } from "../form/PropertyForm";
import { AdminSocket } from "../net/AdminSocket";
import { button, element } from "../ui/Dom";

export interface TConsoleContext {
  socket: AdminSocket;
  /** Where dialogs open. */
  layer: HTMLElement;
  message(lines: string[], title?: string): void;
  /** The form waiting for the server's verdict takes the next message. */
  awaitVerdict(form: PropertyForm): void;
  /** Opens the players view of one table ("R" ring, "T" tournament). */
  openTable(type: "R" | "T", name: string): void;
}

export abstract class View {
  readonly root: HTMLElement;
  loaded = false;

  constructor(
    readonly id: string,
    readonly title: string,
    protected readonly ctx: TConsoleContext,
    parent: HTMLElement,
  ) {
    this.root = element("section", `q7a-view q7a-view--${id}`, parent);
    this.root.setAttribute("aria-label", title);
    this.root.hidden = true;
  }

  /** Asks the server for the whole list; updates follow by themselves. */
  abstract load(): void;

  show(): void {
    this.root.hidden = false;
    if (!this.loaded) {
      this.loaded = true;
      this.load();
    }
    this.focus();
  }

  hide(): void {
    this.root.hidden = true;
  }

  focus(): void {}
}

export type TNeeds = "any" | "one" | "some";

/** A tool bar whose buttons follow how many rows are selected. */
export class Toolbar {
  readonly root: HTMLDivElement;
  private readonly buttons: { node: HTMLButtonElement; needs: TNeeds }[] = [];

  constructor(parent: HTMLElement, label: string) {
    this.root = element("div", "q7a-toolbar", parent);
    this.root.setAttribute("role", "toolbar");
    this.root.setAttribute("aria-label", label);
  }

  add(text: string, needs: TNeeds, onClick: () => void, title = ""): HTMLButtonElement {
    const node = button(text, "q7a-toolbar__button", onClick, this.root);
    node.dataset.action = text
      .toLowerCase()
      .replace(/[^a-z0-9]+/g, "-")
      .replace(/-$/, "");
    if (title) node.title = title;
    this.buttons.push({ node, needs });
    return node;
  }

  gap(): void {
    element("span", "q7a-toolbar__gap", this.root);
  }

  /** Enables the buttons for `count` selected rows. */
  update(count: number): void {
    for (const { node, needs } of this.buttons)
      node.disabled = (needs === "one" && count !== 1) || (needs === "some" && count === 0);
  }
}
