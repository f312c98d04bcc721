// Amounts arrive as JSON numbers (two decimals at most). Shown with two
// decimals only when there is a fraction, and with the site's currency mask
// ("$%1%", "%1% credits") where the lobby names money.

export function amountText(value: unknown): string {
  const n = typeof value === "number" ? value : Number(value);
  if (!Number.isFinite(n)) return "";
  const fixed = Math.round(n * 100) / 100;
  return Number.isInteger(fixed)
    ? fixed.toLocaleString("en-US")
    : fixed.toLocaleString("en-US", { minimumFractionDigits: 2, maximumFractionDigits: 2 });
}

export function currencyText(value: unknown, mask: string): string {
  const text = amountText(value);
  return mask.includes("%1%") ? mask.replace("%1%", text) : text;
}

/** Parses a typed amount ("1,250.5"); NaN when it is not one. */
export function parseAmount(text: string): number {
  const cleaned = text.replace(/[,\s]/g, "");
  return /^\d+(\.\d{0,2})?$/.test(cleaned) ? Number(cleaned) : NaN;
}
