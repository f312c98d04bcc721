// Avatars come from one picture of 96-pixel cells, eight to a row, numbered
// from 1 left to right and top to bottom. Number 0 stands for the player's own
// uploaded picture.

import { element } from "./Dom";

const kColumns = 8;

export function avatarElement(index: number, count: number, player = ""): HTMLElement {
  const node = element("span", "q7-avatar");
  node.setAttribute("aria-hidden", "true");
  setAvatar(node, index, count, player);
  return node;
}

export function setAvatar(node: HTMLElement, index: number, count: number, player = ""): void {
  if (index <= 0 && player) {
    node.style.backgroundImage = `url("Avatar?Player=${encodeURIComponent(player)}")`;
    node.style.backgroundSize = "cover";
    node.style.backgroundPosition = "center";
    return;
  }
  const cell = Math.max(0, Math.min(Math.max(1, count), Math.max(1, index)) - 1);
  const rows = Math.max(1, Math.ceil(Math.max(1, count) / kColumns));
  const column = cell % kColumns;
  const row = Math.floor(cell / kColumns);
  node.style.backgroundImage = 'url("Image?Name=Avatars")';
  node.style.backgroundSize = `${kColumns * 100}% ${rows * 100}%`;
  node.style.backgroundPosition = `${(column / (kColumns - 1)) * 100}% ${rows > 1 ? (row / (rows - 1)) * 100 : 0}%`;
}

/**
 * A grid of every avatar; the chosen one is marked and reported. The grid is
 * one tab stop (the chosen cell); arrow keys move the choice, Home and End
 * jump to the ends.
 */
export function avatarPicker(count: number, chosen: number, onChoose: (index: number) => void): HTMLElement {
  const grid = element("div", "q7-avatar-picker");
  grid.setAttribute("role", "radiogroup");
  const cells: HTMLButtonElement[] = [];
  const mark = (index: number): void => {
    cells.forEach((cell, i) => {
      cell.setAttribute("aria-checked", String(i + 1 === index));
      cell.tabIndex = i + 1 === index ? 0 : -1;
    });
  };
  const total = Math.max(1, count);
  grid.addEventListener("keydown", (event) => {
    const current = cells.findIndex((cell) => cell.getAttribute("aria-checked") === "true") + 1 || 1;
    const steps: Record<string, number> = { ArrowRight: 1, ArrowLeft: -1, ArrowDown: kColumns, ArrowUp: -kColumns };
    let next = current;
    if (event.key in steps) next = current + steps[event.key];
    else if (event.key === "Home") next = 1;
    else if (event.key === "End") next = total;
    else return;
    event.preventDefault();
    next = Math.max(1, Math.min(total, next));
    mark(next);
    onChoose(next);
    cells[next - 1].focus();
  });
  for (let i = 1; i <= Math.max(1, count); i++) {
    const cell = element("button", "q7-avatar-picker__cell", grid);
    cell.type = "button";
    cell.setAttribute("role", "radio");
    cell.setAttribute("aria-label", `Avatar ${i}`);
    cell.dataset.avatar = String(i);
    cell.appendChild(avatarElement(i, count));
    cell.addEventListener("click", () => {
      mark(i);
      onChoose(i);
    });
    cells.push(cell);
  }
  mark(chosen);
  return grid;
}
