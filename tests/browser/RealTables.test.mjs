// Ring tables of the browser client against the real quillon7 with its demo
// games: for No Limit Hold'em, Pot Limit Omaha Hi-Lo and Limit Stud, two
// players (one on a desktop, one on a phone) take seats, buy in and play a
// hand to the end through the page while a third watches; the watcher never
// sees a hidden card, hostile table chat shows as text, no console errors.
// Screenshots of each table on desktop and phone sizes.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  skipWithoutBrowser,
  launchBrowser,
  screenshot,
} from "./support/browser.mjs";
import {
  createAccount,
  dismissMessages,
  openClient,
} from "./support/realClient.mjs";
import { startServer } from "./support/server.mjs";

skipWithoutBrowser();

const kHostile = `<img src=x onerror="window.__q7xss=1"> & <b>bold</b>`;

const kGames = [
  { key: "holdem", table: "Demo No Limit Hold'em 6-max", hole: 2 },
  { key: "omaha-hilo", table: "Demo Pot Limit Omaha Hi-Lo", hole: 4 },
  { key: "stud", table: "Demo Limit Stud", hole: 2, stud: true },
];

// What a player does when his turn comes: the cheapest way to see the end.
const kPreferred = ["Check", "Call", "Bring", "Ready", "Start", "Show", "Muck"];

let server;
let browser;
let alice;
let bob;
let carol;

