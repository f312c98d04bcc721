// Hand histories: one of the server's last thousand hands by its number,
// shown as the table wrote it (every player's cards included), or in the
// layout hand trackers import, which the administrator saves as a file.

import { packetText, TPacket } from "../net/Packets";
import { button, element, field, input } from "../ui/Dom";
import { TConsoleContext, View } from "./View";

export class HistoryView extends View {
  private readonly hand: HTMLInputElement;
  private readonly hero: HTMLInputElement;
  private readonly heading: HTMLHeadingElement;
  private readonly text: HTMLPreElement;
  private readonly save: HTMLButtonElement;
  private shown = { hand: "", text: "", tracker: false };

  constructor(ctx: TConsoleContext, parent: HTMLElement) {
    super("history", "Hand History", ctx, parent);
    const form = element("div", "q7a-history__form", this.root);
    form.addEventListener("keydown", (event) => {
      if (event.key !== "Enter" || !(event.target instanceof HTMLInputElement)) return;
      event.preventDefault();
      this.ask("HandHistory");
    });
    this.hand = this.box(form, "Hand number", "hand");
    this.hand.inputMode = "numeric";
    this.hero = this.box(form, "Hero (tracker export, optional)", "hero");
    button("Show", "q7a-button--primary", () => this.ask("HandHistory"), form);
    button("Tracker export", "", () => this.ask("HandHistoryExport"), form);
    this.save = button("Save as file", "", () => this.download(), form);
    this.save.disabled = true;
    this.heading = element("h2", "q7a-history__title", this.root);
    this.text = element("pre", "q7a-log q7a-history__text", this.root);
    this.text.tabIndex = 0;
    this.text.setAttribute("aria-label", "Hand history");
    ctx.socket.on("HandHistory", (p) => this.showHand(p, false));
    ctx.socket.on("HandHistoryExport", (p) => this.showHand(p, true));
  }

  load(): void {}

  focus(): void {
    this.hand.focus();
  }

  private box(form: HTMLElement, label: string, name: string): HTMLInputElement {
    const box = input("text", "q7a-input", field(label, form));
    box.name = name;
    box.spellcheck = false;
    return box;
  }

  private ask(command: "HandHistory" | "HandHistoryExport"): void {
    const hand = this.hand.value.trim();
    if (hand === "") return this.hand.focus();
    const fields: Record<string, string> = { Hand: hand };
    if (command === "HandHistoryExport") fields.Hero = this.hero.value.trim();
    this.ctx.socket.send(command, fields);
  }

  private showHand(packet: TPacket, tracker: boolean): void {
    this.shown = { hand: packetText(packet, "Hand"), text: packetText(packet, "Text"), tracker };
    this.heading.textContent = `Hand ${this.shown.hand}${tracker ? " (tracker export)" : ""}`;
    this.text.textContent = this.shown.text.replace(/\r\n?/g, "\n");
    this.save.disabled = false;
  }

  private download(): void {
    const { hand, text, tracker } = this.shown;
    const link = element("a", "", document.body);
    link.href = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
    link.download = `Hand ${hand}${tracker ? " tracker" : ""}.txt`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    link.remove();
  }
}
