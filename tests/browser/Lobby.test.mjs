// The lobby of the browser client against the development harness
// (web/player/dev, "lobby" scenario): the lists visitors see, sorting and
// filters, hostile text shown as text, a reload that keeps the session, the
// offline banner, focus kept in dialogs. Screenshots of the lobby.

import assert from "node:assert/strict";
import { test } from "node:test";
import {
  skipWithoutBrowser,
  openPage,
  screenshot,
} from "./support/browser.mjs";
import { harnessFixture, login, noXss, openLobby } from "./support/lobby.mjs";

skipWithoutBrowser();

const fixture = harnessFixture();

const rowNames = (page) =>
  page.$$eval(".q7-ring tbody tr", (rows) => rows.map((r) => r.dataset.table));

test("visitors see the lists; columns sort, filters thin the list, hostile text stays text", async () => {
  const { page, seen } = await openLobby(fixture);
  // No login dialog covers the lobby; login is one button away.
  assert.equal(await page.isVisible(".q7-login"), false);
  assert.ok(await page.isVisible(".q7-home [data-action=login]"));
  assert.equal((await rowNames(page)).length, 8);
  assert.equal((await rowNames(page))[0], "Big Six");
  // A second click on a column sorts the other way.
  await page.click(".q7-list__col--stakes .q7-list__sort");
  assert.equal((await rowNames(page))[0], "Five Alive");
  await page.click(".q7-list__col--stakes .q7-list__sort");
  assert.equal((await rowNames(page))[0], "Heads Up");
  assert.equal(
    await page.getAttribute(".q7-list__col--stakes", "aria-sort"),
    "descending",
  );
  // Filters by game and by betting form.
  await page.selectOption("[data-filter=game]", "stud");
  assert.deepEqual(await rowNames(page), ["Stud Corner"]);
  await page.selectOption("[data-filter=game]", "");
  await page.selectOption("[data-filter=limit]", "pot");
  assert.deepEqual((await rowNames(page)).sort(), [
    "Courchevel Club",
    "Five Alive",
    "Omaha Lounge",
  ]);
  await page.click(".q7-filters__reset");
  assert.equal((await rowNames(page)).length, 8);
  // The selected game's players and waiting list.
  await page.click('tr[data-table="Omaha Lounge"]');
  await page.waitForSelector(".q7-details__waiting li");
  assert.deepEqual(
    await page.$$eval(".q7-details__waiting li", (l) =>
      l.map((n) => n.textContent),
    ),
    ["Erin", "Farouk"],
  );
  assert.equal(
    seen.sent.find((p) => p.Response === "GameSelected").Table,
    "Omaha Lounge",
  );
  // Logins and chat, hostile text included, as text.
  assert.equal(await page.$$eval(".q7-logins tbody tr", (r) => r.length), 6);
  assert.match(await page.textContent(".q7-chat__log"), /<img src=x onerror=/);
  assert.equal(await page.$$eval(".q7-stage img[src='x']", (n) => n.length), 0);
  assert.ok(await noXss(page));
  await screenshot(page, "lobby-visitor-desktop");
  assert.deepEqual(seen.errors, []);
  await page.context().close();
});

test("a reload keeps the session and reopens the table", async () => {
  const { page, seen } = await openLobby(fixture);
  await login(page);
  await page.dblclick('tr[data-table="Stud Corner"]');
  await page.waitForSelector(".q7-table");
  const id = seen.sent.find((p) => p.Response === "Login").ID;
  seen.sent.length = 0;
  await page.reload();
  await page.waitForSelector('.q7-home[data-player="Alice"]', {
    timeout: 15000,
  });
  await page.waitForSelector('.q7-table[data-table="Stud Corner"]', {
    state: "attached",
    timeout: 15000,
  });
  assert.equal(await page.isVisible(".q7-login"), false);
  assert.equal(seen.sent[0].Response, "Reconnect");
  assert.equal(seen.sent[0].ID, id);
  assert.equal(seen.sent[0].Player, "Alice");
  assert.ok(!seen.sent.some((p) => p.Response === "Session"));
  assert.ok(
    seen.sent.some(
      (p) => p.Response === "OpenTable" && p.Table === "Stud Corner",
    ),
  );
  await page.context().close();
});

test("while the socket is down the banner says so and what needs the server is disabled", async () => {
  const page = await openPage(fixture.browser);
  const routes = [];
  await page.routeWebSocket(/.*/, (ws) => {
    ws.connectToServer();
    routes.push(ws);
  });
  await page.goto(`${fixture.server.url}?Scenario=lobby`);
  await page.waitForSelector(".q7-home .q7-list__row", { timeout: 15000 });
  await login(page);
  // Hold every new socket so the client stays offline for a while.
  await page.unrouteAll();
  await page.routeWebSocket(/.*/, () => undefined);
  await routes.at(-1).close({ code: 1011 });
  await page.waitForSelector(".q7-home__banner:has-text('Connection lost')");
  assert.ok(await page.isDisabled(".q7-home [data-action=logout]"));
  assert.ok(
    await page.isDisabled(".q7-home .q7-menu__trigger >> text=Account"),
  );
  await screenshot(page, "lobby-offline-desktop");
  await page.context().close();
});

