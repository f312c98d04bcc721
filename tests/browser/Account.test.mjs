// Accounts through the real player page and the real quillon7 in headless
// chromium: create an account and log in, the proofs the browser computes,
// a wrong password, log out and in again with the rotated hash, change the
// account, resume a dropped socket without a new login, and, with mailed
// codes on, validate a new account and recover a forgotten password with the
// codes a local SMTP server received. Screenshots of every dialog.

import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { after, before, test } from "node:test";
import { skipWithoutBrowser, launchBrowser, openPage, screenshot } from "./support/browser.mjs";
import { mailedCode, startMailSink } from "./support/mailsink.mjs";
import { startServer, waitFor } from "./support/server.mjs";

skipWithoutBrowser();

const sha = (text) => createHash("sha256").update(text, "utf8").digest("hex").toUpperCase();
const kStoredHash = /^([0-9A-F]{8})-([0-9A-F]{64})$/;

let browser;
const servers = [];

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  for (const stop of servers.reverse()) await stop();
});

// A page with a record of its socket traffic: requests sent, packets
// received, and a handle to drop the socket from the server's side.
async function openPlayer(server, kind = "desktop") {
  const page = await openPage(browser, kind);
  const traffic = { sent: [], received: [], routes: [] };
  page.on("websocket", (socket) => {
    socket.on("framesent", (frame) => traffic.sent.push(JSON.parse(String(frame.payload))));
    socket.on("framereceived", (frame) => traffic.received.push(JSON.parse(String(frame.payload))));
  });
  await page.routeWebSocket(/.*/, (ws) => {
    ws.connectToServer();
    traffic.routes.push(ws);
  });
  await page.goto(server.url);
  await openLogin(page);
  return { page, traffic };
}

// The lobby shows first; login is one button away.
async function openLogin(page) {
  await page.click(".q7-home [data-action=login]", { timeout: 20000 });
  await page.waitForSelector(".q7-login input[name=Player]");
}

async function accountMenu(page, action) {
  await page.click(".q7-home .q7-menu__trigger >> text=Account");
  await page.click(`.q7-menu__item[data-action=${action}]`);
}

const sent = (traffic, response) => traffic.sent.filter((p) => p.Response === response);
const received = (traffic, command) => traffic.received.filter((p) => p.Command === command);

async function fillLogin(page, name, password, code = "") {
  await page.fill(".q7-login input[name=Player]", name);
  await page.fill(".q7-login input[name=Password]", password);
  if (code) await page.fill(".q7-login input[name=ValCode]", code);
}

async function pressDefault(page, dialog) {
  await page.click(`${dialog} .q7-dialog__footer .q7-button--default`);
}

async function loggedIn(page, name) {
  await page.waitForSelector(`.q7-home[data-player="${name}"]`, { timeout: 20000 });
  await page.waitForSelector(".q7-login", { state: "detached" });
}

// Waits until a message saying `text` is open, then dismisses every message.
async function dismissAfter(page, text) {
  await page.waitForSelector(`.q7-dialog--message .q7-dialog__text:has-text("${text}")`, { state: "attached" });
  await dismissMessages(page);
}

// The top dialog is the one not marked as behind another.
async function dismissMessages(page) {
  const top = ".q7-dialog--message:not(.q7-dialog--behind)";
  while (await page.isVisible(top)) await page.click(`${top} .q7-button--default`);
}

async function fillAccount(page, fields) {
  for (const [name, value] of Object.entries(fields)) await page.fill(`.q7-account [name=${name}]`, value);
}

