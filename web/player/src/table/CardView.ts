// Card faces from the deck pictures (13 columns by 5 rows of 90x126 cells:
// card c at column (c-1) div 4, row (c-1) mod 4; the back at column 0, row
// 4). Code 53 is a card face down, 0 no card. Each card carries a label for
// screen readers ("Ace of spades").

import { element } from "../ui/Dom";

const kRanks = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King", "Ace"];
const kSuits = ["clubs", "diamonds", "hearts", "spades"];
export const kFaceDown = 53;

export function cardName(code: number): string {
  if (code === kFaceDown) return "face down";
  if (code < 1 || code > 52) return "";
  return `${kRanks[Math.floor((code - 1) / 4)]} of ${kSuits[(code - 1) % 4]}`;
}

export function setCard(node: HTMLElement, code: number, deck: number): void {
  node.dataset.card = String(code);
  node.hidden = code <= 0;
  if (code <= 0) return;
  const back = code === kFaceDown || code > 52;
  const column = back ? 0 : Math.floor((code - 1) / 4);
  const row = back ? 4 : (code - 1) % 4;
  node.style.backgroundImage = `url("Image?Name=Cards${deck}")`;
  node.style.backgroundPosition = `${(column / 12) * 100}% ${(row / 4) * 100}%`;
  node.classList.toggle("q7-card--back", back);
  node.setAttribute("aria-label", cardName(code));
}

export function cardElement(code: number, deck: number, parent?: HTMLElement): HTMLElement {
  const node = element("span", "q7-card", parent);
  node.setAttribute("role", "img");
  setCard(node, code, deck);
  return node;
}
