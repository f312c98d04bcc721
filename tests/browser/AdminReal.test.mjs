// The admin console in chromium against the real server, end to end: the
// administrator's password set as the operator sets it, a wrong password
// refused, the login with the rotating hash (the stored hash moves on), the
// status bar with the server's figures, the admin sessions and the event log
// live, a ring game created with its validation message shown at the field
// and then put online, and a second login elsewhere evicting the first
// console.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { browserUnavailable, launchBrowser, screenshot } from "./support/browser.mjs";
import { storedHashOf } from "./support/adminPeer.mjs";
import { startServer } from "./support/server.mjs";

const why = browserUnavailable();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(77);
}

const kPassword = "s3cret admin";

let server;
let browser;

before(async () => {
  // As `quillon7 --set-admin-password` leaves it in the config file.
  server = await startServer({ SiteName: "Riverside Card Room" }, [], [`AdminHash=${storedHashOf(kPassword)}`]);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function openConsole() {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, locale: "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(`${server.url}admin`);
  await page.waitForSelector(".q7a-login input[name=password]");
  return { page, errors };
}

async function logIn(page, password) {
  await page.fill(".q7a-login input[name=password]", password);
  await page.press(".q7a-login input[name=password]", "Enter");
}

test("a wrong password is refused; the right one logs in and the console follows the server", async () => {
  const { page, errors } = await openConsole();
  await logIn(page, "not it");
  await page.waitForSelector(".q7a-login__note:has-text('Password is incorrect')", { timeout: 10000 });
  await logIn(page, kPassword);
  await page.waitForSelector(".q7a-main:not([hidden])");
  await page.waitForSelector(".q7a-status__server:has-text('Game server running')");
  assert.match(await page.textContent(".q7a-status [data-name=Threads] .q7a-status__value"), /^\d+$/);
  // This console is in the list of admin sessions.
  await page.click(".q7a-tab[data-view=admins]");
  await page.waitForSelector(".q7a-grid--admins tbody tr:has-text('Administrator')");
  await screenshot(page, "admin-real-admins");
  // The event log holds the login and follows new lines.
  await page.click(".q7a-tab[data-view=events]");
  await page.waitForSelector(".q7a-view--events .q7a-log li:has-text('Administrator logged into session')");
  await page.click("[data-action=lobby-message], .q7a-head__tools button:has-text('Lobby message')");
  await page.fill(".q7a-dialog textarea", "Welcome to the tables");
  await page.click(".q7a-dialog button:has-text('OK')");
  await page.waitForSelector(".q7a-message__text:has-text('Message broadcast to lobby chat')");
  await page.keyboard.press("Enter");
  await page.waitForSelector(".q7a-view--events .q7a-log li:has-text('LobbyMessage')");
  await screenshot(page, "admin-real-events");
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("a ring game is refused at its field, fixed, created and put online", async () => {
  const { page, errors } = await openConsole();
  await logIn(page, kPassword);
  await page.waitForSelector(".q7a-main:not([hidden])");
  await page.click(".q7a-tab[data-view=ring]");
  await page.click(".q7a-view--ring [data-action=add]");
  await page.waitForSelector(".q7a-form .q7a-field[data-key=Seats] input");
  assert.equal(await page.inputValue(".q7a-field[data-key=GameID] input"), "Ring Game #1");
  await page.fill(".q7a-field[data-key=GameID] input", "Oak Room");
  await page.fill(".q7a-field[data-key=Seats] input", "12");
  await page.click(".q7a-form button:has-text('Create')");
  await page.waitForSelector(
    ".q7a-field[data-key=Seats].is-invalid .q7a-form__error:has-text('Seat count must be from 2 to 10')",
  );
  await screenshot(page, "admin-real-ring-error");
  await page.fill(".q7a-field[data-key=Seats] input", "6");
  await page.press(".q7a-field[data-key=Seats] input", "Enter");
  await page.waitForSelector(".q7a-form", { state: "detached" });
  const row = ".q7a-grid--ring tr[data-key='Oak Room']";
  await page.waitForSelector(`${row}:has-text('Offline')`);
  await page.click(`${row} td`);
  await page.click(".q7a-view--ring [data-action=online]");
  await page.waitForSelector(`${row}:has-text('Waiting')`);
  await screenshot(page, "admin-real-ring");
  // Editing needs the table offline: the server says so.
  await page.dblclick(`${row} td`);
  await page.waitForSelector(".q7a-message__text:has-text('All selected tables must be offline before editing')");
  await page.keyboard.press("Enter");
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("a second login elsewhere evicts the first console, which shows why", async () => {
  const first = await openConsole();
  await logIn(first.page, kPassword);
  await first.page.waitForSelector(".q7a-main:not([hidden])");
  const second = await openConsole();
  await logIn(second.page, kPassword);
  await second.page.waitForSelector(".q7a-main:not([hidden])");
  await first.page.waitForSelector(".q7a-login__note:has-text('Another user with this ID (Administrator) has logged in from another location')");
  await screenshot(first.page, "admin-real-evicted");
  await first.page.context().close();
  await second.page.context().close();
});
