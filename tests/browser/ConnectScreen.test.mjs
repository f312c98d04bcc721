// The browser client's connect screen in headless chromium, against the
// development harness (a page shaped like the server's and local WebSocket
// test servers): the first request, the texts for every way a connection
// ends, the phone layouts, and a screenshot of each state.

import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { browserUnavailable, kRepo, launchBrowser, openPage, screenshot } from "./support/browser.mjs";

const why = browserUnavailable();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(77);
}

const { startDevServer, kSiteName, kFarewellText } = await import(
  path.join(kRepo, "web/player/dev/server.mjs")
);
const { kSampleParams } = await import(path.join(kRepo, "web/player/dev/page.mjs"));

let server;
let browser;
let tempDir = "";

before(async () => {
  let clientDir = process.env.Q7_WEB_PLAYER_DIR;
  if (!clientDir) {
    const { buildPlayer } = await import(path.join(kRepo, "web/player/build.mjs"));
    tempDir = await mkdtemp(path.join(tmpdir(), "q7-player-"));
    clientDir = tempDir;
    await buildPlayer(clientDir, { typecheck: false });
  }
  server = await startDevServer({ clientDir });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (tempDir) await rm(tempDir, { recursive: true, force: true });
});

async function open(scenario, kind = "desktop") {
  const page = await openPage(browser, kind);
  await page.goto(`${server.url}?Scenario=${scenario}`);
  return page;
}

// Once the session is open the lobby frame replaces the connect screen.
async function waitForState(page, state) {
  const selector = state === "ready" ? ".q7-home" : `.q7-connect[data-state="${state}"]`;
  await page.waitForSelector(selector, { timeout: 15000 });
}

const message = (page) => page.textContent(".q7-connect__message");

async function waitForRequest(scenario, response) {
  for (let i = 0; i < 100; i++) {
    const found = server.log.find((e) => e.scenario === scenario && e.packet.Response === response);
    if (found) return found.packet;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`no ${response} request reached the ${scenario} server`);
}

test("opens a session with Session as the first request", async () => {
  const page = await open("session");
  await waitForState(page, "ready");
  const first = server.log.find((e) => e.scenario === "session").packet;
  assert.equal(first.Response, "Session");
  assert.equal(first.ID, "");
  assert.equal(first.PNum, 1);
  assert.equal(first.Version, "7.30");
  assert.equal(first.Language, 0);
  assert.equal(first.SitePassword, "");
  assert.match(first.PC, /^[0-9A-F]{20}$/);
  assert.equal(await page.textContent(".q7-home__site"), kSiteName);
  // The login dialog opens over the lobby of a new session.
  await page.waitForSelector(".q7-login input[name=Player]");
  await screenshot(page, "connect-ready-desktop");

  // A table's ping is answered with the session ID and the next packet number.
  const pong = await waitForRequest("session", "Pong");
  assert.deepEqual(pong, { Response: "Pong", ID: "00000001", PNum: 2 });

  // The browser keeps its identifier across visits.
  await page.reload();
  await waitForState(page, "ready");
  const sessions = server.log.filter((e) => e.scenario === "session" && e.packet.Response === "Session");
  assert.equal(sessions.at(-1).packet.PC, first.PC);
  await page.context().close();
});

test("shows the connecting text while the session opens", async () => {
  const page = await open("hold");
  await waitForRequest("hold", "Session");
  assert.equal(await page.getAttribute(".q7-connect", "data-state"), "connecting");
  assert.equal(await message(page), kSampleParams.connectMsg);
  assert.ok(await page.isVisible(".q7-connect__spinner"));
  assert.ok(!(await page.isVisible(".q7-connect__retry")));
  assert.equal(await page.textContent(".q7-fullscreen"), kSampleParams.connectFull);
  await page.waitForFunction(() => document.querySelector(".q7-connect__logo")?.complete);
  await screenshot(page, "connect-desktop");
  await page.context().close();
});

const endings = [
  { scenario: "close4000", text: kSampleParams.connectError4000 },
  { scenario: "close4001", text: kSampleParams.connectError4001 },
  { scenario: "close4002", text: kSampleParams.connectError4002 },
  { scenario: "close4003", text: kSampleParams.connectError4003 },
  { scenario: "refused", text: kSampleParams.connectError },
  { scenario: "drop", text: kSampleParams.connectError },
  { scenario: "farewell", text: kFarewellText },
];

for (const { scenario, text } of endings) {
  test(`shows why the connection ended: ${scenario}`, async () => {
    const page = await open(scenario);
    await waitForState(page, "error");
    assert.equal(await message(page), text);
    assert.ok(await page.isVisible(".q7-connect__retry"));
    assert.ok(!(await page.isVisible(".q7-connect__spinner")));
    if (scenario === "close4002") await screenshot(page, "connect-error-desktop");
    await page.context().close();
  });
}

test("the retry button starts a new session", async () => {
  const page = await open("drop");
  await waitForState(page, "error");
  const sessions = () => server.log.filter((e) => e.scenario === "drop" && e.packet.Response === "Session").length;
  const before = sessions();
  await page.click(".q7-connect__retry");
  await waitForState(page, "error");
  assert.ok(sessions() > before);
  await page.context().close();
});

test("a dropped socket is resumed with Reconnect instead of a new session", async () => {
  const page = await open("resume");
  await waitForState(page, "ready");
  const reconnect = await waitForRequest("resume", "Reconnect");
  // The same session, the next packet number, the key from "Session"; not logged in.
  assert.deepEqual(reconnect, {
    Response: "Reconnect",
    ID: "00000001",
    PNum: 2,
    Player: "",
    ReconKey: "0123456789ABCDEF0123",
    PWHash: "",
  });
  await page.waitForSelector(".q7-home__banner", { state: "hidden" });
  assert.equal(server.log.filter((e) => e.scenario === "resume" && e.packet.Response === "Session").length, 1);
  assert.ok(await page.isVisible(".q7-home"));
  await page.context().close();
});

test("a phone held upright is asked to turn, with touch-sized buttons", async () => {
  const page = await open("hold", "phone");
  await waitForRequest("hold", "Session");
  await page.waitForFunction(() => document.querySelector(".q7-connect__logo")?.complete);
  const stage = await page.getAttribute(".q7-stage", "class");
  assert.match(stage, /q7-touch/);
  assert.match(stage, /q7-portrait/);
  assert.ok(await page.isVisible(".q7-connect__rotate"));
  assert.equal(await page.textContent(".q7-connect__rotate"), kSampleParams.connectRotate);
  // The page is 960 pixels wide, zoomed out to the screen: buttons still measure
  // at least 44 pixels on the glass.
  const sizes = await page.evaluate(() => {
    const zoom = window.visualViewport?.scale ?? 1;
    return [".q7-fullscreen"].map((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return Math.min(box.width, box.height) * zoom;
    });
  });
  for (const size of sizes) assert.ok(size >= 43.5, `button only ${size.toFixed(1)} px on the screen`);
  await screenshot(page, "connect-phone");
  await page.context().close();
});

test("a phone held sideways shows no rotate hint", async () => {
  const page = await open("close4003", "phoneLandscape");
  await waitForState(page, "error");
  assert.match(await page.getAttribute(".q7-stage", "class"), /q7-landscape/);
  assert.ok(!(await page.isVisible(".q7-connect__rotate")));
  await screenshot(page, "connect-error-phone-landscape");
  await page.context().close();
});
