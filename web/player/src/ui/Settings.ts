// The player's display choices kept in this browser: the interface (desktop,
// mobile or chosen by the device), the card deck (1 to 4: standard,
// four-colour, large index, four-colour large index) and the sound switch.
// The deck starts from the site's default (the page's `pset.Deck`).

declare const pset: Record<string, unknown> | undefined;

export type TInterface = "desktop" | "mobile" | "auto";

export interface TDisplaySettings {
  ui: TInterface;
  deck: number;
  muted: boolean;
}

const kKey = "q7.display";

function siteDeck(): number {
  try {
    const deck = Number(typeof pset === "undefined" ? 1 : pset.Deck);
    return deck >= 1 && deck <= 4 ? Math.trunc(deck) : 1;
  } catch {
    return 1;
  }
}

/** A player setting's site default from the page's `pset` ("" when absent). */
export function playerSetting(name: string): string {
  try {
    const value = typeof pset === "undefined" ? "" : pset[name];
    return typeof value === "string" ? value : "";
  } catch {
    return "";
  }
}

export function loadSettings(): TDisplaySettings {
  const defaults: TDisplaySettings = { ui: "auto", deck: siteDeck(), muted: false };
  try {
    const stored = JSON.parse(localStorage.getItem(kKey) ?? "{}") as Partial<TDisplaySettings>;
    const ui = stored.ui === "desktop" || stored.ui === "mobile" ? stored.ui : "auto";
    const deck = Number(stored.deck) >= 1 && Number(stored.deck) <= 4 ? Number(stored.deck) : defaults.deck;
    return { ui, deck, muted: stored.muted === true };
  } catch {
    return defaults;
  }
}

export function saveSettings(settings: TDisplaySettings): void {
  try {
    localStorage.setItem(kKey, JSON.stringify(settings));
  } catch {
    // Not kept past this visit.
  }
}

/**
 * Phones and small tablets held in the hand get the touch layout: a touch
 * screen whose short side is under 768 CSS pixels, or any screen under 600
 * (no desktop monitor is that small, but some phone browsers report a fine
 * pointer, and a page in the browser's "desktop site" mode no touch at all).
 */
export function detectMobile(): boolean {
  const media = (query: string) => window.matchMedia?.(query).matches ?? false;
  const touch = media("(pointer: coarse)") || media("(any-pointer: coarse)") || (navigator.maxTouchPoints ?? 0) > 0;
  const mobileAgent = /Mobi|Android|iPhone|iPod/i.test(navigator.userAgent);
  const short = Math.min(window.screen?.width ?? 1024, window.screen?.height ?? 768);
  return short < 600 || ((touch || mobileAgent) && short < 768);
}

export function isMobile(settings: TDisplaySettings): boolean {
  return settings.ui === "mobile" || (settings.ui === "auto" && detectMobile());
}

/** The page's viewport: the device's width for the mobile layout, else the page's own. */
export function applyViewport(mobile: boolean): void {
  let meta = document.querySelector<HTMLMetaElement>('meta[name="viewport"]');
  if (!meta) {
    meta = document.createElement("meta");
    meta.name = "viewport";
    document.head.appendChild(meta);
  }
  if (!meta.dataset.page) meta.dataset.page = meta.content || "width=960";
  meta.content = mobile
    ? "width=device-width, initial-scale=1, minimum-scale=1, viewport-fit=cover"
    : meta.dataset.page;
}
