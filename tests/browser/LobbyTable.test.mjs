// The lobby and the ring tables of the browser client against the
// development harness (web/player/dev: lists for visitors, any login, one
// scripted hand of each game family at every table opened): the lists and
// their filters and sorting, hostile text shown as text, a hand of each
// family played through the page, keyboard play, a reload that keeps the
// session, the offline banner, focus kept in dialogs. Screenshots of the
// lobby and of each table on desktop and phone sizes.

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

const { startDevServer } = await import(path.join(kRepo, "web/player/dev/server.mjs"));
const { kFamilies } = await import(path.join(kRepo, "web/player/dev/handScripts.mjs"));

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

// A page on the lobby scenario that records console errors and what the
// client sent.
async function openLobby(kind = "desktop") {
  const page = await openPage(browser, kind);
  const seen = { errors: [], sent: [] };
  page.on("console", (m) => m.type() === "error" && seen.errors.push(m.text()));
  page.on("pageerror", (e) => seen.errors.push(e.message));
  page.on("websocket", (socket) => socket.on("framesent", (f) => seen.sent.push(JSON.parse(String(f.payload)))));
  await page.goto(`${server.url}?Scenario=lobby`);
  await page.waitForSelector(".q7-home .q7-list__row", { timeout: 15000 });
  return { page, seen };
}

async function login(page, name = "Alice") {
  await page.click(".q7-home [data-action=login]");
  await page.fill(".q7-login input[name=Player]", name);
  await page.fill(".q7-login input[name=Password]", "secret");
  await page.keyboard.press("Enter");
  await page.waitForSelector(`.q7-home[data-player="${name}"]`);
}

const rowNames = (page) => page.$$eval(".q7-ring tbody tr", (rows) => rows.map((r) => r.dataset.table));

function noXss(page) {
  return page.evaluate(() => window.__q7xss === undefined);
}

test("visitors see the lists; columns sort, filters thin the list, hostile text stays text", async () => {
  const { page, seen } = await openLobby();
  // No login dialog covers the lobby; login is one button away.
  assert.equal(await page.isVisible(".q7-login"), false);
  assert.ok(await page.isVisible(".q7-home [data-action=login]"));
  assert.equal((await rowNames(page)).length, 8);
  assert.equal((await rowNames(page))[0], "Big Six");
  // A second click on a column sorts the other way.
  await page.click(".q7-list__col--stakes .q7-list__sort");
  assert.equal((await rowNames(page))[0], "Five Alive");
  await page.click(".q7-list__col--stakes .q7-list__sort");
  assert.equal((await rowNames(page))[0], "Heads Up");
  assert.equal(await page.getAttribute(".q7-list__col--stakes", "aria-sort"), "descending");
  // Filters by game and by betting form.
  await page.selectOption("[data-filter=game]", "stud");
  assert.deepEqual(await rowNames(page), ["Stud Corner"]);
  await page.selectOption("[data-filter=game]", "");
  await page.selectOption("[data-filter=limit]", "pot");
  assert.deepEqual((await rowNames(page)).sort(), ["Courchevel Club", "Five Alive", "Omaha Lounge"]);
  await page.click(".q7-filters__reset");
  assert.equal((await rowNames(page)).length, 8);
  // The selected game's players and waiting list.
  await page.click('tr[data-table="Omaha Lounge"]');
  await page.waitForSelector(".q7-details__waiting li");
  assert.deepEqual(await page.$$eval(".q7-details__waiting li", (l) => l.map((n) => n.textContent)), ["Erin", "Farouk"]);
  assert.equal(seen.sent.find((p) => p.Response === "GameSelected").Table, "Omaha Lounge");
  // Logins and chat, hostile text included, as text.
  assert.equal(await page.$$eval(".q7-logins tbody tr", (r) => r.length), 6);
  assert.match(await page.textContent(".q7-chat__log"), /<img src=x onerror=/);
  assert.equal(await page.$$eval(".q7-stage img[src='x']", (n) => n.length), 0);
  assert.ok(await noXss(page));
  await screenshot(page, "lobby-visitor-desktop");
  assert.deepEqual(seen.errors, []);
  await page.context().close();
});