before(async () => {
  server = await startServer(
    {
      SiteName: "Riverside Card Room",
      AllowLurkers: "Yes",
      ShowdownSeconds: "1",
    },
    ["--demo", "--table-speed", "2"],
  );
  browser = await launchBrowser();
  alice = await openClient(browser, server.url);
  bob = await openClient(browser, server.url, "phone");
  carol = await openClient(browser, server.url);
  await createAccount(alice.page, "Alice");
  await createAccount(bob.page, "Bob");
  await createAccount(carol.page, "Carol");
  // The lobby lists the demo games, on both sizes.
  for (const [client, kind] of [
    [alice, "desktop"],
    [bob, "phone"],
  ]) {
    await client.page.waitForSelector(
      `.q7-ring tr[data-table="${kGames[0].table}"]`,
      { timeout: 20000 },
    );
    await screenshot(client.page, `real-lobby-games-${kind}`);
  }
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const tableSel = (game) => `.q7-table[data-table="${game.table}"]`;

/** Opens the game's table from the lobby (a phone goes through the details pane). */
async function openTable(client, game, phone = false) {
  const { page } = client;
  if (await page.isVisible(".q7-tab[data-tab=lobby]"))
    await page.click(".q7-tab[data-tab=lobby]");
  const row = `.q7-ring tr[data-table="${game.table}"]`;
  await page.waitForSelector(row, { timeout: 20000 });
  if (phone) {
    await page.click(row);
    await page.click(".q7-details [data-action=observe]");
  } else {
    await page.dblclick(row);
  }
  await page.waitForSelector(`${tableSel(game)} .q7-felt`, { timeout: 20000 });
}

/** Takes the first free seat and buys in with the offered default. */
async function sitDown(client, game) {
  const { page } = client;
  const seat = `${tableSel(game)} .q7-seat--empty .q7-seat__sit`;
  await page.waitForSelector(seat, { timeout: 20000 });
  await page.click(seat);
  await page.waitForSelector(".q7-buyin", { timeout: 20000 });
  await page.click(".q7-buyin .q7-dialog__footer .q7-button--default");
  await page.waitForSelector(`${tableSel(game)} .q7-seat--mine`, {
    timeout: 20000,
  });
}

/** The packets of one table that a page has received so far. */
function tablePackets(client, game, command) {
  return client.seen.received.filter(
    (p) => p.Table === game.table && (!command || p.Command === command),
  );
}

/**
 * Card codes shown at the watcher's seats that hold cards, or null once the
 * table has turned cards up (read in one step with what the page shows).
 */
function seatCards(page, game) {
  return page.evaluate((table) => {
    if (window.__q7shown.includes(table)) return null;
    const seats = document.querySelectorAll(
      `.q7-table[data-table="${CSS.escape(table)}"] .q7-seat:not(.q7-seat--empty)`,
    );
    return [...seats].map((seat) =>
      [...seat.querySelectorAll(".q7-card:not([hidden])")].map((c) =>
        Number(c.dataset.card),
      ),
    );
  }, game.table);
}

/**
 * Every player whose buttons show clicks the cheapest way on; `before` sees
 * the choice first.
 */
async function takeTurns(players, game, before = async () => undefined) {
  for (const client of players) {
    const buttons = `${tableSel(game)} .q7-action`;
    if (!(await client.page.isVisible(buttons))) continue;
    const offered = await client.page.$$eval(buttons, (b) =>
      b.map((n) => n.dataset.command),
    );
    const choice = kPreferred.find((c) => offered.includes(c)) ?? offered[0];
    await before(client, choice);
    await client.page
      .click(`${buttons}[data-command="${choice}"]`, { timeout: 2000 })
      .catch(() => undefined);
  }
}

/**
 * Both players act through the page whenever their buttons show, until the
 * watcher has seen the pot awarded. Returns what the watcher showed while the
 * hand was running.
 */
async function playHand(game) {
  const players = [alice, bob];
  const watched = [];
  let shots = 0;
  const end = Date.now() + 120000;
  while (tablePackets(carol, game, "PotAward").length === 0) {
    assert.ok(Date.now() < end, `the hand at ${game.table} did not end`);
    await takeTurns(players, game, async (client, choice) => {
      if (shots < 2 && ["Check", "Call", "Bring"].includes(choice)) {
        // The turn on both screens: desktop for Alice, the phone for Bob.
        const kind = client === alice ? "desktop" : "phone";
        await screenshot(client.page, `real-table-${game.key}-${kind}`);
        shots++;
      }
    });
    // Until the showdown turns hands up ("Cards"), every hole card is face down.
    const cards = await seatCards(carol.page, game);
    if (cards) watched.push(cards);
    await carol.page.waitForTimeout(150);
  }
  return watched;
}

/** Leaves the seat through the table's button and its question. */
async function leaveSeat(client, game) {
  const { page } = client;
  await page.click(`${tableSel(game)} [data-action=leave]`);
  await page.click(".q7-dialog:not(.q7-dialog--behind) .q7-button--default");
  await page.waitForSelector(`${tableSel(game)} .q7-seat--mine`, {
    state: "detached",
    timeout: 20000,
  });
}

for (const game of kGames) {
  test(`a hand of ${game.table} played through the page, watched by a third`, async () => {
    await openTable(alice, game);
    await openTable(bob, game, true);
    await openTable(carol, game);
    await sitDown(alice, game);
    await sitDown(bob, game);

    // Hostile table chat reaches the others as text.
    await alice.page.fill(`${tableSel(game)} .q7-chat__input`, kHostile);
    await alice.page.press(`${tableSel(game)} .q7-chat__input`, "Enter");
    await carol.page.waitForSelector(
      `${tableSel(game)} .q7-chat__line:has-text('onerror')`,
      { timeout: 10000 },
    );

    // The players' own cards are unmasked on their screens.
    await alice.page.waitForSelector(
      `${tableSel(game)} .q7-seat--mine .q7-card:not([hidden])`,
      { timeout: 30000 },
    );
    const watched = await playHand(game);

    // The watcher saw the hand face down until the showdown, and was never
    // sent anybody's hole cards.
    assert.ok(watched.length > 0);
    for (const seats of watched) {
      for (const cards of seats) {
        const hidden = game.stud ? [cards[0], cards[1], cards[6] ?? 0] : cards;
        assert.ok(
          hidden.every((c) => c === 53 || c === 0),
          `the watcher saw ${cards}`,
        );
      }
    }
    assert.equal(tablePackets(carol, game, "ECards").length, 0);
    const showdown = carol.seen.received.findIndex(
      (p) => p.Table === game.table && p.Command === "Cards",
    );
    for (const p of carol.seen.received.slice(
      0,
      showdown < 0 ? undefined : showdown,
    )) {
      if (p.Table !== game.table || p.Command !== "Table") continue;
      const hidden = game.stud ? [1, 2, 7] : [1, 2, 3, 4, 5, 6, 7];
      for (const i of hidden)
        for (const code of p[`Card${i}`] ?? [])
          assert.ok(
            [0, 53, ""].includes(code),
            `Card${i} ${code} sent to the watcher`,
          );
    }
    // Both players were dealt their own cards.
    for (const client of [alice, bob]) {
      const ecards = tablePackets(client, game, "ECards");
      assert.ok(ecards.length > 0, "no ECards");
    }
    await screenshot(carol.page, `real-table-${game.key}-watcher-desktop`);

    // The hand's history reaches the panel.
    await carol.page.click(
      `${tableSel(game)} .q7-tpanel__tabs [data-tab=history]`,
    );
    await carol.page.waitForSelector(`${tableSel(game)} .q7-tpanel__hand`, {
      timeout: 20000,
    });

    await leaveSeat(alice, game);
    await leaveSeat(bob, game);
    for (const client of [alice, bob, carol]) {
      await dismissMessages(client.page);
      assert.equal(
        await client.page.$$eval(".q7-stage img[src='x']", (n) => n.length),
        0,
      );
      assert.ok(await client.page.evaluate(() => window.__q7xss === undefined));
      assert.deepEqual(client.seen.errors, []);
      await client.page.click(`${tableSel(game)} [data-action=close]`);
    }
  });
}

/** Alice at her desk and Bob on his phone sit down at the game's table. */
async function seatAliceAndBob(game) {
  await openTable(alice, game);
  await openTable(bob, game, true);
  await sitDown(alice, game);
  await sitDown(bob, game);
}

/** The board cards a page shows at the game's table. */
function boardShown(page, game) {
  return page.$$eval(`${tableSel(game)} .q7-board .q7-card:not([hidden])`, (cards) =>
    cards.map((c) => Number(c.dataset.card)),
  );
}

test("a watcher who opens a table in the middle of a hand sees its board", async () => {
  const game = kGames[0];
  await seatAliceAndBob(game);
  // The players call and check until the flop is out, then wait on the clock.
  const end = Date.now() + 60000;
  while ((await boardShown(alice.page, game)).length < 3) {
    assert.ok(Date.now() < end, "no flop");
    await takeTurns([alice, bob], game);
    await alice.page.waitForTimeout(150);
  }
  const board = await boardShown(alice.page, game);
  await openTable(carol, game);
  await carol.page.waitForFunction(
    (sel) => document.querySelectorAll(sel).length >= 3,
    `${tableSel(game)} .q7-board .q7-card:not([hidden])`,
    { timeout: 5000 },
  );
  // On a slow machine the turn clock may deal the turn meanwhile: the flop
  // is what must be there.
  assert.deepEqual((await boardShown(carol.page, game)).slice(0, 3), board);
  await screenshot(carol.page, "real-table-opened-mid-hand-desktop");
  await playHand(game);
  await leaveSeat(alice, game);
  await leaveSeat(bob, game);
  for (const client of [alice, bob, carol]) {
    await dismissMessages(client.page);
    await client.page.click(`${tableSel(game)} [data-action=close]`);
    assert.deepEqual(client.seen.errors, []);
  }
});

test("a reload in the middle of a hand puts the player back at his table with his cards", async () => {
  const game = kGames[0];
  await seatAliceAndBob(game);
  const mine = `${tableSel(game)} .q7-seat--mine .q7-card:not([hidden])`;
  const ownCards = (page) =>
    page.$$eval(mine, (cards) => cards.map((c) => Number(c.dataset.card)));
  await alice.page.waitForFunction(
    (sel) =>
      [...document.querySelectorAll(sel)].some((c) => c.dataset.card !== "53"),
    mine,
    { timeout: 30000 },
  );
  const before = await ownCards(alice.page);
  await alice.page.reload();
  await alice.page.waitForSelector(`${tableSel(game)} .q7-seat--mine`, {
    timeout: 20000,
  });
  await alice.page.waitForFunction(
    (sel) =>
      [...document.querySelectorAll(sel)].some((c) => c.dataset.card !== "53"),
    mine,
    { timeout: 20000 },
  );
  // Still the same hand's cards unless the hand ended meanwhile.
  const after = await ownCards(alice.page);
  assert.ok(
    after.every((c) => c >= 1 && c <= 52),
    `cards ${after}`,
  );
  if (tablePackets(bob, game, "PotAward").length === 0)
    assert.deepEqual(after, before);
  assert.equal(
    await alice.page.getAttribute(".q7-home", "data-player"),
    "Alice",
  );
  await screenshot(alice.page, "real-table-reloaded-desktop");
  await leaveSeat(alice, game);
  await leaveSeat(bob, game);
  assert.deepEqual(alice.seen.errors, []);
  assert.deepEqual(bob.seen.errors, []);
});
