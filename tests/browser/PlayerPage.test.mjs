// The player page from the real quillon7 in headless chromium: the page, its
// style sheet, scripts and pictures all load from the server, the client
// starts and connects to the WebSocket port the page names, and its first
// request is "Session". Screenshots at a desktop and a phone size.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { skipWithoutBrowser, launchBrowser, openPage, screenshot } from "./support/browser.mjs";
import { startServer, waitFor } from "./support/server.mjs";

skipWithoutBrowser();

const kSiteName = `Quillon "Test" <Room>`;

const server = await startServer({ SiteName: kSiteName });
let browser;

const { httpPort, wsPort } = server;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server.stop();
});

// Opens the page and records what the browser fetched and what its
// WebSocket did.
async function openPlayerPage(kind) {
  const page = await openPage(browser, kind);
  const seen = { responses: [], failed: [], sockets: [], frames: [] };
  page.on("response", (response) => seen.responses.push({ url: response.url(), status: response.status() }));
  page.on("requestfailed", (request) => seen.failed.push(request.url()));
  page.on("websocket", (socket) => {
    seen.sockets.push(socket.url());
    socket.on("framesent", (frame) => seen.frames.push(String(frame.payload)));
  });
  await page.goto(`http://127.0.0.1:${httpPort}/`);
  await page.waitForSelector(".q7-connect, .q7-home", { timeout: 15000 });
  return { page, seen };
}

function firstRequest(seen) {
  return seen.frames.length ? JSON.parse(seen.frames[0]) : null;
}

test("the page loads every file from the server and the client starts", async () => {
  const { page, seen } = await openPlayerPage("desktop");
  assert.equal(await page.title(), kSiteName);
  assert.equal(await page.evaluate(() => params.packetPort), wsPort);
  assert.equal(await page.evaluate(() => pset.Deck), "1");
  await page.waitForFunction(() => document.querySelector(".q7-connect__logo, .q7-home__logo")?.complete);
  // The client's own files, and every picture it asked for, came from the server.
  const names = seen.responses.map((r) => new URL(r.url).searchParams.get("Name")).filter(Boolean);
  for (const name of ["PokerMinCss", "JQueryMinJs", "PokerMinJs", "ClientHtm"]) {
    assert.ok(names.includes(name), `${name} was not fetched (${names.join(", ")})`);
  }
  for (const { url, status } of seen.responses) {
    if (url.startsWith(`http://127.0.0.1:${httpPort}/`)) assert.ok(status < 400, `${url} answered ${status}`);
  }
  assert.deepEqual(seen.failed, []);
  // The client connects to the port the page names.
  await waitFor(() => seen.sockets.length > 0, "the client's WebSocket");
  assert.equal(seen.sockets[0], `ws://127.0.0.1:${wsPort}/`);
  await screenshot(page, "player-page-desktop");
  await page.context().close();
});

test(
  "the client's first request is Session",
  async () => {
    const { page, seen } = await openPlayerPage("desktop");
    await waitFor(() => seen.frames.length > 0, "the first request", 20000);
    const first = firstRequest(seen);
    assert.equal(first.Response, "Session");
    assert.equal(first.ID, "");
    assert.equal(first.PNum, 1);
    assert.equal(first.Version, "7.30");
    assert.equal(first.Language, 0);
    assert.equal(first.SitePassword, "");
    await page.context().close();
  },
);

test("a phone-sized screen gets the same client", async () => {
  const { page, seen } = await openPlayerPage("phone");
  await page.waitForFunction(() => document.querySelector(".q7-connect__logo, .q7-home__logo")?.complete);
  assert.match(await page.getAttribute(".q7-stage", "class"), /q7-touch/);
  await waitFor(() => seen.sockets.length > 0, "the client's WebSocket");
  assert.equal(seen.sockets[0], `ws://127.0.0.1:${wsPort}/`);
  await screenshot(page, "player-page-phone");
  await page.context().close();
});
