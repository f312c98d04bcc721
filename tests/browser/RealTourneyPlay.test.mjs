// A sit & go played to its end in the browser against bots, on the real
// quillon7 with its demo tournaments and q7bots: a player registers through
// the page (the confirmation names the price), five bots fill the sit & go,
// the tournament table opens by itself, the player answers his buttons
// through the page (Ready, the cheapest way on at first, then all in)
// until he is out or has won, and the finishing message names his place. Screenshots of the
// tournament lobby and the tournament table at desktop and phone sizes.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import path from "node:path";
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
import { kBinary, startServer } from "./support/server.mjs";

skipWithoutBrowser();

const kSnG = "Demo Sit & Go 6-max";
const kTable = `${kSnG} - Table 1`;
const kDetails = ".q7-tdetails--sng";
const kPreferred = ["Ready", "Check", "Call", "Show", "Muck", "Leave"];

let server;
let browser;
let bots;

before(async () => {
  server = await startServer(
    {
      SiteName: "Riverside Card Room",
      AllowDupeIPs: "Yes",
      AllowDupePCs: "Yes",
      MaxNewAccountsIP: "0",
      MaxLoginsIP: "0",
      MaxSessionsIP: "0",
      ShowdownSeconds: "0",
      AllInPause: "0",
      TourneyStartSeconds: "10",
    },
    ["--demo", "--table-speed", "8"],
  );
  browser = await launchBrowser();
});

after(async () => {
  bots?.kill("SIGTERM");
  await browser?.close();
  await server?.stop();
});

/** Five aggressive bots register for the sit & go and play it out. */
function startBots() {
  const tool = path.join(path.dirname(kBinary), "q7bots");
  const args = [
    "--port",
    String(server.wsPort),
    "--bots",
    "5",
    "--tourney",
    kSnG,
  ];
  args.push(
    "--style",
    "aggressive",
    "--seconds",
    "280",
    "--tag",
    "sng",
    "--progress",
    "0",
  );
  bots = spawn(tool, args, { stdio: "ignore" });
}

/**
 * The player's turn: the cheapest button on his first turn, all in from then
 * on whenever he can; `before` sees the buttons first.
 */
async function takeTurn(page, turn, before) {
  const buttons = `.q7-table[data-table="${kTable}"] .q7-action`;
  if (!(await page.isVisible(buttons))) return false;
  await before();
  const offered = await page.$$eval(buttons, (b) =>
    b.map((n) => n.dataset.command),
  );
  let choice = kPreferred.find((c) => offered.includes(c)) ?? offered[0];
  // From his second turn on the player moves all in whenever he can: his
  // finish then comes within a few hands, however slowly a loaded machine
  // deals (the sit & go's levels last minutes, and a player who only calls
  // could last longer than the test waits).
  if (turn >= 1 && (offered.includes("Raise") || offered.includes("Bet"))) {
    choice = offered.includes("Raise") ? "Raise" : "Bet";
    await page
      .click(
        `.q7-table[data-table="${kTable}"] .q7-actions__preset >> text=Max`,
      )
      .catch(() => undefined);
  }
  await page
    .click(`${buttons}[data-command="${choice}"]`, { timeout: 2000 })
    .catch(() => undefined);
  return true;
}

for (const kind of ["desktop", "phone"]) {
  test(`a sit & go against bots on ${kind}: register, play to the end, see the place`, async () => {
    const client = await openClient(browser, server.url, kind);
    const { page, seen } = client;
    const name = kind === "desktop" ? "Alice" : "Bobby";
    await createAccount(page, name);
    await page.click(".q7-kinds [data-kind=sng]");
    const row = `.q7-tourneys--sng tr[data-table="${kSnG}"]`;
    await page.waitForSelector(row, { timeout: 20000 });
    await page.click(row);
    await page.waitForSelector(`${kDetails} [data-action=register]`, {
      timeout: 20000,
    });
    await page.click(`${kDetails} [data-action=register]`);
    await page.waitForSelector(".q7-register");
    assert.match(await page.textContent(".q7-register"), /Total buy-in: 110/);
    await page.click(".q7-register .q7-dialog__footer .q7-button--default");
    await page.waitForSelector(".q7-dialog--message:has-text('registered')", {
      timeout: 10000,
    });
    await dismissMessages(page);
    await page.waitForSelector(`${kDetails} [data-action=unregister]`, {
      timeout: 10000,
    });
    await screenshot(page, `tourney-sng-lobby-${kind}`);

    startBots();
    // Full: the run starts and the table opens by itself.
    const table = `.q7-table[data-table="${kTable}"]`;
    await page.waitForSelector(`${table} .q7-seat--mine`, { timeout: 60000 });

    let turns = 0;
    let shot = false;
    const end = Date.now() + 280000;
    const finished =
      ".q7-dialog--message:has-text('finishes tournament in place')";
    while (!(await page.isVisible(finished))) {
      assert.ok(Date.now() < end, "the sit & go did not end");
      const shoot = async () => {
        // The first betting turn: the table with the player's buttons.
        if (
          shot ||
          !(await page.isVisible(`${table} .q7-action[data-command=Fold]`))
        )
          return;
        // An absent player posts his blinds here: only the next-hand box is offered.
        assert.ok(await page.isVisible(`${table} input[data-check=sithand]`));
        assert.equal(await page.$(`${table} input[data-check=sitblind]`), null);
        await screenshot(page, `tourney-sng-table-${kind}`);
        shot = true;
      };
      if (await takeTurn(page, turns, shoot)) turns++;
      await page.waitForTimeout(50);
    }
    const message = await page.textContent(finished);
    assert.match(
      message,
      new RegExp(`${name} finishes tournament in place #[1-6]`),
    );
    await screenshot(page, `tourney-sng-finished-${kind}`);
    assert.ok(turns > 1, `the player acted ${turns} times`);
    assert.ok(shot, "no betting turn seen");
    assert.deepEqual(seen.errors, []);
    bots.kill("SIGTERM");
    bots = null;
    await page.context().close();
  });
}
