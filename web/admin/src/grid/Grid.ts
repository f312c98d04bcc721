// A sortable, filterable grid of rows kept by key. Click a heading to sort
// (again for the other way), drag a heading's right edge to resize, type in
// the filter box to thin the rows. Rows are selected with the mouse (Ctrl
// toggles, Shift extends) or the keyboard (arrows, Home/End, Shift+arrows,
// Ctrl+A); Enter or a double click opens the row. Changes arriving in bursts
// are drawn once per frame.

import { Dialog } from "../ui/Dialog";
import { button, clear, element, input } from "../ui/Dom";
import {
  columnsFromArrays,
  kMinWidth,
  rowFromArray,
  TGridColumn,
  TGridRow,
  TSortOrder,
  visibleKeys,
} from "./GridModel";

export interface TGridOptions {
  /** The grid's name for screen readers and its CSS hook ("accounts"). */
  name: string;
  label: string;
  /** The column whose text is a row's key; the first column when empty. */
  keyColumn?: string;
  /** The dialog layer (the column chooser). */
  layer: HTMLElement;
  onActivate?: (key: string) => void;
  onSelection?: (keys: string[]) => void;
  /** The layout changed (shown columns, order, widths); absent: not stored. */
  onLayout?: (columns: TGridColumn[]) => void;
}

// More rows than this are not drawn; the count tells the filter to narrow them.
const kMaxDrawn = 2000;

export class Grid {
  readonly root: HTMLDivElement;
  private columns: TGridColumn[] = [];
  private readonly rows = new Map<string, TGridRow>();
  private order: string[] = [];
  private readonly selected = new Set<string>();
  private anchor = "";
  private cursor = "";
  private sort: TSortOrder | null = null;
  private filter = "";
  private frozen = false;
  private pending = 0;
  private readonly filterInput: HTMLInputElement;
  private readonly count: HTMLSpanElement;
  private readonly scroller: HTMLDivElement;
  private readonly table: HTMLTableElement;

  constructor(
    parent: HTMLElement,
    private readonly options: TGridOptions,
  ) {
    this.root = element("div", `q7a-grid q7a-grid--${options.name}`, parent);
    const bar = element("div", "q7a-grid__bar", this.root);
    this.filterInput = input("search", "q7a-input q7a-grid__filter", bar);
    this.filterInput.placeholder = "Filter: text, or Column:text";
    this.filterInput.setAttribute("aria-label", `Filter ${options.label}`);
    this.filterInput.addEventListener("input", () => {
      this.filter = this.filterInput.value;
      this.schedule();
    });
    this.filterInput.addEventListener("keydown", (event) => {
      if (event.key === "ArrowDown") {
        event.preventDefault();
        this.focus();
      }
    });
    this.count = element("span", "q7a-grid__count", bar);
    this.count.setAttribute("aria-live", "polite");
    if (options.onLayout) button("Columns\u2026", "q7a-grid__columns", () => this.chooseColumns(), bar);
    this.scroller = element("div", "q7a-grid__scroll", this.root);
    this.scroller.tabIndex = 0;
    this.scroller.setAttribute("role", "grid");
    this.scroller.setAttribute("aria-label", options.label);
    this.scroller.setAttribute("aria-multiselectable", "true");
    this.scroller.addEventListener("keydown", (event) => this.onKey(event));
    this.table = element("table", "q7a-grid__table", this.scroller);
    // Rows are found from the event, so a redraw never drops a click.
    this.table.addEventListener("mousedown", (event) => {
      const key = this.rowKeyOf(event);
      if (key !== null) this.onRowClick(key, event);
    });
    this.table.addEventListener("dblclick", (event) => {
      const key = this.rowKeyOf(event);
      if (key !== null) this.options.onActivate?.(key);
    });
  }

  get columnList(): TGridColumn[] {
    return this.columns;
  }

  setColumns(columns: TGridColumn[]): void {
    this.columns = columns;
    this.schedule();
  }

  setColumnArrays(names: string[], numbers: string[], show: string[], widths: string[]): void {
    this.setColumns(columnsFromArrays(names, numbers, show, widths));
  }

  /** Replaces every row (arrays in column order). */
  setRowArrays(rows: string[][]): void {
    this.rows.clear();
    for (const values of rows) this.put(rowFromArray(this.columns, values));
    for (const key of [...this.selected]) if (!this.rows.has(key)) this.selected.delete(key);
    this.schedule();
  }

  /** Adds a row or replaces the row of the same key. */
  put(row: TGridRow): void {
    const key = this.keyOf(row);
    if (key === "") return;
    this.rows.set(key, row);
    this.schedule();
  }

  /** Merges texts into a row by column name (adds the row if missing). */
  merge(key: string, values: TGridRow): void {
    const row = { ...(this.rows.get(key) ?? {}), ...values };
    this.rows.set(key, row);
    this.schedule();
  }

