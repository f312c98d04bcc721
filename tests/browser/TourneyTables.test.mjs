// A tournament table in the browser client, against the development
// harness's scripted tournament: opened from the tournament tab, it shows
// the level with its clock, the blinds, the next break and the player's
// rank, the chop vote, and the chop proposal whose answer goes back as
// "ICMChopSelect"; when the player is moved the client follows him to his
// new table and closes the old one. Desktop and phone, with screenshots.

import assert from "node:assert/strict";
import { test } from "node:test";
import { skipWithoutBrowser, screenshot } from "./support/browser.mjs";
import { harnessFixture, login, openLobby } from "./support/lobby.mjs";

skipWithoutBrowser();

const fixture = harnessFixture();
const kTourney = "Sunday Special";
const kTable1 = `${kTourney} - Table 1`;
const kTable2 = `${kTourney} - Table 2`;

for (const kind of ["desktop", "phone"]) {
  test(`a tournament table on ${kind}: level, clock, rank, chop and a move`, async () => {
    const { page, seen } = await openLobby(fixture, kind);
    await login(page);
    await page.click(".q7-kinds [data-kind=mtt]");
    const row = `.q7-tourneys--mtt tr[data-table="${kTourney}"]`;
    await page.waitForSelector(row);
    assert.equal(await page.textContent(`${row} .q7-list__col--buyin`), "100+10+R");
    await page.dblclick(row);

    const table = `.q7-table[data-table="${kTable1}"]`;
    await page.waitForSelector(`${table} .q7-tstrip__level:has-text("3")`);
    assert.equal(await page.textContent(`${table} .q7-tstrip__blinds`), "25/50");
    assert.match(await page.textContent(`${table} .q7-tstrip__rank`), /3\/9/);
    assert.match(await page.textContent(`${table} .q7-tstrip__break`), /0:12:00/);
    assert.match(await page.textContent(`${table} .q7-tstrip__timer`), /4:0[0-5]/);
    assert.ok(await page.isVisible(`${table} label[data-vote=chop]:has-text("Chop: 2/4")`));
    assert.ok(await page.isVisible(`${table} [data-action=resign]`));
    assert.ok(!(await page.isVisible(`${table} [data-action=leave]`)));

    // The proposal: four players' shares; accepting answers the server.
    await page.waitForSelector(".q7-chop");
    assert.match(await page.textContent(".q7-chop"), /Carol.*5,000.*380\.50/s);
    await screenshot(page, `tourney-table-chop-${kind}`);
    await page.click(".q7-chop .q7-dialog__footer .q7-button--default");
    await page.waitForFunction(() => true);

    // The move: table 2 comes to the front, table 1 is gone.
    const moved = `.q7-table[data-table="${kTable2}"]`;
    await page.waitForSelector(moved);
    await page.waitForSelector(table, { state: "detached" });
    assert.ok(await page.isVisible(`${moved} .q7-tstrip__timer`));
    await screenshot(page, `tourney-table-${kind}`);
    const sent = (response) => seen.sent.filter((p) => p.Response === response);
    assert.deepEqual(
      sent("ICMChopSelect").map((p) => p.Select),
      ["Yes"],
    );
    assert.ok(sent("CloseTable").some((p) => p.Table === kTable1 && p.Type === "T"));
    assert.deepEqual(seen.errors, []);
    await page.context().close();
  });
}