test("create an account, log in, out and in again, change it, and resume a dropped socket", async () => {
  const server = await startServer({ SiteName: "Riverside Card Room" });
  servers.push(() => server.stop());
  const { page, traffic } = await openPlayer(server);
  await screenshot(page, "account-login-desktop");

  // Create: the dialog offers the profile fields the site enables.
  await page.click(".q7-login [data-action=create]");
  await page.waitForSelector(".q7-account input[name=Player]");
  assert.ok(await page.isVisible(".q7-account [name=RealName]"));
  assert.ok(await page.isVisible(".q7-account [name=Gender]"));
  await fillAccount(page, { Player: "Alice_7", Password: "s3cret pass", Confirm: "typo", Email: "alice@example.org" });
  await pressDefault(page, ".q7-account");
  assert.match(await page.textContent(".q7-account .q7-form__error"), /do not match/);
  await fillAccount(page, { Confirm: "s3cret pass", RealName: "Alice Liddell", Location: "Oxford" });
  await page.selectOption(".q7-account [name=Gender]", "Female");
  await page.click(".q7-avatar-picker__cell[data-avatar='12']");
  await screenshot(page, "account-create-desktop");
  await pressDefault(page, ".q7-account");

  // Without mailed codes the new account logs in at once.
  await loggedIn(page, "Alice_7");
  const created = sent(traffic, "NewAccount")[0];
  assert.equal(created.Player, "Alice_7");
  assert.equal(created.Avatar, 12);
  assert.equal(created.Gender, "Female");
  const [, salt, digest] = created.Hash.match(kStoredHash);
  assert.equal(digest, sha(sha("s3cret pass" + salt)));
  // The login proves the password against the salt the server returned.
  assert.equal(received(traffic, "LoginSalt")[0].Salt, salt);
  const login = sent(traffic, "Login")[0];
  assert.equal(login.Hash, sha("s3cret pass" + salt));
  assert.match(login.NextHash, kStoredHash);
  await dismissMessages(page);
  assert.match(await page.textContent(".q7-home__caption"), /Alice_7/);
  assert.equal(await page.textContent(".q7-home__details"), "Alice Liddell \u00b7 Oxford");
  await screenshot(page, "account-lobby-desktop");

  // A dropped socket: the same session resumes on a new one with the proof
  // made from the seed shared at login; nobody logs in again.
  const sessionId = received(traffic, "Session")[0].ID;
  await traffic.routes.at(-1).close({ code: 1011 });
  await waitFor(() => sent(traffic, "Reconnect").length > 0, "the Reconnect request");
  const reconnect = sent(traffic, "Reconnect")[0];
  assert.equal(reconnect.ID, sessionId);
  assert.equal(reconnect.Player, "Alice_7");
  assert.equal(reconnect.ReconKey, received(traffic, "Session")[0].ReconKey);
  assert.equal(reconnect.PWHash, sha(login.NextHash + sessionId));
  await waitFor(async () => (await server.eventLog()).includes(`Alice_7 reconnects session ${sessionId}`), "the reconnection");
  await page.waitForSelector(".q7-home__banner", { state: "hidden" });
  assert.equal(sent(traffic, "Session").length, 1);
  assert.equal(sent(traffic, "Login").length, 1);

  // The resumed session still serves requests: change the account.
  await accountMenu(page, "change");
  await page.waitForSelector(".q7-account [name=Location]");
  assert.equal(await page.inputValue(".q7-account [name=Player]"), "Alice_7");
  assert.equal(await page.inputValue(".q7-account [name=Location]"), "Oxford");
  assert.equal(await page.getAttribute(".q7-avatar-picker__cell[data-avatar='12']", "aria-checked"), "true");
  await fillAccount(page, { Location: "Wonderland" });
  await screenshot(page, "account-change-desktop");
  await pressDefault(page, ".q7-account");
  await page.waitForSelector(".q7-dialog--message");
  assert.match(await page.textContent(".q7-dialog--message .q7-dialog__text"), /updated/i);
  const change = sent(traffic, "ChangeAccount")[0];
  assert.equal(change.Location, "Wonderland");
  assert.equal(change.Hash, undefined, "blank password fields keep the password");
  await dismissMessages(page);

  // Logout opens a fresh session; the lobby shows to the visitor again.
  await page.click(".q7-home [data-action=logout]");
  await waitFor(() => sent(traffic, "Session").length === 2, "a fresh session");
  await openLogin(page);
  assert.equal(await page.getAttribute(".q7-home", "data-player"), "");

  // A wrong password is refused with the server's text; the right one works
  // against the rotated hash.
  await fillLogin(page, "Alice_7", "wrong");
  await pressDefault(page, ".q7-login");
  await page.waitForSelector(".q7-login .q7-form__error:not([hidden])");
  assert.match(await page.textContent(".q7-login .q7-form__error"), /password/i);
  await screenshot(page, "account-login-error-desktop");
  await new Promise((resolve) => setTimeout(resolve, 1100)); // the refusal costs a second
  await fillLogin(page, "Alice_7", "s3cret pass");
  await pressDefault(page, ".q7-login");
  await loggedIn(page, "Alice_7");
  const relogin = sent(traffic, "Login").at(-1);
  const [, rotated] = login.NextHash.match(kStoredHash);
  assert.equal(received(traffic, "LoginSalt").at(-1).Salt, rotated);
  assert.equal(relogin.Hash, sha("s3cret pass" + rotated));

  // A page that names the player and password logs in by itself; this ends
  // the session above. A wrong password there leaves the dialog with the error.
  const auto = await openPage(browser);
  await auto.goto(`${server.url}?LoginName=Alice_7&LoginPassword=${encodeURIComponent("s3cret pass")}`);
  await loggedIn(auto, "Alice_7");
  // The page whose session that ended cannot resume it: it opens a fresh
  // session and says why.
  await page.waitForSelector('.q7-dialog--message .q7-dialog__text:has-text("Session expired")', { timeout: 20000 });
  assert.equal(await page.getAttribute(".q7-home", "data-player"), "");
  await screenshot(page, "account-session-ended-desktop");
  await auto.goto(`${server.url}?LoginName=Alice_7&LoginPassword=nope`);
  await auto.waitForSelector(".q7-login .q7-form__error:not([hidden])");
  assert.equal(await auto.inputValue(".q7-login input[name=Player]"), "Alice_7");
  await auto.context().close();
  await page.context().close();
});

