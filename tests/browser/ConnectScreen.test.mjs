// The browser client's connect screen in headless chromium, against the
// development harness (a page shaped like the server's and local WebSocket
// test servers): the first request, the texts for every way a connection
// ends, the phone layouts, and a screenshot of each state.

import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { skipWithoutBrowser, kRepo, launchBrowser, openPage, screenshot } from "./support/browser.mjs";

skipWithoutBrowser();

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
  // The lobby of a new session shows to the visitor; login is one button away.
  assert.equal(await page.isVisible(".q7-login"), false);
  await page.click(".q7-home [data-action=login]");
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

test("a phone held upright gets the mobile layout at its own width, with touch-sized buttons", async () => {
  const page = await open("session", "phone");
  await waitForState(page, "ready");
  const stage = await page.getAttribute(".q7-stage", "class");
  assert.match(stage, /q7-touch/);
  assert.match(stage, /q7-mobile/);
  assert.match(stage, /q7-portrait/);
  // The viewport follows the device instead of zooming out a 960-pixel page.
  assert.equal(await page.evaluate(() => window.innerWidth), 390);
  assert.match(await page.getAttribute('meta[name="viewport"]', "content"), /width=device-width/);
  // Every button of the lobby's bar is a finger's size, and none lies over another.
  const boxes = await page.$$eval(".q7-home__bar button", (nodes) =>
    nodes.filter((n) => n.offsetParent).map((n) => n.getBoundingClientRect().toJSON()),
  );
  assert.ok(boxes.length >= 3);
  for (const box of boxes) assert.ok(Math.min(box.width, box.height) >= 43.5, `a button is ${JSON.stringify(box)}`);
  for (const [i, a] of boxes.entries()) {
    for (const b of boxes.slice(i + 1)) {
      const overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      assert.ok(!overlap, `buttons overlap: ${JSON.stringify(a)} ${JSON.stringify(b)}`);
    }
  }
  assert.ok(!(await page.isVisible(".q7-connect__rotate")));
  await screenshot(page, "connect-phone");
  await page.context().close();
});

test("the desktop interface on a phone keeps the page's own width", async () => {
  const page = await openPage(browser, "phone");
  await page.addInitScript(() => localStorage.setItem("q7.display", JSON.stringify({ ui: "desktop" })));
  await page.goto(`${server.url}?Scenario=hold`);
  await waitForRequest("hold", "Session");
  assert.doesNotMatch(await page.getAttribute(".q7-stage", "class"), /q7-mobile/);
  assert.ok(Math.abs((await page.evaluate(() => window.innerWidth)) - 960) <= 2);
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
