// What the ring and tournament lists share: the table with its sortable
// column headers (a click sorts by the column, a second click turns the
// order round) and the note shown when no row passes, and the rows:
// focusable, marked selected, chosen by a click or the space bar, opened by
// a double click or Enter; the arrow keys move the choice to the row above
// or below.

import { LanguageTexts } from "../LanguageTexts";
import { element } from "../ui/Dom";

export interface TListColumn<T> {
  key: string;
  caption: string;
  fallback: string;
  value: (item: T) => string | number;
}

export class ListTable<T extends { id: string }> {
  readonly body: HTMLElement;
  readonly empty: HTMLElement;
  private readonly headers: HTMLElement[] = [];
  private sortUp = true;

  constructor(
    root: HTMLElement,
    texts: LanguageTexts,
    private readonly columns: TListColumn<T>[],
    private sortKey: string,
    onSort: () => void,
  ) {
    const scroller = element("div", "q7-ring__scroller", root);
    const table = element("table", "q7-list q7-ring__table", scroller);
    const head = element("tr", "", element("thead", "", table));
    for (const column of columns) {
      const th = element("th", `q7-list__col--${column.key}`, head);
      th.setAttribute("aria-sort", "none");
      const sorter = element("button", "q7-list__sort", th);
      sorter.type = "button";
      sorter.textContent = texts.get(column.caption, column.fallback);
      sorter.addEventListener("click", () => {
        this.sortUp = this.sortKey === column.key ? !this.sortUp : true;
        this.sortKey = column.key;
        onSort();
      });
      this.headers.push(th);
    }
    this.body = element("tbody", "", table);
    this.empty = element("div", "q7-list__empty", scroller);
  }

  /** The items in the chosen order (ties by id); the headers show it. */
  sorted(items: T[]): T[] {
    this.columns.forEach((column, i) => {
      const sort = column.key === this.sortKey ? (this.sortUp ? "ascending" : "descending") : "none";
      this.headers[i].setAttribute("aria-sort", sort);
    });
    const column = this.columns.find((c) => c.key === this.sortKey) ?? this.columns[0];
    const sign = this.sortUp ? 1 : -1;
    return items.sort((a, b) => {
      const x = column.value(a);
      const y = column.value(b);
      return (x < y ? -1 : x > y ? 1 : a.id.localeCompare(b.id)) * sign;
    });
  }
}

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