  remove(key: string): void {
    this.rows.delete(key);
    this.selected.delete(key);
    this.schedule();
  }

  row(key: string): TGridRow | undefined {
    return this.rows.get(key);
  }

  get size(): number {
    return this.rows.size;
  }

  /** While frozen, changes are kept but not drawn (a bulk change under way). */
  freeze(frozen: boolean): void {
    this.frozen = frozen;
    if (!frozen) this.schedule();
  }

  selection(): string[] {
    return this.order.filter((key) => this.selected.has(key));
  }

  select(keys: string[]): void {
    this.selected.clear();
    for (const key of keys) if (this.rows.has(key)) this.selected.add(key);
    this.cursor = this.anchor = keys[0] ?? "";
    this.schedule();
    this.options.onSelection?.(this.selection());
  }

  focus(): void {
    this.scroller.focus();
    if (!this.cursor && this.order.length > 0) this.select([this.order[0]]);
  }

  /** Draws now (tests and callers that measure the page). */
  flush(): void {
    if (this.pending) cancelAnimationFrame(this.pending);
    this.pending = 0;
    this.draw();
  }

  private keyOf(row: TGridRow): string {
    const name = this.options.keyColumn || this.columns[0]?.name || "";
    return row[name] ?? "";
  }

  private schedule(): void {
    if (this.frozen || this.pending) return;
    this.pending = requestAnimationFrame(() => {
      this.pending = 0;
      this.draw();
    });
  }

  private draw(): void {
    this.order = visibleKeys(this.rows, this.columns, this.filter, this.sort);
    const shown = this.columns.filter((c) => c.show);
    clear(this.table);
    const colgroup = element("colgroup", "", this.table);
    for (const column of shown) element("col", "", colgroup).style.width = `${column.width}px`;
    const head = element("tr", "", element("thead", "", this.table));
    shown.forEach((column) => this.drawHeading(head, column));
    const body = element("tbody", "", this.table);
    for (const key of this.order.slice(0, kMaxDrawn)) {
      const row = this.rows.get(key)!;
      const tr = element("tr", "", body);
      tr.dataset.key = key;
      tr.setAttribute("role", "row");
      const isSelected = this.selected.has(key);
      tr.setAttribute("aria-selected", String(isSelected));
      if (isSelected) tr.classList.add("is-selected");
      if (key === this.cursor) tr.classList.add("is-cursor");
      for (const column of shown) {
        const td = element("td", column.numeric ? "is-number" : "", tr);
        td.textContent = row[column.name] ?? "";
      }
    }
    const drawn = Math.min(this.order.length, kMaxDrawn);
    let text = `${this.order.length} of ${this.rows.size}`;
    if (drawn < this.order.length) text += ` (first ${drawn} shown: narrow the filter)`;
    this.count.textContent = text;
  }

  private drawHeading(head: HTMLElement, column: TGridColumn): void {
    const th = element("th", column.numeric ? "is-number" : "", head);
    th.dataset.column = column.name;
    th.setAttribute(
      "aria-sort",
      this.sort?.column === column.name ? (this.sort.descending ? "descending" : "ascending") : "none",
    );
    const sortButton = button(column.name, "q7a-grid__sort", () => this.sortBy(column.name), th);
    sortButton.title = `Sort by ${column.name}`;
    const grip = element("span", "q7a-grid__grip", th);
    grip.addEventListener("pointerdown", (event) => this.resize(column, th, event));
  }

  private rowKeyOf(event: Event): string | null {
    const tr = (event.target as HTMLElement).closest?.("tbody tr") as HTMLElement | null;
    return tr?.dataset.key ?? null;
  }

  /** Marks the selected rows and the cursor without drawing the rows anew. */
  private paintSelection(): void {
    for (const tr of Array.from(this.table.querySelectorAll<HTMLElement>("tbody tr"))) {
      const key = tr.dataset.key ?? "";
      const isSelected = this.selected.has(key);
      tr.classList.toggle("is-selected", isSelected);
      tr.setAttribute("aria-selected", String(isSelected));
      tr.classList.toggle("is-cursor", key === this.cursor);
    }
  }

  private sortBy(name: string): void {
    this.sort =
      this.sort?.column === name
        ? { column: name, descending: !this.sort.descending }
        : { column: name, descending: false };
    this.draw();
  }

  private resize(column: TGridColumn, th: HTMLElement, start: PointerEvent): void {
    start.preventDefault();
    const startX = start.clientX;
    const startWidth = column.width;
    const col = this.table.querySelectorAll("col")[Array.from(th.parentElement!.children).indexOf(th)] as HTMLElement;
    const move = (event: PointerEvent) => {
      column.width = Math.max(kMinWidth, Math.round(startWidth + event.clientX - startX));
      if (col) col.style.width = `${column.width}px`;
    };
    const up = () => {
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerup", up);
      if (column.width !== startWidth) this.options.onLayout?.(this.columns);
    };
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerup", up);
  }

