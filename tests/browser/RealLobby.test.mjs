// The lobby of the browser client against the real quillon7: a visitor sees
// the lobby (and no login dialog), two players create their accounts, log
// in and chat in the lobby, hostile text shown as text, without console
// errors. Screenshots on desktop and phone sizes.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  skipWithoutBrowser,
  launchBrowser,
  screenshot,
} from "./support/browser.mjs";
import { createAccount, openClient } from "./support/realClient.mjs";
import { startServer } from "./support/server.mjs";

skipWithoutBrowser();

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

const openLobby = (kind = "desktop") =>
  openClient(browser, server.url, kind).then(({ page, seen }) => ({
    page,
    errors: seen.errors,
  }));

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
