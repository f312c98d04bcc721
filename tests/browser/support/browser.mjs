// Shared helpers for the browser tests: launch Debian's chromium through
// playwright-core (headless, a fresh profile per launch, no network
// side-traffic), open pages at desktop or phone sizes, and keep screenshots
// under build/screenshots/ (or $Q7_SCREENSHOT_DIR).

import { existsSync } from "node:fs";
import { mkdir } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
export const kRepo = path.resolve(here, "../../..");

// playwright-core lives with the web build tools in web/node_modules.
const requireFromWeb = createRequire(path.join(kRepo, "web", "package.json"));

export const kChromium = process.env.Q7_CHROMIUM || "/usr/bin/chromium";

export const kChromiumArgs = [
  "--no-sandbox",
  "--disable-gpu",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export const kViewports = {
  desktop: { viewport: { width: 1366, height: 768 } },
  // A phone held upright and turned: the page's "width=960" viewport applies.
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  phoneLandscape: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

/** Why browser tests cannot run here, or "" when they can. */
export function browserUnavailable() {
  if (!existsSync(kChromium)) return `chromium not found at ${kChromium} (scripts/install-deps installs it)`;
  try {
    requireFromWeb.resolve("playwright-core");
  } catch {
    return "playwright-core is not installed (npm ci in web/, or scripts/install-deps)";
  }
  return "";
}

/** Ends the test file as skipped (ctest's code 77) when browser tests cannot run here. */
export function skipWithoutBrowser() {
  const why = browserUnavailable();
  if (!why) return;
  console.log(`SKIPPED: ${why}`);
  process.exit(77);
}

/**
 * Launches a headless chromium. Playwright gives every launch a fresh
 * temporary profile (its own --user-data-dir) and removes it on close.
 */
export async function launchBrowser() {
  const { chromium } = requireFromWeb("playwright-core");
  return chromium.launch({ executablePath: kChromium, headless: true, args: kChromiumArgs, timeout: 30000 });
}

/** A new page in its own context, sized as kViewports[kind]. */
export async function openPage(browser, kind = "desktop") {
  const context = await browser.newContext({ ...kViewports[kind], locale: "en-US" });
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`[page error] ${error.message}`));
  return page;
}

export function screenshotDir() {
  return process.env.Q7_SCREENSHOT_DIR || path.join(kRepo, "build", "screenshots");
}

/** Saves a PNG of the page as <name>.png and returns its path. */
export async function screenshot(page, name) {
  const dir = screenshotDir();
  await mkdir(dir, { recursive: true });
  const file = path.join(dir, `${name}.png`);
  await page.screenshot({ path: file, fullPage: false });
  return file;
}
