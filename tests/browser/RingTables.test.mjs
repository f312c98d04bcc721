// Ring tables of the browser client against the development harness
// (web/player/dev: a scripted hand of each game family at every table
// opened): a hand of each family played through the page, the hand helper,
// keyboard and big-bet play, the phone layout. Screenshots of each table on
// desktop and phone sizes.

import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { skipWithoutBrowser, kRepo, screenshot } from "./support/browser.mjs";
import { harnessFixture, login, noXss, openLobby } from "./support/lobby.mjs";

skipWithoutBrowser();

const fixture = harnessFixture();

const { kFamilies } = await import(
  path.join(kRepo, "web/player/dev/handScripts.mjs")
);

for (const family of Object.keys(kFamilies)) {
  test(`a hand of ${kFamilies[family].name} through the page`, async () => {
    const { page, seen } = await openLobby(fixture);
    await login(page);
    await page.dblclick(`tr[data-table="${kFamilies[family].table}"]`);
    await page.waitForSelector(".q7-table .q7-action--bet", { timeout: 15000 });
    // The player's own cards are unmasked; the others' are face down.
    const mine = await page.$$eval(
      ".q7-seat--mine .q7-card:not([hidden])",
      (c) => c.map((n) => Number(n.dataset.card)),
    );
    // Stud: two down cards and four streets up by the player's turn.
    const expected = kFamilies[family].stud ? 6 : kFamilies[family].hole;
    assert.equal(mine.length, expected);
    const hidden = kFamilies[family].stud ? 2 : expected;
    assert.ok(
      mine.slice(0, hidden).every((c) => c >= 1 && c <= 52),
      `own cards ${mine}`,
    );
    const bob = await page.$$eval(
      '.q7-seat[data-seat="2"] .q7-card:not([hidden])',
      (c) => c.map((n) => Number(n.dataset.card)),
    );
    assert.ok(bob.includes(53));
    assert.match(
      await page.getAttribute(".q7-seat--mine .q7-seat__plate", "aria-label"),
      /Alice, stack 99|Alice, stack 99.5/,
    );
    // The hand helper names the hand from the masked values.
    const helper = {
      razz: "You have 8543A",
      omaha: "Hi: a Pair of Aces +King  Lo: None",
      stud: "You have a Pair of Aces +King",
    };
    assert.equal(
      await page.textContent(".q7-table__helper"),
      helper[family] ?? "You have a Pair of Aces +King",
    );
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
    await page.waitForFunction(
      () =>
        document.querySelector('.q7-seat[data-seat="2"] .q7-card')?.dataset
          .card !== "53",
      null,
      {
        timeout: 10000,
      },
    );
    await page.waitForSelector(".q7-tpanel__hand", {
      state: "attached",
      timeout: 10000,
    });
    assert.match(await page.textContent(".q7-tpanel__history"), /Hand #1007/);
    assert.match(await page.textContent(".q7-tpanel__history"), /<b>/);
    assert.ok(await noXss(page));
    assert.deepEqual(seen.errors, []);
    await page.context().close();
  });
}

test("a big bet with a preset, the slider and a typed amount", async () => {
  const { page, seen } = await openLobby(fixture);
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
  const { page, seen } = await openLobby(fixture, "phone");
  await screenshot(page, "lobby-visitor-phone");
  await page.click(".q7-lobby__switch >> text=Chat");
  assert.ok(await page.isVisible(".q7-lobby__pane--chat .q7-chat"));
  assert.ok(!(await page.isVisible(".q7-ring")));
  await page.click(".q7-lobby__switch >> text=Lobby");
  await login(page);
  for (const family of ["holdem", "omaha", "stud"]) {
    if (await page.isVisible(".q7-tab[data-tab=lobby]"))
      await page.click(".q7-tab[data-tab=lobby]");
    await page.click(`tr[data-table="${kFamilies[family].table}"]`);
    await page.click(".q7-details [data-action=observe]");
    await page.waitForSelector(
      `.q7-table[data-table="${kFamilies[family].table}"] .q7-action--bet`,
      { timeout: 15000 },
    );
    const table = `.q7-table[data-table="${kFamilies[family].table}"]`;
    // One table at a time; the action buttons at the bottom of the screen, finger-sized.
    assert.equal(
      await page.$$eval(".q7-table", (t) => t.filter((n) => !n.hidden).length),
      1,
    );
    const boxes = await page.$$eval(`${table} .q7-action`, (b) =>
      b.map((n) => n.getBoundingClientRect().toJSON()),
    );
    const height = await page.evaluate(() => window.innerHeight);
    for (const box of boxes) {
      assert.ok(
        box.height >= 44 && box.width >= 44,
        `action button ${JSON.stringify(box)}`,
      );
      assert.ok(box.bottom > height * 0.8, "the actions are at the bottom");
    }
    await page.waitForTimeout(500);
    await screenshot(page, `table-${family}-phone`);
  }
  assert.deepEqual(seen.errors, []);
  await page.context().close();
});
