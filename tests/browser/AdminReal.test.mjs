// The admin console in chromium against the real server, end to end: the
// administrator's password set as the operator sets it, a wrong password
// refused, the login with the rotating hash (the stored hash moves on), the
// status bar with the server's figures, the admin sessions and the event log
// live, a ring game and a tournament created with their validation messages
// shown at the field and then put online, the tournament editor's blinds
// written to a file on the server and read back, and a second login elsewhere
// evicting the first console.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { skipWithoutBrowser, launchBrowser, screenshot } from "./support/browser.mjs";
import { storedHashOf } from "./support/adminPeer.mjs";
import { startServer } from "./support/server.mjs";

skipWithoutBrowser();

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
  // The table goes from playing to waiting on its own thread: the row follows.
  await page.waitForSelector(`${row}:has-text('Waiting')`);
  // Online but waiting for players, the game deals no hands: the status bar
  // counts the games dealing, and says so.
  const dealing = ".q7a-status [data-name=RunningRing]";
  assert.equal(await page.textContent(`${dealing} .q7a-status__label`), "Ring games dealing ");
  assert.equal(await page.textContent(`${dealing} .q7a-status__value`), "0");
  assert.match(await page.getAttribute(dealing, "title"), /waiting for players, or paused, is not counted/);
  await screenshot(page, "admin-real-ring");
  // Editing needs the table offline: the server says so.
  await page.dblclick(`${row} td`);
  await page.waitForSelector(".q7a-message__text:has-text('All selected tables must be offline before editing')");
  await page.keyboard.press("Enter");
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("a tournament is refused at its fields, fixed, created, edited and put online", async () => {
  const { page, errors } = await openConsole();
  await logIn(page, kPassword);
  await page.waitForSelector(".q7a-main:not([hidden])");
  await page.click(".q7a-tab[data-view=tournaments]");
  await page.click(".q7a-view--tournaments [data-action=add]");
  await page.waitForSelector(".q7a-form .q7a-field[data-key=Seats] input");
  assert.equal(await page.inputValue(".q7a-field[data-key=GameID] input"), "Tournament #1");
  await page.fill(".q7a-field[data-key=GameID] input", "Elm Cup");
  await page.fill(".q7a-field[data-key=Seats] input", "12");
  await page.click(".q7a-form button:has-text('Create')");
  await page.waitForSelector(
    ".q7a-field[data-key=Seats].is-invalid .q7a-form__error:has-text('Seat count must be from 2 to 10')",
  );
  await page.fill(".q7a-field[data-key=Seats] input", "6");
  await page.click(".q7a-form button:has-text('Create')");
  await page.waitForSelector(
    ".q7a-field[data-key=MaxEntrants].is-invalid .q7a-form__error:has-text('Max entrants must be a multiple')",
  );
  assert.equal(await page.locator(".q7a-field[data-key=Seats].is-invalid").count(), 0);
  await screenshot(page, "admin-real-trny-error");
  await page.fill(".q7a-field[data-key=MaxEntrants] input", "18");
  await page.press(".q7a-field[data-key=MaxEntrants] input", "Enter");
  await page.waitForSelector(".q7a-form", { state: "detached" });
  const row = ".q7a-grid--tournaments tr[data-key='Elm Cup']";
  await page.waitForSelector(`${row}:has-text('Offline')`);
  // The editor of the stored tournament: its values, a change saved.
  await page.dblclick(`${row} td`);
  await page.waitForSelector(".q7a-form .q7a-field[data-key=MaxEntrants] input");
  assert.equal(await page.inputValue(".q7a-field[data-key=MaxEntrants] input"), "18");
  await page.fill(".q7a-field[data-key=MaxEntrants] input", "24");
  await page.click(".q7a-form button:has-text('Save')");
  await page.waitForSelector(".q7a-form", { state: "detached" });
  await page.waitForSelector(`${row}:has-text('24')`);
  await page.click(`${row} td`);
  await page.waitForSelector(`${row}[aria-selected=true]`);
  await page.click(".q7a-view--tournaments [data-action=online]");
  await page.waitForSelector(`${row}:has-text('Registered:')`);
  await screenshot(page, "admin-real-trny");
  await page.dblclick(`${row} td`);
  await page.waitForSelector(
    ".q7a-message__text:has-text('All selected tournament must be offline before editing')",
  );
  await page.keyboard.press("Enter");
  // Its players view: nobody registered yet.
  await page.click(`${row} td`);
  await page.click(".q7a-view--tournaments [data-action=players]");
  await page.waitForSelector(".q7a-view--table .q7a-view__heading:has-text('Tournament: Elm Cup')");
  assert.equal(await page.locator(".q7a-view--table tbody tr").count(), 0);
  await screenshot(page, "admin-real-trny-players");
  // Its registrations go to a file on the server and come back from it.
  await page.click(".q7a-tab[data-view=tournaments]");
  await page.click(`${row} td`);
  await page.waitForSelector(`${row}[aria-selected=true]`);
  await page.click(".q7a-view--tournaments [data-action=save-registrations]");
  await page.fill(".q7a-dialog input[name=file]", "elm-regs.txt");
  await page.click(".q7a-dialog button:has-text('OK')");
  await page.waitForSelector(".q7a-message__text:has-text('Tournaments with registrations saved: ')");
  await page.keyboard.press("Enter");
  await page.click(".q7a-view--tournaments [data-action=load-registrations]");
  await page.fill(".q7a-dialog input[name=file]", "elm-regs.txt");
  await page.click(".q7a-dialog button:has-text('OK')");
  await page.waitForSelector(".q7a-message__text:has-text('Total registrations: 0')");
  await page.keyboard.press("Enter");
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("a language text edited in the console is stored and seen again after the list reloads", async () => {
  const { page, errors } = await openConsole();
  await logIn(page, kPassword);
  await page.click(".q7a-tab[data-view=languages]");
  await page.waitForSelector(".q7a-grid--languages tbody tr");
  // The filter narrows the thousand texts to one key.
  await page.fill(".q7a-view--languages .q7a-grid__filter", "Key:AccountPlayer");
  const row = ".q7a-grid--languages tr[data-key=AccountPlayer]";
  await page.waitForSelector(row);
  await screenshot(page, "admin-real-languages");
  await page.dblclick(`${row} td`);
  await page.fill(".q7a-dialog textarea[name=Value2]", "Spieler <i>Name</i>");
  await page.click(".q7a-dialog button:has-text('Save')");
  await page.waitForSelector(`${row}:has-text('Spieler <i>Name</i>')`);
  await screenshot(page, "admin-real-language-edited");
  // A fresh list from the server holds the stored text.
  await page.click(".q7a-view--languages [data-action=reload]");
  await page.waitForSelector(`${row}:has-text('Spieler <i>Name</i>')`);
  await page.reload();
  await page.click(".q7a-tab[data-view=languages]");
  await page.fill(".q7a-view--languages .q7a-grid__filter", "Key:AccountPlayer");
  await page.waitForSelector(`${row}:has-text('Spieler <i>Name</i>')`);
  assert.equal(await page.$(`${row} i`), null);
  // Clearing the edited text of column 2 with a copy from column 1 (empty).
  await page.click(`${row} td`);
  await page.click(".q7a-view--languages [data-action=copy-column]");
  await page.selectOption(".q7a-dialog select[name=source]", "1");
  await page.selectOption(".q7a-dialog select[name=destination]", "2");
  await page.click(".q7a-dialog button:has-text('Copy')");
  await page.waitForSelector(`${row}:not(:has-text('Spieler'))`);
  // Exporting a column reports where the file went.
  await page.click(".q7a-view--languages [data-action=export]");
  await page.fill(".q7a-dialog input[name=file]", "default-texts.xml");
  await page.click(".q7a-dialog button:has-text('OK')");
  await page.waitForSelector(".q7a-message__text:has-text('Default settings saved to')");
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("the house accounts of both currencies are shown and the master account is funded", async () => {
  const { page, errors } = await openConsole();
  await logIn(page, kPassword);
  await page.click(".q7a-tab[data-view=house]");
  const master = ".q7a-house__box[data-primary=Yes] tr[data-account=Master] .q7a-house__figure";
  await page.waitForFunction((sel) => document.querySelector(sel)?.textContent !== "", master);
  await page.waitForFunction(
    () => document.querySelector(".q7a-house__box[data-primary=No] tr[data-account=House] .q7a-house__figure")?.textContent !== "",
  );
  const before = await page.textContent(master);
  await page.click(".q7a-house__box[data-primary=Yes] [data-action=inc-master]");
  await page.fill(".q7a-dialog input", "250");
  await page.press(".q7a-dialog input", "Enter");
  await page.waitForFunction(([sel, old]) => document.querySelector(sel)?.textContent !== old, [master, before]);
  const figure = (text) => Number(text.replace(/[^0-9.-]/g, ""));
  assert.equal(figure(await page.textContent(master)), figure(before) + 250);
  // The secondary panel keeps its own figures.
  const secondary = await page.textContent(".q7a-house__box[data-primary=No] tr[data-account=Master] .q7a-house__figure");
  assert.equal(figure(secondary), 0);
  await page.click(".q7a-house__box[data-primary=Yes] [data-action=inc-rake]");
  await page.fill(".q7a-dialog input", "lots");
  await page.press(".q7a-dialog input", "Enter");
  await page.waitForSelector(".q7a-message__text:has-text('Amount is invalid: lots')");
  await page.keyboard.press("Escape");
  await screenshot(page, "admin-real-house");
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

// Types the file name into the file dialog the button opened and confirms.
async function chooseFile(page, file) {
  const name = page.locator(".q7a-dialog input[name=file]").last();
  try {
    await name.waitFor({ state: "visible" });
  } catch (error) {
    await screenshot(page, "admin-trny-file-dialog-missing");
    throw error;
  }
  await name.fill(file);
  await name.press("Enter");
}

async function message(page, text) {
  await page.waitForSelector(`.q7a-message__text:has-text('${text}')`);
  await page.keyboard.press("Enter");
  await page.waitForSelector(`.q7a-message__text:has-text('${text}')`, { state: "detached" });
}

test("the editor's blinds go to a file and come back from it", async () => {
  const { page, errors } = await openConsole();
  await logIn(page, kPassword);
  await page.waitForSelector(".q7a-main:not([hidden])");
  await page.click(".q7a-tab[data-view=tournaments]");
  await page.click(".q7a-view--tournaments [data-action=add]");
  const blinds = ".q7a-field[data-key=Blinds] textarea";
  await page.waitForSelector(blinds);
  const schedule = await page.inputValue(blinds);
  assert.match(schedule, /^10\/20\/0, 15\/30\/0/);

  await page.click(".q7a-field[data-key=Blinds] button:has-text('Export')");
  await chooseFile(page, "blinds.txt");
  await message(page, "Blinds saved to blinds.txt");
  await page.fill(blinds, "1/2/0");
  await page.click(".q7a-field[data-key=Blinds] button:has-text('Import')");
  await chooseFile(page, "blinds.txt");
  await message(page, "Blinds loaded from blinds.txt");
  assert.equal(await page.inputValue(blinds), schedule);
  await screenshot(page, "admin-trny-blinds-file");

  // The blinds file holds no payout structure: the field keeps its text.
  const payout = ".q7a-field[data-key=Payout] textarea";
  const structure = await page.inputValue(payout);
  // Focus the field first: the help of the field left folds away and moves it.
  await page.focus(payout);
  await page.click(".q7a-field[data-key=Payout] button:has-text('Import')");
  await chooseFile(page, "blinds.txt");
  await message(page, "blinds.txt is not a valid payout structure file");
  assert.equal(await page.inputValue(payout), structure);
  assert.deepEqual(errors, []);
  await page.context().close();
});
