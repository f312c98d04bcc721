// A live log: the lines the server keeps in memory, then every new line as
// it is written. The view follows the newest line unless the reader has
// scrolled up; a filter shows only the lines holding a text.

import { packetText, packetTexts, TPacket } from "../net/Packets";
import { clear, element, input } from "../ui/Dom";
import { TConsoleContext, View } from "./View";

// Lines kept in the page (the oldest go first).
export const kMaxLogLines = 5000;

export class LogView extends View {
  private lines: string[] = [];
  private readonly list: HTMLOListElement;
  private readonly filter: HTMLInputElement;
  private readonly count: HTMLSpanElement;
  private pending = 0;

  constructor(
    id: string,
    title: string,
    private readonly prefix: string,
    ctx: TConsoleContext,
    parent: HTMLElement,
  ) {
    super(id, title, ctx, parent);
    const bar = element("div", "q7a-grid__bar", this.root);
    this.filter = input("search", "q7a-input q7a-grid__filter", bar);
    this.filter.placeholder = "Filter lines";
    this.filter.setAttribute("aria-label", `Filter ${title}`);
    this.filter.addEventListener("input", () => this.draw());
    this.count = element("span", "q7a-grid__count", bar);
    this.list = element("ol", "q7a-log", this.root);
    this.list.tabIndex = 0;
    this.list.setAttribute("aria-label", title);
    this.list.setAttribute("aria-live", "off");
    ctx.socket.on(`${prefix}Init`, (p) => this.onInit(p));
    ctx.socket.on(`${prefix}Add`, (p) => this.add(packetText(p, "Log")));
  }

  load(): void {
    this.ctx.socket.send(`${this.prefix}Init`);
  }

  focus(): void {
    this.list.focus();
  }

  private onInit(packet: TPacket): void {
    this.lines = packetTexts(packet, "Log").slice(-kMaxLogLines);
    this.draw();
  }

  private add(line: string): void {
    this.lines.push(line);
    if (this.lines.length > kMaxLogLines) this.lines.splice(0, this.lines.length - kMaxLogLines);
    if (!this.pending) this.pending = requestAnimationFrame(() => this.draw());
  }

  private draw(): void {
    this.pending = 0;
    const atEnd = this.list.scrollTop + this.list.clientHeight >= this.list.scrollHeight - 4;
    const needle = this.filter.value.trim().toLowerCase();
    const shown = needle ? this.lines.filter((l) => l.toLowerCase().includes(needle)) : this.lines;
    clear(this.list);
    for (const line of shown) element("li", "", this.list).textContent = line;
    this.count.textContent = `${shown.length} of ${this.lines.length} lines`;
    if (atEnd) this.list.scrollTop = this.list.scrollHeight;
  }
}
