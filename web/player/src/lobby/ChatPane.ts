// A chat pane (lobby or table): lines of speaker and text, newest at the
// bottom, and a line to type into. Texts are shown as text, never as markup;
// colours come from the server as "#RRGGBB" and anything else is ignored.

import { element } from "../ui/Dom";
import { setRichText } from "../util/RichText";

const kMaxLines = 200;
const kColour = /^#[0-9a-fA-F]{6}$/;

// The site picks chat colours for a light window; on this dark stage a dark
// colour is lifted towards white until it reads.
function readable(colour: string): string {
  const [r, g, b] = [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16));
  const light = (0.299 * r + 0.587 * g + 0.114 * b) / 255;
  if (light >= 0.45) return colour;
  const mix = (c: number) => Math.round(c + (255 - c) * 0.55);
  return `rgb(${mix(r)}, ${mix(g)}, ${mix(b)})`;
}

export class ChatPane {
  readonly element: HTMLElement;
  private readonly log: HTMLElement;
  private readonly input: HTMLInputElement;

  constructor(caption: string, placeholder: string, onSend: (text: string) => void) {
    this.element = element("section", "q7-chat");
    element("h2", "q7-panel__title", this.element).textContent = caption;
    this.log = element("div", "q7-chat__log", this.element);
    this.log.setAttribute("role", "log");
    this.log.setAttribute("aria-label", caption);
    const form = element("form", "q7-chat__form", this.element);
    this.input = element("input", "q7-input q7-chat__input", form);
    this.input.maxLength = 250;
    this.input.placeholder = placeholder;
    this.input.setAttribute("aria-label", placeholder || caption);
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      const text = this.input.value.trim();
      if (!text) return;
      onSend(text);
      this.input.value = "";
    });
  }

  /** Disables typing (not logged in, or the socket is down). */
  setEnabled(on: boolean): void {
    this.input.disabled = !on;
  }

  add(speaker: string, text: string, colour = "", title = "", dealer = false): void {
    const line = element("div", `q7-chat__line${dealer ? " q7-chat__line--dealer" : ""}`, this.log);
    if (speaker) {
      const who = element("span", "q7-chat__speaker", line);
      who.textContent = title ? `${speaker} (${title}): ` : `${speaker}: `;
      if (kColour.test(colour)) who.style.color = readable(colour);
    }
    setRichText(element("span", "q7-chat__text", line), text);
    while (this.log.childElementCount > kMaxLines) this.log.firstElementChild?.remove();
    this.log.scrollTop = this.log.scrollHeight;
  }
}
