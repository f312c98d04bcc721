// The tournament lobby of the browser client against the real quillon7 with
// its demo tournaments: the sit & go and tournament tabs list them, the
// tournament lobby shows its information (structure, payouts, blinds), a
// player registers for the demo sit & go through the page (the confirmation
// names the price and the balance), the waiting list and the list's count
// follow, and another player on a phone registers and unregisters. No
// console errors. Screenshots on desktop and phone sizes.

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
import { startServer, waitFor } from "./support/server.mjs";

skipWithoutBrowser();

const kSnG = "Demo Sit & Go 6-max";
const kHourly = "Demo Hourly Freezeout";
const kDetails = ".q7-tdetails--sng";

let server;
let browser;

before(async () => {
  server = await startServer(
    { SiteName: "Riverside Card Room", AllowLurkers: "Yes" },
    ["--demo"],
  );
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// The sit & go tab with the demo sit & go selected.
async function selectSitAndGo(page) {
  await page.click(".q7-kinds [data-kind=sng]");
  const row = `.q7-tourneys--sng tr[data-table="${kSnG}"]`;
  await page.waitForSelector(row, { timeout: 20000 });
  await page.click(row);
  await page.waitForSelector(`${kDetails} .q7-details__title:has-text("${kSnG}")`);
}

async function waitingNames(page) {
  await page.click(`${kDetails} .q7-tdetails__views [data-view=waiting]`);
  return page.$$eval(`${kDetails} .q7-details__waiting li`, (items) =>
    items.map((li) => li.textContent),
  );
}

test("a player registers for the demo sit & go through the page", async () => {
  const alice = await openClient(browser, server.url);
  const bob = await openClient(browser, server.url, "phone");
  await createAccount(alice.page, "Alice");
  await createAccount(bob.page, "Bobby");

  // The tournament tab lists the hourly freezeout with its start time, the
  // sit & go tab the sit & go.
  await alice.page.click(".q7-kinds [data-kind=mtt]");
  const hourly = `.q7-tourneys--mtt tr[data-table="${kHourly}"]`;
  await alice.page.waitForSelector(hourly, { timeout: 20000 });
  assert.match(await alice.page.textContent(`${hourly} .q7-list__col--starts`), /^@ \d{4}-\d\d-\d\d \d\d:00$/);
  assert.equal(await alice.page.textContent(`${hourly} .q7-list__col--buyin`), "100+10");

  await selectSitAndGo(alice.page);
  assert.equal(
    await alice.page.textContent(`.q7-tourneys--sng tr[data-table="${kSnG}"] .q7-list__col--starts`),
    "@ starts when full",
  );
  // The tournament lobby's information: structure, payouts, blinds.
  await alice.page.click(`${kDetails} [data-action=info]`);
  await alice.page.waitForSelector(`${kDetails} .q7-tdetails__info:has-text("Tournament name:")`);
  const info = await alice.page.textContent(`${kDetails} .q7-tdetails__info`);
  // The values line up: the pane is in a fixed-width font.
  assert.match(
    await alice.page.$eval(`${kDetails} .q7-tdetails__info`, (el) => getComputedStyle(el).fontFamily),
    /Mono/,
  );
  assert.match(info, /Buy in:\s+100\+10/);
  assert.match(info, /Entrants {3}Payouts \(%\)/);
  assert.match(info, /5-7 {7}65\.00 35\.00/);
  assert.doesNotMatch(info, /8-10/); // six seats cannot reach it
  assert.match(info, /Level {5}Stakes/);
  await screenshot(alice.page, "tourney-lobby-info-desktop");

  // Registration: the confirmation, then the server's message.
  await alice.page.click(`${kDetails} [data-action=register]`);
  await alice.page.waitForSelector(".q7-register");
  assert.match(await alice.page.textContent(".q7-register"), /Total buy-in: 110/);
  assert.match(await alice.page.textContent(".q7-register"), /balance: 10,000/);
  await screenshot(alice.page, "tourney-register-desktop");
  await alice.page.click(".q7-register .q7-dialog__footer .q7-button--default");
  await alice.page.waitForSelector(".q7-dialog--message:has-text('registered')", { timeout: 10000 });
  await dismissMessages(alice.page);
  await alice.page.waitForFunction(
    ([sel]) => document.querySelector(sel)?.textContent === "1/6",
    [`.q7-tourneys--sng tr[data-table="${kSnG}"] .q7-list__col--reg`],
    { timeout: 10000 },
  );
  await alice.page.waitForSelector(`${kDetails} [data-action=unregister]`, { timeout: 10000 });
  assert.deepEqual(await waitingNames(alice.page), ["Alice"]);
  await screenshot(alice.page, "tourney-lobby-desktop");

  // On a phone: the games pane's switch, the same lobby, a registration and
  // an unregistration.
  await selectSitAndGo(bob.page);
  await bob.page.click(`${kDetails} [data-action=register]`);
  await bob.page.waitForSelector(".q7-register");
  await bob.page.click(".q7-register .q7-dialog__footer .q7-button--default");
  await bob.page.waitForSelector(".q7-dialog--message:has-text('registered')", { timeout: 10000 });
  await dismissMessages(bob.page);
  await bob.page.waitForSelector(`${kDetails} [data-action=unregister]`, { timeout: 10000 });
  await alice.page.waitForFunction(
    ([sel]) => [...document.querySelectorAll(sel)].map((li) => li.textContent).join(",") === "Alice,Bobby",
    [`${kDetails} .q7-details__waiting li`],
    { timeout: 10000 },
  );
  assert.deepEqual(await waitingNames(bob.page), ["Alice", "Bobby"]);
  await screenshot(bob.page, "tourney-lobby-phone");
  await bob.page.click(`${kDetails} [data-action=unregister]`);
  await bob.page.click(".q7-dialog .q7-button--default");
  await bob.page.waitForSelector(`${kDetails} [data-action=register]`, { timeout: 10000 });
  await alice.page.waitForFunction(
    ([sel]) => [...document.querySelectorAll(sel)].map((li) => li.textContent).join(",") === "Alice",
    [`${kDetails} .q7-details__waiting li`],
    { timeout: 10000 },
  );

  // The event log is written in batches.
  await waitFor(
    async () => /Bobby unregisters from Demo Sit & Go 6-max/.test(await server.eventLog()),
    "the unregistration in the event log",
  );
  assert.match(await server.eventLog(), /Alice registers for Demo Sit & Go 6-max/);
  for (const client of [alice, bob]) assert.deepEqual(client.seen.errors, []);
  for (const client of [alice, bob]) await client.page.context().close();
});
