// Shared by the browser tests that run against the development harness's
// "lobby" scenario: the harness and a browser for the whole file, pages that
// record console errors and the requests the client sent, and the login.

import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import { kRepo, launchBrowser, openPage } from "./browser.mjs";

// The scripted hands play at this fraction of their pauses.
const kPace = 0.3;

/** Starts the harness and a browser before the file's tests; stops them after. */
export function harnessFixture() {
  const fixture = { server: null, browser: null };
  let tempDir = "";
  before(async () => {
    let clientDir = process.env.Q7_WEB_PLAYER_DIR;
    if (!clientDir) {
      const { buildPlayer } = await import(
        path.join(kRepo, "web/player/build.mjs")
      );
      tempDir = await mkdtemp(path.join(tmpdir(), "q7-player-"));
      clientDir = tempDir;
      await buildPlayer(clientDir, { typecheck: false });
    }
    const { startDevServer } = await import(
      path.join(kRepo, "web/player/dev/server.mjs")
    );
    fixture.server = await startDevServer({ clientDir, pace: kPace });
    fixture.browser = await launchBrowser();
  });
  after(async () => {
    await fixture.browser?.close();
    await fixture.server?.close();
    if (tempDir) await rm(tempDir, { recursive: true, force: true });
  });
  return fixture;
}

/** A page on the lobby scenario; seen collects console errors and sent requests. */
export async function openLobby(fixture, kind = "desktop") {
  const page = await openPage(fixture.browser, kind);
  const seen = { errors: [], sent: [] };
  page.on("console", (m) => m.type() === "error" && seen.errors.push(m.text()));
  page.on("pageerror", (e) => seen.errors.push(e.message));
  page.on("websocket", (socket) =>
    socket.on("framesent", (f) =>
      seen.sent.push(JSON.parse(String(f.payload))),
    ),
  );
  await page.goto(`${fixture.server.url}?Scenario=lobby`);
  await page.waitForSelector(".q7-home .q7-list__row", { timeout: 15000 });
  return { page, seen };
}

export async function login(page, name = "Alice") {
  await page.click(".q7-home [data-action=login]");
  await page.fill(".q7-login input[name=Player]", name);
  await page.fill(".q7-login input[name=Password]", "secret");
  await page.keyboard.press("Enter");
  await page.waitForSelector(`.q7-home[data-player="${name}"]`);
}

/** No script planted in names or chat ran. */
export function noXss(page) {
  return page.evaluate(() => window.__q7xss === undefined);
}
