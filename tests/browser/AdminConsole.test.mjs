// The admin console in chromium: the page and its files as the real server
// delivers them, speaking to a scripted admin peer (support/adminPeer.mjs)
// on its WebSocket. Login with the rotating hash and a refused password,
// every grid with sorting, filtering and a stored column layout, the ring
// game form with a validation message at its field, live updates, the table
// view, reconnect and the idle logout. Screenshots at desktop and tablet
// sizes under build/screenshots/.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { skipWithoutBrowser, launchBrowser, screenshot } from "./support/browser.mjs";
import { adminPeer, kPassword, sha256Hex } from "./support/adminPeer.mjs";
import { startServer, waitFor } from "./support/server.mjs";

skipWithoutBrowser();

const kSizes = {
  desktop: { width: 1366, height: 768 },
  tabletLandscape: { width: 1024, height: 768 },
  tabletPortrait: { width: 768, height: 1024 },
};

let server;
let browser;

before(async () => {
  server = await startServer({ SiteName: "Riverside Card Room" });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function openConsole(size = "desktop", peer = adminPeer()) {
  const touch = size !== "desktop";
  const context = await browser.newContext({ viewport: kSizes[size], hasTouch: touch, isMobile: touch, locale: "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await peer.attach(page);
  await page.goto(`${server.url}admin`);
  await page.waitForSelector(".q7a-login input[name=password]");
  return { page, peer, errors };
}

async function logIn(page, password = kPassword) {
  await page.fill(".q7a-login input[name=password]", password);
  await page.press(".q7a-login input[name=password]", "Enter");
}

const rowKeys = (page, grid) => page.$$eval(`.q7a-grid--${grid} tbody tr`, (rows) => rows.map((r) => r.dataset.key));

test("the server delivers the page, its files and pictures; unknown admin paths are refused", async () => {
  const page = await fetch(`${server.url}admin`);
  assert.equal(page.status, 200);
  const html = await page.text();
  assert.match(html, /<title>Quillon Admin<\/title>/);
  for (const name of ["AdminMinJs", "AdminMinCss", "AdminHtm", "AManifest"]) {
    const address = html.match(new RegExp(`AdminSource\\?Name=${name}[^"]*`))?.[0].replaceAll("&amp;", "&") ?? `AdminSource?Name=${name}`;
    const file = await fetch(server.url + address);
    assert.equal(file.status, 200, name);
    assert.ok((await file.arrayBuffer()).byteLength > 0, name);
  }
  assert.equal((await fetch(`${server.url}AdminImage?Name=MobileIcon`)).headers.get("content-type"), "image/png; charset=utf-8");
  const unknown = await fetch(`${server.url}adminnothing`);
  assert.equal(unknown.status, 404);
  assert.equal(await unknown.text(), "Invalid admin command: /adminnothing");
  assert.equal((await fetch(`${server.url}AdminDownload?Key=0123456789ABCDEF0123`)).status, 404);
});

test("login with the rotating hash; a wrong password is refused with the server's text", async () => {
  const { page, peer, errors } = await openConsole();
  await screenshot(page, "admin-login-desktop");
  const before = peer.world.adminHash;
  await logIn(page, "wrong password");
  await page.waitForSelector(".q7a-login__note:has-text('Password is incorrect')");
  assert.equal(peer.world.adminHash, before);
  await screenshot(page, "admin-login-refused");
  await logIn(page);
  await page.waitForSelector(".q7a-grid--accounts tbody tr");
  // The password never went out; the proof did, and the stored hash rotated.
  const login = peer.seenCommands("AdminLogin").at(-1);
  assert.ok(!JSON.stringify(peer.seen).includes(kPassword));
  assert.equal(login.Hash, sha256Hex(kPassword + before.split("-")[0]));
  assert.equal(peer.world.adminHash, login.NextHash);
  assert.match(login.NextHash, /^[0-9A-F]{8}-[0-9A-F]{64}$/);
  assert.equal(peer.seenCommands("AccountsInit")[0].SessionID, "A-00000002");
  // The status bar shows the server's figures.
  await page.waitForSelector(".q7a-status__server:has-text('Game server running')");
  assert.equal(await page.textContent(".q7a-status [data-name=Memory] .q7a-status__value"), "47.1 MB");
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("the accounts grid sorts, filters, keeps hostile text as text and stores its layout", async () => {
  const { page, peer } = await openConsole();
  await logIn(page);
  await page.waitForSelector(".q7a-grid--accounts tbody tr");
  assert.deepEqual(await rowKeys(page, "accounts"), ["alice", "bob", "carol"]);
  // Balance sorts as a number, a second click the other way.
  await page.click(".q7a-grid--accounts th[data-column=Balance] .q7a-grid__sort");
  assert.deepEqual(await rowKeys(page, "accounts"), ["bob", "carol", "alice"]);
  await page.click(".q7a-grid--accounts th[data-column=Balance] .q7a-grid__sort");
  assert.deepEqual(await rowKeys(page, "accounts"), ["alice", "carol", "bob"]);
  await page.fill(".q7a-grid--accounts .q7a-grid__filter", "creator:admin");
  await page.waitForFunction(() => document.querySelectorAll(".q7a-grid--accounts tbody tr").length === 1);
  assert.deepEqual(await rowKeys(page, "accounts"), ["bob"]);
  await page.fill(".q7a-grid--accounts .q7a-grid__filter", "");
  // The hidden Email column is not drawn; shown through the column chooser
  // and the layout goes to the server.
  assert.equal(await page.$(".q7a-grid--accounts th[data-column=Email]"), null);
  await page.click(".q7a-grid--accounts .q7a-grid__columns");
  await page.check(".q7a-columns__item:has-text('Email') input[type=checkbox]");
  await page.click(".q7a-columns__item:has-text('Email') .q7a-columns__up");
  await page.click(".q7a-dialog button:has-text('Save layout')");
  await page.waitForSelector(".q7a-grid--accounts th[data-column=Email]");
  const grid = peer.seenCommands("AccountsGrid").at(-1);
  assert.deepEqual(grid.Fields, ["Player|Yes|125", "Online|Yes|125", "Creator|Yes|125", "Email|Yes|125", "Balance|Yes|125"]);
  assert.match(await page.textContent("tr[data-key=carol]"), /<img src=x onerror=alert\(1\)>/);
  assert.equal(await page.$$eval(".q7a-app img[src=x]", (n) => n.length), 0);
  // Keyboard (rows still by balance, highest first): arrows move the
  // selection, Shift extends it.
  await page.click("tr[data-key=bob] td");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("Shift+ArrowUp");
  assert.deepEqual(await page.$$eval(".q7a-grid--accounts tr.is-selected", (r) => r.map((x) => x.dataset.key)), ["alice", "carol"]);
  assert.equal(await page.isDisabled(".q7a-view--accounts [data-action=clone]"), true);
  assert.equal(await page.isDisabled(".q7a-view--accounts [data-action=edit]"), false);
  // A live change and a new account arrive without a reload.
  peer.broadcast({ Command: "AccountsUpdate", ID: "dave", Action: "Add", Values: { Player: "dave", Online: "No", Creator: "Administrator", Balance: "0.00", Email: "" } });
  peer.broadcast({ Command: "AccountsUpdate", ID: "bob", Action: "Ref", Values: { Player: "bob", Online: "No", Creator: "Administrator", Balance: "120.00", Email: "" } });
  peer.broadcast({ Command: "AccountsUpdate", ID: "carol", Action: "Del" });
  await page.waitForSelector("tr[data-key=dave]");
  await page.waitForFunction(() => !document.querySelector("tr[data-key=carol]"));
  assert.match(await page.textContent("tr[data-key=bob]"), /120\.00/);
  await screenshot(page, "admin-accounts-desktop");
  // The transactions of the selected player over the last days.
  await page.click("tr[data-key=alice] td");
  await page.click(".q7a-view--accounts [data-action=transactions]");
  await page.waitForSelector(".q7a-grid--transactions tr:has-text('Ring: Main Street')");
  const asked = peer.seenCommands("AccountsTransactions").at(-1);
  assert.equal(asked.Player, "alice");
  assert.match(asked.DateStart, /^\d{4}-\d{2}-\d{2}$/);
  await screenshot(page, "admin-transactions-desktop");
  await page.keyboard.press("Escape");
  // Registering the selected player in a tournament the server offers.
  await page.click(".q7a-view--accounts [data-action=register]");
  await page.selectOption(".q7a-dialog select", "Monday Turbo");
  await page.click(".q7a-dialog button:has-text('Register')");
  await page.waitForSelector(".q7a-message__text:has-text('Players registered: 1')");
  assert.deepEqual(peer.seenCommands("TournamentsRegister").at(-1).Accounts, ["alice"]);
  await page.keyboard.press("Escape");
  // Finding the holders of a permission selects them; a bad token is refused.
  await page.click(".q7a-view--accounts [data-action=tokens]");
  await page.fill(".q7a-dialog input", "VIP");
  await page.press(".q7a-dialog input", "Enter");
  await page.waitForSelector(".q7a-message__text:has-text('Accounts holding permission VIP: 2')");
  await page.keyboard.press("Escape");
  assert.deepEqual(await page.$$eval(".q7a-grid--accounts tr.is-selected", (r) => r.map((x) => x.dataset.key)), ["bob", "dave"]);
  await page.click(".q7a-view--accounts [data-action=tokens]");
  await page.selectOption(".q7a-dialog select >> nth=1", "Add");
  await page.fill(".q7a-dialog input", "high roller");
  await page.click(".q7a-dialog button:has-text('Apply')");
  await page.waitForSelector(".q7a-message__text:has-text('is invalid (15 alphanumeric characters max)')");
  assert.deepEqual(peer.seenCommands("AccountsPermission").at(-1).Accounts, ["bob", "dave"]);
  await page.keyboard.press("Escape");
  await page.context().close();
});

test("the selected ring games go to a file on the server and a file comes back in", async () => {
  const { page, peer, errors } = await openConsole();
  await logIn(page);
  await page.click(".q7a-tab[data-view=ring]");
  await page.click(".q7a-grid--ring tr[data-key='Main Street'] td");
  await page.click(".q7a-view--ring [data-action=export]");
  await page.fill(".q7a-dialog input[name=file]", "rings.txt");
  await page.check(".q7a-dialog input[name=choice]");
  await page.click(".q7a-dialog button:has-text('OK')");
  await waitFor(() => peer.seenCommands("RingGamesExport").length > 0);
  const sent = peer.seenCommands("RingGamesExport").at(-1);
  assert.deepEqual([sent.File, sent.Overwrite, sent.Tables], ["rings.txt", "Yes", ["Main Street"]]);
  await page.click(".q7a-view--ring [data-action=import]");
  // The import has nothing to choose but the file.
  assert.equal(await page.isVisible(".q7a-dialog input[name=choice]"), false);
  await page.fill(".q7a-dialog input[name=file]", "rings.txt");
  await page.press(".q7a-dialog input[name=file]", "Enter");
  await waitFor(() => peer.seenCommands("RingGamesImport").length > 0);
  assert.equal(peer.seenCommands("RingGamesImport").at(-1).File, "rings.txt");
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("editing a ring game: the server's validation message shows at its field, and the fix goes through", async () => {
  const { page, peer } = await openConsole();
  await logIn(page);
  await page.click(".q7a-tab[data-view=ring]");
  await page.waitForSelector(".q7a-grid--ring tr[data-key='Main Street']");
  await page.dblclick(".q7a-grid--ring tr[data-key='Main Street'] td");
  await page.waitForSelector(".q7a-form .q7a-field[data-key=Seats] input");
  // Generated from the property list: a pick list, read-only fields.
  assert.equal(await page.inputValue(".q7a-field[data-key=GameType] select"), "No Limit Hold'em");
  assert.equal(await page.isDisabled(".q7a-field[data-key=Note] textarea"), true);
  await page.fill(".q7a-field[data-key=Seats] input", "12");
  await page.click(".q7a-form button:has-text('Save')");
  await page.waitForSelector(".q7a-field[data-key=Seats].is-invalid .q7a-form__error:has-text('Seat count must be from 2 to 10')");
  assert.equal(await page.evaluate(() => document.activeElement?.getAttribute("name")), "Seats");
  await screenshot(page, "admin-ring-edit-error");
  // Only what changed is sent, the name first.
  const sent = peer.seenCommands("RingGamesEdit").at(-1);
  assert.deepEqual([sent.Keys, sent.Values, sent.Tables], [["GameID", "Seats"], ["Main Street", "12"], ["Main Street"]]);
  await page.fill(".q7a-field[data-key=Seats] input", "6");
  await page.press(".q7a-field[data-key=Seats] input", "Enter");
  await page.waitForSelector(".q7a-form", { state: "detached" });
  await page.waitForFunction(() => document.querySelector(".q7a-grid--ring tr[data-key='Main Street'] td:nth-child(3)")?.textContent === "6");
  await screenshot(page, "admin-ring-desktop");
  await page.context().close();
});

test("a second console sees a change made in the first one", async () => {
  const peer = adminPeer();
  const first = await openConsole("desktop", peer);
  await logIn(first.page);
  await first.page.click(".q7a-tab[data-view=ring]");
  await first.page.waitForSelector(".q7a-grid--ring tbody tr");
  const second = await openConsole("tabletLandscape", peer);
  await logIn(second.page);
  await second.page.click(".q7a-tab[data-view=ring]");
  await second.page.waitForSelector(".q7a-grid--ring tbody tr");
  await first.page.click(".q7a-grid--ring tr[data-key='Omaha Lounge'] td");
  await first.page.click(".q7a-view--ring [data-action=edit]");
  await first.page.fill(".q7a-field[data-key=Seats] input", "8");
  await first.page.click(".q7a-form button:has-text('Save')");
  await second.page.waitForFunction(() => document.querySelector(".q7a-grid--ring tr[data-key='Omaha Lounge'] td:nth-child(3)")?.textContent === "8");
  await screenshot(second.page, "admin-ring-tablet-landscape");
  await first.page.context().close();
  await second.page.context().close();
});

test("every list loads in its page; the table view shows seated and waiting players", async () => {
  const { page, peer, errors } = await openConsole();
  await logIn(page);
  await page.waitForSelector(".q7a-grid--accounts tbody tr");
  const pages = [
    ["ring", ".q7a-grid--ring tbody tr"],
    ["tournaments", ".q7a-grid--tournaments tbody tr"],
    ["connections", ".q7a-grid--connections tbody tr"],
    ["admins", ".q7a-grid--admins tbody tr"],
    ["blacklist", ".q7a-grid--blacklist tbody tr"],
    ["email", ".q7a-grid--email tbody tr"],
    ["events", ".q7a-view--events .q7a-log li"],
    ["errors", ".q7a-view--errors .q7a-log li"],
    ["system", ".q7a-grid--system tbody tr"],
    ["rights", ".q7a-rights select[data-key=acctBalance]"],
    ["server", ".q7a-server__box"],
  ];
  for (const [view, rows] of pages) {
    await page.click(`.q7a-tab[data-view=${view}]`);
    await page.waitForSelector(rows);
    await screenshot(page, `admin-${view}-desktop`);
  }
  // The event log follows new lines.
  await page.click(".q7a-tab[data-view=events]");
  peer.broadcast({ Command: "EventLogAdd", Log: "2026-12-13 21:05:00 | Account | New account created for dave" });
  await page.waitForSelector(".q7a-log li:has-text('New account created for dave')");
  // Alt+2 is the ring games page; the Players tool opens the table view.
  await page.keyboard.press("Alt+2");
  await page.click(".q7a-grid--ring tr[data-key='Main Street'] td");
  await page.click(".q7a-view--ring [data-action=players]");
  await page.waitForSelector(".q7a-grid--seated tr[data-key=alice]");
  await page.waitForSelector(".q7a-grid--waiting tr[data-key=carol]");
  assert.deepEqual(peer.seenCommands("RingGamesView").at(-1), { Command: "RingGamesView", SessionID: "A-00000001", Table: "Main Street", Action: "Open" });
  await screenshot(page, "admin-table-view-desktop");
  await page.click(".q7a-view--table [data-action=back]");
  assert.equal(peer.seenCommands("RingGamesView").at(-1).Action, "Close");
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("a rights profile is edited key by key; databases are vacuumed on request", async () => {
  const { page, peer } = await openConsole();
  await logIn(page);
  await page.click(".q7a-tab[data-view=rights]");
  await page.waitForSelector(".q7a-rights select[data-key=acctBalance]");
  assert.equal(await page.inputValue(".q7a-rights select[data-key=acctBalance]"), "ReadWrite");
  assert.equal(await page.inputValue(".q7a-rights select[data-key=logEvent]"), "Read");
  await page.selectOption(".q7a-rights select[data-key=acctBalance]", "Read");
  await page.selectOption(".q7a-rights select[data-key=sysStartButton]", "ReadWrite");
  await page.selectOption(".q7a-rights select[data-key=logEvent]", "");
  await page.click(".q7a-view--rights [data-action=save]");
  await waitFor(() => peer.seenCommands("AdminRightsSet").length > 0, "the profile to be stored");
  const set = peer.seenCommands("AdminRightsSet").at(-1);
  assert.deepEqual(JSON.parse(set.Rights), { acctBalance: "Read", sysStartButton: "ReadWrite" });
  assert.equal(set.Profile, "Cashier");
  await page.fill(".q7a-view--rights .q7a-grid__filter", "balance");
  assert.deepEqual(await page.$$eval(".q7a-rights select[data-key]", (s) => s.map((x) => x.dataset.key)), ["acctBalance"]);
  await screenshot(page, "admin-rights-desktop");
  await page.click(".q7a-tab[data-view=server]");
  await page.check(".q7a-server__box input[value='Accounts.db']");
  await page.check(".q7a-server__box input[value='System.db']");
  await page.click(".q7a-server__box button:has-text('Vacuum')");
  await page.waitForSelector(".q7a-message__text:has-text('System.db successfully vacuumed')");
  assert.deepEqual(peer.seenCommands("VacuumDatabases").at(-1).Databases, ["Accounts.db", "System.db"]);
  await page.keyboard.press("Escape");
  await page.click(".q7a-server__box button:has-text('Show threads')");
  await page.waitForSelector(".q7a-grid--threads tr:has-text('QL_Ring (Main Street)')");
  await screenshot(page, "admin-server-desktop");
  await page.context().close();
});

test("a hand history is looked up by number, shown as text, exported for trackers; an unknown hand is refused", async () => {
  const { page, peer, errors } = await openConsole("tabletLandscape");
  await logIn(page);
  await page.click(".q7a-tab[data-view=history]");
  await page.fill(".q7a-history__form input[name=hand]", "999");
  await page.press(".q7a-history__form input[name=hand]", "Enter");
  await page.waitForSelector(".q7a-message__text:has-text('Hand not found: 999')");
  await page.keyboard.press("Escape");
  await page.fill(".q7a-history__form input[name=hand]", " 1207 ");
  await page.click(".q7a-history__form button:has-text('Show')");
  await page.waitForSelector(".q7a-history__title:has-text('Hand 1207')");
  const text = await page.textContent(".q7a-history__text");
  assert.equal(text.split("\n").length, 10);
  // Markup in a history stays text.
  assert.match(text, /\[bob: <b>7c<\/b> 2s\]/);
  assert.equal(await page.$(".q7a-history__text b"), null);
  await screenshot(page, "admin-history-tablet-landscape");
  await page.fill(".q7a-history__form input[name=hero]", "alice");
  await page.click(".q7a-history__form button:has-text('Tracker export')");
  await page.waitForSelector(".q7a-history__text:has-text('Tracker layout, hero alice')");
  assert.deepEqual(peer.seenCommands("HandHistoryExport").at(-1), { Command: "HandHistoryExport", SessionID: "A-00000001", Hand: "1207", Hero: "alice" });
  const download = page.waitForEvent("download");
  await page.click(".q7a-history__form button:has-text('Save as file')");
  assert.equal((await download).suggestedFilename(), "Hand 1207 tracker.txt");
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("a dropped socket reconnects with the stored hash, a reload resumes, an idle logout ends the session", async () => {
  const { page, peer } = await openConsole("tabletPortrait");
  await logIn(page);
  await page.waitForSelector(".q7a-grid--accounts tbody tr");
  await screenshot(page, "admin-accounts-tablet-portrait");
  const hash = peer.world.adminHash;
  peer.sockets[0].ws.close();
  await page.waitForFunction(() => document.querySelector(".q7a-status__link")?.textContent === "Connected");
  await page.waitForFunction(() => document.querySelectorAll(".q7a-grid--accounts tbody tr").length === 3);
  const resume = peer.seenCommands("AdminReconnect").at(-1);
  assert.deepEqual([resume.UserName, resume.Hash], ["Administrator", hash]);
  assert.equal(peer.seenCommands("AccountsInit").at(-1).SessionID, "A-00000002");
  await page.reload();
  await page.waitForSelector(".q7a-grid--accounts tbody tr");
  assert.equal(peer.seenCommands("AdminReconnect").length, 2);
  peer.broadcast({ Command: "AdminLogout", Message: "Session exceeded idle timeout limit" });
  await page.waitForSelector(".q7a-login__note:has-text('Session exceeded idle timeout limit')");
  // Logged out: a reload asks for the password again.
  await page.reload();
  await page.waitForSelector(".q7a-login input[name=password]");
  assert.equal(peer.seenCommands("AdminReconnect").length, 2);
  await page.context().close();
});
