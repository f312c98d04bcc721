// Browser pages on the real quillon7: a page that records console errors and
// the packets its socket received, and a new account made through the
// client's own dialog (which logs the player in).

import { openPage } from "./browser.mjs";

/**
 * The player page at `url`; seen collects console errors and received
 * packets. In the page, window.__q7shown lists the tables whose cards were
 * turned up ("Cards"), noted before the client handles the packet, so a test
 * can read it together with what the page shows.
 */
export async function openClient(browser, url, kind = "desktop") {
  const page = await openPage(browser, kind);
  await page.addInitScript(() => {
    window.__q7shown = [];
    const Native = window.WebSocket;
    window.WebSocket = class extends Native {
      constructor(...args) {
        super(...args);
        this.addEventListener("message", (event) => {
          try {
            const packet = JSON.parse(event.data);
            if (packet.Command === "Cards") window.__q7shown.push(packet.Table);
          } catch {
            // Not a packet.
          }
        });
      }
    };
  });
  const seen = { errors: [], received: [] };
  page.on("console", (m) => m.type() === "error" && seen.errors.push(m.text()));
  page.on("pageerror", (e) => seen.errors.push(e.message));
  page.on("websocket", (socket) =>
    socket.on("framereceived", (f) => {
      try {
        seen.received.push(JSON.parse(String(f.payload)));
      } catch {
        // Not a packet.
      }
    }),
  );
  await page.goto(url);
  await page.waitForSelector(".q7-home [data-action=login]", {
    timeout: 20000,
  });
  return { page, seen };
}

/** Creates the account `name` in the client's dialog; the player ends logged in. */
export async function createAccount(page, name, fields = {}) {
  await page.click(".q7-home .q7-menu__trigger >> text=Account");
  await page.click(".q7-menu__item[data-action=create]");
  await page.fill(".q7-account [name=Player]", name);
  await page.fill(".q7-account [name=Password]", "pass word");
  await page.fill(".q7-account [name=Confirm]", "pass word");
  await page.fill(
    ".q7-account [name=Email]",
    `${name.toLowerCase()}@example.org`,
  );
  for (const [field, value] of Object.entries(fields))
    await page.fill(`.q7-account [name=${field}]`, value);
  await page.click(".q7-account .q7-dialog__footer .q7-button--default");
  await page.waitForSelector(`.q7-home[data-player="${name}"]`, {
    timeout: 20000,
  });
  await dismissMessages(page);
}

/** Closes the server's message dialogs that are open. */
export async function dismissMessages(page) {
  const top = ".q7-dialog--message:not(.q7-dialog--behind)";
  await page.waitForSelector(top, { timeout: 3000 }).catch(() => undefined);
  while (await page.isVisible(top))
    await page.click(`${top} .q7-button--default`);
}