test("the login dialog on a phone", async () => {
  const server = await startServer({ SiteName: "Riverside Card Room" });
  servers.push(() => server.stop());
  const { page } = await openPlayer(server, "phoneLandscape");
  // Touch targets stay finger-sized on the glass, once the dialog has
  // finished opening (it grows into place, so an early look sees it smaller).
  await page.waitForFunction(() => {
    const panel = document.querySelector(".q7-login input[name=Player]")?.closest(".q7-dialog__panel");
    return panel && panel.getAnimations().every((a) => a.playState !== "running");
  });
  const size = await page.evaluate(() => {
    const box = document.querySelector(".q7-login input[name=Player]").getBoundingClientRect();
    return box.height * (window.visualViewport?.scale ?? 1);
  });
  assert.ok(size >= 43.5, `the name field is only ${size.toFixed(1)} px high`);
  await screenshot(page, "account-login-phone-landscape");
  await page.click(".q7-login [data-action=create]");
  await page.waitForSelector(".q7-account input[name=Player]");
  await screenshot(page, "account-create-phone-landscape");
  await page.context().close();
});

test("mailed codes: validate a new account, then recover a forgotten password", async () => {
  const sink = await startMailSink();
  servers.push(() => sink.stop());
  const server = await startServer({
    SiteName: "Riverside Card Room",
    SMTPHost: "127.0.0.1",
    SMTPPort: String(sink.port),
    SMTPFrom: "room@example.org",
    ValidateEmails: "Yes",
    AllowPasswordRecovery: "Yes",
  });
  servers.push(() => server.stop());
  const { page, traffic } = await openPlayer(server);

  await page.click(".q7-login [data-action=create]");
  await fillAccount(page, { Player: "Bob", Password: "first pw", Confirm: "first pw", Email: "bob@example.org" });
  await pressDefault(page, ".q7-account");
  // The login dialog comes back filled in, asking for the mailed code, under
  // the messages that the account was made and the code sent.
  await page.waitForSelector(".q7-login input[name=ValCode]", { state: "attached" });
  assert.equal(await page.inputValue(".q7-login input[name=Player]"), "Bob");
  const code = mailedCode(await sink.mail(1));
  assert.match(code, /^[0-9A-F]{8}$/);
  await dismissAfter(page, "validate your account");
  assert.ok(await page.isVisible(".q7-login input[name=ValCode]"));
  await screenshot(page, "account-validate-desktop");
  await page.fill(".q7-login input[name=ValCode]", code);
  await pressDefault(page, ".q7-login");
  await loggedIn(page, "Bob");
  assert.equal(sent(traffic, "Login").at(-1).ValCode, code);
  await dismissMessages(page);

  // Forgotten password: the mailed change code stands for the old one while
  // the new one is typed.
  await page.click(".q7-home [data-action=logout]");
  await openLogin(page);
  await page.fill(".q7-login input[name=Player]", "Bob");
  await page.click(".q7-login [data-action=reset]");
  const reset = mailedCode(await sink.mail(2));
  assert.match(reset, /^P[0-9A-F]{8}$/);
  await dismissAfter(page, "change your password");
  await fillLogin(page, "Bob", "second pw", reset);
  await screenshot(page, "account-reset-desktop");
  await pressDefault(page, ".q7-login");
  await loggedIn(page, "Bob");
  await dismissMessages(page);

  // Only the new password opens the account now.
  await page.click(".q7-home [data-action=logout]");
  await openLogin(page);
  await fillLogin(page, "Bob", "first pw");
  await pressDefault(page, ".q7-login");
  await page.waitForSelector(".q7-login .q7-form__error:not([hidden])");
  await new Promise((resolve) => setTimeout(resolve, 1100));
  await fillLogin(page, "Bob", "second pw");
  await page.fill(".q7-login input[name=ValCode]", "");
  await pressDefault(page, ".q7-login");
  await loggedIn(page, "Bob");
  await page.context().close();
});
