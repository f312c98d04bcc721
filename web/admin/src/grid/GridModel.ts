// What a grid shows, apart from the page: its columns with their layout,
// rows kept by key as column name -> text, the sort order and the filter.
// Pure, so the rules can be tested without a browser.

export interface TGridColumn {
  name: string;
  numeric: boolean;
  show: boolean;
  width: number;
}

export type TGridRow = Record<string, string>;

export const kDefaultWidth = 125;
export const kMinWidth = 40;

/** Columns from the four arrays of an Init or Grid packet. */
export function columnsFromArrays(names: string[], numbers: string[], show: string[], widths: string[]): TGridColumn[] {
  return names.map((name, i) => {
    const width = Number.parseInt(widths[i] ?? "", 10);
    return {
      name,
      numeric: numbers[i] === "Yes",
      show: show[i] === undefined ? true : show[i] !== "No",
      width: Number.isFinite(width) && width > 0 ? Math.max(kMinWidth, width) : kDefaultWidth,
    };
  });
}

/** The stored layout text: one "name|show|width" per column, in order. */
export function layoutFields(columns: TGridColumn[]): string[] {
  return columns.map((c) => `${c.name}|${c.show ? "Yes" : "No"}|${Math.round(c.width)}`);
}

/** A row from an array of values in column order. */
export function rowFromArray(columns: TGridColumn[], values: string[]): TGridRow {
  const row: TGridRow = {};
  columns.forEach((c, i) => (row[c.name] = values[i] ?? ""));
  return row;
}

/** A number for sorting: digits with grouping commas and a currency sign allowed. */
export function sortNumber(text: string): number {
  const cleaned = text.replace(/[,\s$€£]/g, "");
  const value = Number.parseFloat(cleaned);
  return Number.isFinite(value) ? value : Number.NEGATIVE_INFINITY;
}

export function compareCells(a: string, b: string, numeric: boolean): number {
  if (numeric) {
    const diff = sortNumber(a) - sortNumber(b);
    if (diff !== 0 && !Number.isNaN(diff)) return diff < 0 ? -1 : 1;
  }
  return a.localeCompare(b, undefined, { sensitivity: "base", numeric: true });
}

/**
 * Whether a row passes the filter text: every blank-separated term must be
 * found (ignoring case) in one of the shown columns; a term "column:text"
 * looks only in the columns whose name begins with "column".
 */
export function rowMatches(row: TGridRow, columns: TGridColumn[], filter: string): boolean {
  const terms = filter
    .toLowerCase()
    .split(/\s+/)
    .filter((t) => t !== "");
  return terms.every((term) => {
    const colon = term.indexOf(":");
    let candidates = columns.filter((c) => c.show);
    let needle = term;
    if (colon > 0) {
      const prefix = term.slice(0, colon);
      const named = columns.filter((c) => c.name.toLowerCase().startsWith(prefix));
      if (named.length > 0) {
        candidates = named;
        needle = term.slice(colon + 1);
      }
    }
    return candidates.some((c) => (row[c.name] ?? "").toLowerCase().includes(needle));
  });
}

export interface TSortOrder {
  column: string;
  descending: boolean;
}

/** The keys of the rows that pass the filter, in sort order. */
export function visibleKeys(
  rows: Map<string, TGridRow>,
  columns: TGridColumn[],
  filter: string,
  sort: TSortOrder | null,
): string[] {
  const keys = [...rows.keys()].filter((key) => rowMatches(rows.get(key)!, columns, filter));
  const column = sort && columns.find((c) => c.name === sort.column);
  if (sort && column) {
    const sign = sort.descending ? -1 : 1;
    keys.sort(
      (a, b) => sign * compareCells(rows.get(a)![column.name] ?? "", rows.get(b)![column.name] ?? "", column.numeric),
    );
  }
  return keys;
}
