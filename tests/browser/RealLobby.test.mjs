// The lobby of the browser client against the real quillon7: a visitor sees
// the lobby (and no login dialog), two players create their accounts, log
// in and chat in the lobby, hostile text shown as text, without console
// errors. Screenshots on desktop and phone sizes.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  browserUnavailable,
  launchBrowser,
  openPage,
  screenshot,
} from "./support/browser.mjs";
import { startServer } from "./support/server.mjs";

const why = browserUnavailable();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(77);
}

const kHostile = `<img src=x onerror="window.__q7xss=1"> & <b>bold</b>`;

let server;
let browser;

before(async () => {
  server = await startServer({
    SiteName: "Riverside Card Room",
    AllowLurkers: "Yes",
  });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function openLobby(kind = "desktop") {
  const page = await openPage(browser, kind);
  const errors = [];
  page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url);
  await page.waitForSelector(".q7-home [data-action=login]", {
    timeout: 20000,
  });
  return { page, errors };
}

async function createAccount(page, name) {
  await page.click(".q7-home .q7-menu__trigger >> text=Account");
  await page.click(".q7-menu__item[data-action=create]");
  await page.fill(".q7-account [name=Player]", name);
  await page.fill(".q7-account [name=Password]", "pass word");
  await page.fill(".q7-account [name=Confirm]", "pass word");
  await page.fill(
    ".q7-account [name=Email]",
    `${name.toLowerCase()}@example.org`,
  );
  await page.click(".q7-account .q7-dialog__footer .q7-button--default");
  await page.waitForSelector(`.q7-home[data-player="${name}"]`, {
    timeout: 20000,
  });
  const top = ".q7-dialog--message:not(.q7-dialog--behind)";
  await page.waitForSelector(top, { timeout: 5000 }).catch(() => undefined);
  while (await page.isVisible(top))
    await page.click(`${top} .q7-button--default`);
}

test("visitors see the lobby; two players meet in the lobby chat", async () => {
  const visitor = await openLobby();
  assert.equal(await visitor.page.isVisible(".q7-login"), false);
  assert.ok(await visitor.page.isVisible(".q7-ring"));
  await screenshot(visitor.page, "real-lobby-visitor-desktop");

  const alice = await openLobby();
  const bob = await openLobby("phone");
  await createAccount(alice.page, "Alice");
  await createAccount(bob.page, "Bob");
  await alice.page.fill(".q7-lobby .q7-chat__input", kHostile);
  await alice.page.press(".q7-lobby .q7-chat__input", "Enter");
  await bob.page.click(".q7-lobby__switch >> text=Chat");
  await bob.page.waitForSelector(".q7-chat__line:has-text('onerror')", {
    timeout: 10000,
  });
  assert.match(
    await bob.page.textContent(".q7-chat__log"),
    /Alice: <img src=x onerror=/,
  );
  for (const { page } of [alice, bob, visitor]) {
    assert.equal(
      await page.$$eval(".q7-stage img[src='x']", (n) => n.length),
      0,
    );
    assert.ok(await page.evaluate(() => window.__q7xss === undefined));
  }
  await screenshot(alice.page, "real-lobby-desktop");
  await screenshot(bob.page, "real-lobby-phone");
  for (const { errors } of [alice, bob, visitor]) assert.deepEqual(errors, []);
  for (const { page } of [alice, bob, visitor]) await page.context().close();
});
