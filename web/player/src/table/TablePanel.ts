// The table's side panel: chat with the dealer's lines, the history of the
// last hands, the table information and the player's statistics, one at a
// time behind tabs.

import { ChatPane } from "../lobby/ChatPane";
import { LanguageTexts } from "../LanguageTexts";
import { button, element } from "../ui/Dom";

const kHandsKept = 10;

type TTab = "chat" | "history" | "info" | "stats";

export class TablePanel {
  readonly element: HTMLElement;
  readonly chat: ChatPane;
  private readonly history: HTMLElement;
  private readonly info: HTMLElement;
  private readonly stats: HTMLElement;
  private readonly tabs = new Map<TTab, [HTMLButtonElement, HTMLElement]>();
  private readonly hands = new Map<string, string[]>();

  constructor(texts: LanguageTexts, onChat: (text: string) => void) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.element = element("aside", "q7-tpanel");
    const bar = element("div", "q7-tpanel__tabs", this.element);
    bar.setAttribute("role", "tablist");
    this.chat = new ChatPane(t("InfoChat", "Chat"), t("TableCaptionChatText", "Chat"), onChat);
    this.history = element("div", "q7-tpanel__history");
    this.info = element("pre", "q7-tpanel__info");
    this.stats = element("pre", "q7-tpanel__stats");
    const panes: Array<[TTab, string, HTMLElement]> = [
      ["chat", t("InfoChat", "Chat"), this.chat.element],
      ["history", t("InfoHistory", "History"), this.history],
      ["info", t("InfoGeneral", "General"), this.info],
      ["stats", t("InfoStats", "Statistics"), this.stats],
    ];
    for (const [tab, caption, pane] of panes) {
      const node = button(caption, "q7-button--quiet", () => this.show(tab), bar);
      node.setAttribute("role", "tab");
      node.dataset.tab = tab;
      pane.classList.add("q7-tpanel__pane");
      this.element.appendChild(pane);
      this.tabs.set(tab, [node, pane]);
    }
    this.show("chat");
  }

  show(tab: TTab): void {
    for (const [name, [node, pane]] of this.tabs) {
      node.setAttribute("aria-selected", String(name === tab));
      pane.hidden = name !== tab;
    }
  }

  /** "History": lines of one hand; the last hands are kept, newest first. */
  addHistory(hand: string, lines: string[]): void {
    const kept = this.hands.get(hand) ?? [];
    this.hands.delete(hand);
    this.hands.set(hand, kept.concat(lines.filter((l) => l !== "")));
    while (this.hands.size > kHandsKept) this.hands.delete(this.hands.keys().next().value as string);
    this.history.textContent = "";
    for (const [number, text] of [...this.hands.entries()].reverse()) {
      const block = element("section", "q7-tpanel__hand", this.history);
      element("h3", "", block).textContent = `# ${number}`;
      element("pre", "", block).textContent = text.join("\n");
    }
  }

  setInfo(lines: string[], description: string): void {
    this.info.textContent = (description ? `${description}\n\n` : "") + lines.join("\n");
  }

  setStats(lines: string[]): void {
    this.stats.textContent = lines.join("\n");
  }
}