for (const family of Object.keys(kFamilies)) {
  test(`a hand of ${kFamilies[family].name} through the page`, async () => {
    const { page, seen } = await openLobby();
    await login(page);
    await page.dblclick(`tr[data-table="${kFamilies[family].table}"]`);
    await page.waitForSelector(".q7-table .q7-action--bet", { timeout: 15000 });
    // The player's own cards are unmasked; the others' are face down.
    const mine = await page.$$eval(".q7-seat--mine .q7-card:not([hidden])", (c) => c.map((n) => Number(n.dataset.card)));
    // Stud: two down cards and four streets up by the player's turn.
    const expected = kFamilies[family].stud ? 6 : kFamilies[family].hole;
    assert.equal(mine.length, expected);
    const hidden = kFamilies[family].stud ? 2 : expected;
    assert.ok(mine.slice(0, hidden).every((c) => c >= 1 && c <= 52), `own cards ${mine}`);
    const bob = await page.$$eval('.q7-seat[data-seat="2"] .q7-card:not([hidden])', (c) => c.map((n) => Number(n.dataset.card)));
    assert.ok(bob.includes(53));
    assert.match(await page.getAttribute(".q7-seat--mine .q7-seat__plate", "aria-label"), /Alice, stack 99|Alice, stack 99.5/);
    await page.waitForTimeout(500);
    await screenshot(page, `table-${family}-desktop`);
    // Keyboard play: C checks.
    await page.keyboard.press("c");
    await page.waitForSelector(".q7-action", { state: "detached" });
    const button = seen.sent.filter((p) => p.Response === "Button").at(-1);
    assert.deepEqual(
      { Table: button.Table, Type: button.Type, Button: button.Button },
      { Table: kFamilies[family].table, Type: "R", Button: "Check" },
    );
    // The showdown: both hands face up, the pot to seat 1, the history kept.
    await page.waitForFunction(() => document.querySelector('.q7-seat[data-seat="2"] .q7-card')?.dataset.card !== "53", null, {
      timeout: 10000,
    });
    await page.waitForSelector(".q7-tpanel__hand", { state: "attached", timeout: 10000 });
    assert.match(await page.textContent(".q7-tpanel__history"), /Hand #1007/);
    assert.match(await page.textContent(".q7-tpanel__history"), /<b>/);
    assert.ok(await noXss(page));
    assert.deepEqual(seen.errors, []);
    await page.context().close();
  });
}

test("a big bet with a preset, the slider and a typed amount", async () => {
  const { page, seen } = await openLobby();
  await login(page);
  await page.dblclick('tr[data-table="Riverside NL"]');
  await page.waitForSelector(".q7-actions__preset", { timeout: 15000 });
  // Pot: the pot of 5 makes a bet of 5.
  await page.click(".q7-actions__preset >> text=Pot");
  assert.equal(await page.inputValue(".q7-actions__amount"), "5");
  assert.equal(await page.textContent(".q7-action--bet"), "Bet 5");
  // A typed amount above the stack is held at the maximum.
  await page.fill(".q7-actions__amount", "500");
  await page.press(".q7-actions__amount", "Tab");
  assert.equal(await page.inputValue(".q7-actions__amount"), "94");
  await page.fill(".q7-actions__amount", "12.5");
  await page.press(".q7-actions__amount", "Tab");
  await page.click(".q7-action--bet");
  const bet = seen.sent.filter((p) => p.Response === "Button").at(-1);
  assert.equal(bet.Button, "Bet");
  assert.equal(bet.Amount, 12.5);
  await page.context().close();
});

test("on a phone: the lobby's panes, a table with the actions in thumb reach", async () => {
  const { page, seen } = await openLobby("phone");
  await screenshot(page, "lobby-visitor-phone");
  await page.click(".q7-lobby__switch >> text=Chat");
  assert.ok(await page.isVisible(".q7-lobby__pane--chat .q7-chat"));
  assert.ok(!(await page.isVisible(".q7-ring")));
  await page.click(".q7-lobby__switch >> text=Ring Games");
  await login(page);
  for (const family of ["holdem", "omaha", "stud"]) {
    if (await page.isVisible(".q7-tab[data-tab=lobby]")) await page.click(".q7-tab[data-tab=lobby]");
    await page.click(`tr[data-table="${kFamilies[family].table}"]`);
    await page.click(".q7-details [data-action=observe]");
    await page.waitForSelector(`.q7-table[data-table="${kFamilies[family].table}"] .q7-action--bet`, { timeout: 15000 });
    const table = `.q7-table[data-table="${kFamilies[family].table}"]`;
    // One table at a time; the action buttons at the bottom of the screen, finger-sized.
    assert.equal(await page.$$eval(".q7-table", (t) => t.filter((n) => !n.hidden).length), 1);
    const boxes = await page.$$eval(`${table} .q7-action`, (b) => b.map((n) => n.getBoundingClientRect().toJSON()));
    const height = await page.evaluate(() => window.innerHeight);
    for (const box of boxes) {
      assert.ok(box.height >= 44 && box.width >= 44, `action button ${JSON.stringify(box)}`);
      assert.ok(box.bottom > height * 0.8, "the actions are at the bottom");
    }
    await page.waitForTimeout(500);
    await screenshot(page, `table-${family}-phone`);
  }
  assert.deepEqual(seen.errors, []);
  await page.context().close();
});

test("a reload keeps the session and reopens the table", async () => {
  const { page, seen } = await openLobby();
  await login(page);
  await page.dblclick('tr[data-table="Stud Corner"]');
  await page.waitForSelector(".q7-table");
  const id = seen.sent.find((p) => p.Response === "Login").ID;
  seen.sent.length = 0;
  await page.reload();
  await page.waitForSelector('.q7-home[data-player="Alice"]', { timeout: 15000 });
  await page.waitForSelector('.q7-table[data-table="Stud Corner"]', { state: "attached", timeout: 15000 });
  assert.equal(await page.isVisible(".q7-login"), false);
  assert.equal(seen.sent[0].Response, "Reconnect");
  assert.equal(seen.sent[0].ID, id);
  assert.equal(seen.sent[0].Player, "Alice");
  assert.ok(!seen.sent.some((p) => p.Response === "Session"));
  assert.ok(seen.sent.some((p) => p.Response === "OpenTable" && p.Table === "Stud Corner"));
  await page.context().close();
});

test("while the socket is down the banner says so and what needs the server is disabled", async () => {
  const page = await openPage(browser);
  const routes = [];
  await page.routeWebSocket(/.*/, (ws) => {
    ws.connectToServer();
    routes.push(ws);
  });
  await page.goto(`${server.url}?Scenario=lobby`);
  await page.waitForSelector(".q7-home .q7-list__row", { timeout: 15000 });
  await login(page);
  // Hold every new socket so the client stays offline for a while.
  await page.unrouteAll();
  await page.routeWebSocket(/.*/, () => undefined);
  await routes.at(-1).close({ code: 1011 });
  await page.waitForSelector(".q7-home__banner:has-text('Connection lost')");
  assert.ok(await page.isDisabled(".q7-home [data-action=logout]"));
  assert.ok(await page.isDisabled(".q7-home .q7-menu__trigger >> text=Account"));
  await screenshot(page, "lobby-offline-desktop");
  await page.context().close();
});

test("dialogs keep the focus; the avatar picker is one tab stop with arrow keys", async () => {
  const { page } = await openLobby();
  await page.click(".q7-home .q7-menu__trigger >> text=Account");
  await page.click(".q7-menu__item[data-action=create]");
  await page.waitForSelector(".q7-account input[name=Player]");
  for (let i = 0; i < 30; i++) {
    await page.keyboard.press("Tab");
    assert.ok(await page.evaluate(() => !!document.activeElement?.closest(".q7-dialog")), `Tab ${i} left the dialog`);
  }
  const stops = await page.$$eval(".q7-avatar-picker__cell", (c) => c.filter((n) => n.tabIndex === 0).length);
  assert.equal(stops, 1);
  await page.focus(".q7-avatar-picker__cell[tabindex='0']");
  const before = Number(await page.evaluate(() => document.activeElement.dataset.avatar));
  await page.keyboard.press(before < 64 ? "ArrowRight" : "ArrowLeft");
  const after = Number(await page.evaluate(() => document.activeElement.dataset.avatar));
  assert.equal(after, before < 64 ? before + 1 : before - 1);
  assert.equal(await page.getAttribute(`.q7-avatar-picker__cell[data-avatar='${after}']`, "aria-checked"), "true");
  // The error stands beside its field without moving the rows under it.
  const emailTop = await page.evaluate(() => document.querySelector(".q7-account [name=Email]").getBoundingClientRect().top);
  await page.fill(".q7-account [name=Player]", "Zed");
  await page.fill(".q7-account [name=Password]", "one");
  await page.fill(".q7-account [name=Confirm]", "two");
  await page.click(".q7-account .q7-dialog__footer .q7-button--default");
  await page.waitForSelector(".q7-account .q7-form__error--field:not([hidden])");
  const moved = await page.evaluate(() => document.querySelector(".q7-account [name=Email]").getBoundingClientRect().top);
  assert.equal(moved, emailTop);
  await page.context().close();
});