  private onRowClick(key: string, event: MouseEvent): void {
    if (event.button !== 0) return;
    if (event.shiftKey && this.anchor) {
      this.selectRange(this.anchor, key);
    } else if (event.ctrlKey || event.metaKey) {
      if (this.selected.has(key)) this.selected.delete(key);
      else this.selected.add(key);
      this.anchor = key;
    } else {
      this.selected.clear();
      this.selected.add(key);
      this.anchor = key;
    }
    this.cursor = key;
    this.scroller.focus({ preventScroll: true });
    this.paintSelection();
    this.options.onSelection?.(this.selection());
  }

  private selectRange(from: string, to: string): void {
    const a = this.order.indexOf(from);
    const b = this.order.indexOf(to);
    if (a < 0 || b < 0) return;
    this.selected.clear();
    for (let i = Math.min(a, b); i <= Math.max(a, b); i++) this.selected.add(this.order[i]);
  }

  private onKey(event: KeyboardEvent): void {
    const index = this.order.indexOf(this.cursor);
    let next = -1;
    if (event.key === "ArrowDown") next = Math.min(this.order.length - 1, index + 1);
    else if (event.key === "ArrowUp") next = Math.max(0, index - 1);
    else if (event.key === "Home") next = 0;
    else if (event.key === "End") next = this.order.length - 1;
    else if (event.key === "PageDown") next = Math.min(this.order.length - 1, index + 15);
    else if (event.key === "PageUp") next = Math.max(0, index - 15);
    else if (event.key === "Enter" && this.cursor) {
      event.preventDefault();
      this.options.onActivate?.(this.cursor);
      return;
    } else if (event.key === "a" && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      this.order.forEach((key) => this.selected.add(key));
      this.paintSelection();
      this.options.onSelection?.(this.selection());
      return;
    } else if (event.key === " " && this.cursor) {
      event.preventDefault();
      if (this.selected.has(this.cursor)) this.selected.delete(this.cursor);
      else this.selected.add(this.cursor);
      this.paintSelection();
      this.options.onSelection?.(this.selection());
      return;
    } else if (event.key === "/") {
      event.preventDefault();
      this.filterInput.focus();
      return;
    }
    if (next < 0 || this.order.length === 0) return;
    event.preventDefault();
    const key = this.order[next];
    if (event.shiftKey && this.anchor) {
      this.selectRange(this.anchor, key);
    } else {
      this.selected.clear();
      this.selected.add(key);
      this.anchor = key;
    }
    this.cursor = key;
    this.paintSelection();
    this.table.querySelector("tr.is-cursor")?.scrollIntoView({ block: "nearest" });
    this.options.onSelection?.(this.selection());
  }

  /** The column chooser: show or hide, reorder, set widths; saved on OK. */
  private chooseColumns(): void {
    const work = this.columns.map((c) => ({ ...c }));
    const dialog = new Dialog(this.options.layer, {
      title: `${this.options.label}: columns`,
      className: "q7a-columns",
    });
    const list = element("ol", "q7a-columns__list", dialog.body);
    const drawList = () => {
      clear(list);
      work.forEach((column, i) => {
        const item = element("li", "q7a-columns__item", list);
        const label = element("label", "q7a-columns__name", item);
        const check = input("checkbox", "", label);
        check.checked = column.show;
        check.addEventListener("change", () => (column.show = check.checked));
        element("span", "", label).textContent = column.name;
        const width = input("number", "q7a-input q7a-columns__width", item);
        width.min = String(kMinWidth);
        width.value = String(column.width);
        width.setAttribute("aria-label", `Width of ${column.name}`);
        width.addEventListener(
          "change",
          () => (column.width = Math.max(kMinWidth, Number(width.value) || column.width)),
        );
        const move = (delta: number) => {
          const j = i + delta;
          if (j < 0 || j >= work.length) return;
          [work[i], work[j]] = [work[j], work[i]];
          drawList();
          (
            list.children[j]?.querySelector(delta < 0 ? ".q7a-columns__up" : ".q7a-columns__down") as HTMLElement | null
          )?.focus();
        };
        button("\u2191", "q7a-columns__up", () => move(-1), item).setAttribute("aria-label", `Move ${column.name} up`);
        button("\u2193", "q7a-columns__down", () => move(1), item).setAttribute(
          "aria-label",
          `Move ${column.name} down`,
        );
      });
    };
    drawList();
    button("Cancel", "", () => dialog.cancel(), dialog.footer);
    button(
      "Save layout",
      "q7a-button--primary",
      () => {
        dialog.close();
        this.columns = work;
        this.draw();
        this.options.onLayout?.(this.columns);
      },
      dialog.footer,
    );
    dialog.focusFirst();
  }
}