test("dialogs keep the focus; the avatar picker is one tab stop with arrow keys", async () => {
  const { page } = await openLobby(fixture);
  await page.click(".q7-home .q7-menu__trigger >> text=Account");
  await page.click(".q7-menu__item[data-action=create]");
  await page.waitForSelector(".q7-account input[name=Player]");
  for (let i = 0; i < 30; i++) {
    await page.keyboard.press("Tab");
    assert.ok(
      await page.evaluate(
        () => !!document.activeElement?.closest(".q7-dialog"),
      ),
      `Tab ${i} left the dialog`,
    );
  }
  const stops = await page.$$eval(
    ".q7-avatar-picker__cell",
    (c) => c.filter((n) => n.tabIndex === 0).length,
  );
  assert.equal(stops, 1);
  await page.focus(".q7-avatar-picker__cell[tabindex='0']");
  const before = Number(
    await page.evaluate(() => document.activeElement.dataset.avatar),
  );
  await page.keyboard.press(before < 64 ? "ArrowRight" : "ArrowLeft");
  const after = Number(
    await page.evaluate(() => document.activeElement.dataset.avatar),
  );
  assert.equal(after, before < 64 ? before + 1 : before - 1);
  assert.equal(
    await page.getAttribute(
      `.q7-avatar-picker__cell[data-avatar='${after}']`,
      "aria-checked",
    ),
    "true",
  );
  // The error stands beside its field without moving the rows under it.
  // Measured inside the dialog, so a scroll of its body does not count.
  const emailTop = await fieldTop(page, ".q7-account [name=Email]");
  await page.fill(".q7-account [name=Player]", "Zed");
  await page.fill(".q7-account [name=Password]", "one");
  await page.fill(".q7-account [name=Confirm]", "two");
  await page.click(".q7-account .q7-dialog__footer .q7-button--default");
  await page.waitForSelector(
    ".q7-account .q7-form__error--field:not([hidden])",
  );
  const moved = await fieldTop(page, ".q7-account [name=Email]");
  assert.equal(moved, emailTop);
  await page.context().close();
});

// A field's distance from the top of its dialog's content, whatever the
// dialog body's scroll position.
function fieldTop(page, selector) {
  return page.evaluate((s) => {
    let top = 0;
    let n = document.querySelector(s);
    for (; n && !n.matches(".q7-dialog"); n = n.offsetParent) top += n.offsetTop;
    return top;
  }, selector);
}

// Boxes of the lobby bar's controls and the toolbar that overlap each other.
function overlaps(page) {
  return page.evaluate(() => {
    const nodes = [
      ...document.querySelectorAll(
        ".q7-home__bar button, .q7-toolbar button:not([hidden])",
      ),
    ].filter((n) => n.offsetParent !== null);
    const boxes = nodes.map((n) => [n.textContent, n.getBoundingClientRect()]);
    const hits = [];
    for (let i = 0; i < boxes.length; i++)
      for (let j = i + 1; j < boxes.length; j++) {
        const [a, r] = boxes[i];
        const [b, s] = boxes[j];
        if (
          r.left < s.right &&
          s.left < r.right &&
          r.top < s.bottom &&
          s.top < r.bottom
        )
          hits.push(`${a} / ${b}`);
      }
    return hits;
  });
}

// A phone browser that reports no touch (or the player's "desktop" choice on
// a phone) must not put the bar's buttons under one another.
const kPhones = [
  [
    "phone with touch",
    { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
    "",
    true,
  ],
  [
    "phone without touch",
    { viewport: { width: 390, height: 844 }, isMobile: true },
    "",
    true,
  ],
  ["narrow window", { viewport: { width: 390, height: 844 } }, "", true],
  [
    "phone, desktop chosen",
    { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
    "desktop",
    false,
  ],
];

for (const [name, options, ui, mobile] of kPhones) {
  test(`on a ${name} the bar's buttons stand clear of each other`, async () => {
    const context = await fixture.browser.newContext({
      ...options,
      locale: "en-US",
    });
    if (ui)
      await context.addInitScript(
        (v) => localStorage.setItem("q7.display", JSON.stringify({ ui: v })),
        ui,
      );
    const page = await context.newPage();
    await page.goto(`${fixture.server.url}?Scenario=lobby`);
    await page.waitForSelector(".q7-home .q7-list__row", { timeout: 15000 });
    assert.equal(
      await page.$eval(".q7-stage", (n) => n.classList.contains("q7-mobile")),
      mobile,
    );
    assert.deepEqual(await overlaps(page), []);
    // The site's name stays readable.
    assert.ok(
      (await page.$eval(
        ".q7-home__site",
        (n) => n.getBoundingClientRect().width,
      )) > 60,
    );
    if (mobile) {
      const login = await page.$eval(".q7-home [data-action=login]", (n) =>
        n.getBoundingClientRect().toJSON(),
      );
      assert.ok(login.height >= 44 && login.width >= 44, JSON.stringify(login));
      assert.equal(
        await page.evaluate(() =>
          document
            .querySelector('meta[name="viewport"]')
            .content.includes("device-width"),
        ),
        true,
      );
    }
    await context.close();
  });
}
