// A game list's row: focusable, marked selected, chosen by a click or the
// space bar, opened by a double click or Enter; the arrow keys move the
// choice to the row above or below.

import { element } from "../ui/Dom";

export function listRow(
  body: HTMLElement,
  id: string,
  selected: boolean,
  onSelect: () => void,
  onOpen: () => void,
): HTMLTableRowElement {
  const tr = element("tr", "q7-list__row");
  tr.tabIndex = 0;
  tr.dataset.table = id;
  tr.setAttribute("aria-selected", String(selected));
  const select = () => {
    for (const other of body.querySelectorAll("tr")) other.setAttribute("aria-selected", String(other === tr));
    onSelect();
  };
  tr.addEventListener("click", select);
  tr.addEventListener("dblclick", onOpen);
  tr.addEventListener("keydown", (event) => {
    if (event.key === "Enter") onOpen();
    else if (event.key === " ") select();
    else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      const next = (
        event.key === "ArrowDown" ? tr.nextElementSibling : tr.previousElementSibling
      ) as HTMLElement | null;
      next?.focus();
      next?.click();
    } else return;
    event.preventDefault();
  });
  return tr;
}
