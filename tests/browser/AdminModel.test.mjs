// The admin console's rules that need no browser: grid filters, sorting and
// the stored column layout, the property list of an edit form, which field
// a server's validation message is about, and e-mail address lists.

import assert from "node:assert/strict";
import { test } from "node:test";
import { loadAdminModule } from "./support/bundle.mjs";

const grid = await loadAdminModule("grid/GridModel.ts");
const props = await loadAdminModule("form/Properties.ts");
const packets = await loadAdminModule("net/Packets.ts");
const email = await loadAdminModule("views/EmailListsView.ts");
const status = await loadAdminModule("ui/StatusBar.ts");
const rights = await loadAdminModule("views/RightsView.ts");
const server = await loadAdminModule("views/ServerView.ts");

const columns = grid.columnsFromArrays(
  ["Player", "Creator", "Balance", "Email"],
  ["No", "No", "Yes", "No"],
  ["Yes", "Yes", "Yes", "No"],
  ["140", "", "abc", "10"],
);

test("columns take their layout from the four arrays, with sane widths", () => {
  assert.deepEqual(
    columns.map((c) => [c.name, c.numeric, c.show, c.width]),
    [
      ["Player", false, true, 140],
      ["Creator", false, true, 125],
      ["Balance", true, true, 125],
      ["Email", false, false, 40],
    ],
  );
  assert.deepEqual(grid.layoutFields(columns), ["Player|Yes|140", "Creator|Yes|125", "Balance|Yes|125", "Email|No|40"]);
});

test("filters look in the shown columns, or in one column by name", () => {
  const row = { Player: "Bob_1", Creator: "Admin", Balance: "1,250.00", Email: "bob@example.org" };
  const cases = [
    ["", true],
    ["bob", true],
    ["BOB admin", true],
    ["bob carol", false],
    ["example.org", false], // Email is hidden
    ["email:example", true], // but may be named
    ["cre:adm", true],
    ["creator:bob", false],
    ["nosuch:bob", false], // no such column: the whole term is searched
    ["1,250", true],
  ];
  for (const [filter, expected] of cases) assert.equal(grid.rowMatches(row, columns, filter), expected, filter);
});

test("rows sort as numbers in numeric columns and as text elsewhere", () => {
  const rows = new Map([
    ["a", { Player: "alice", Balance: "1,000.00" }],
    ["b", { Player: "Bob", Balance: "95.50" }],
    ["c", { Player: "carol", Balance: "" }],
    ["d", { Player: "bob2", Balance: "-3" }],
  ]);
  assert.deepEqual(grid.visibleKeys(rows, columns, "", { column: "Balance", descending: false }), ["c", "d", "b", "a"]);
  assert.deepEqual(grid.visibleKeys(rows, columns, "", { column: "Balance", descending: true }), ["a", "b", "d", "c"]);
  assert.deepEqual(grid.visibleKeys(rows, columns, "", { column: "Player", descending: false }), ["a", "b", "d", "c"]);
  assert.deepEqual(grid.visibleKeys(rows, columns, "bob", null), ["b", "d"]);
});

test("an edit request becomes a property list", () => {
  const list = props.propertiesFromPacket({
    Command: "RingGamesEditRequest",
    Key: ["GameID", "Seats", "GameType", "Password"],
    Prop: ["Name", "Seats", "Game", ""],
    Val: ["Main", "9", "Razz", "?"],
    Edit: ["Yes", "Yes", "Yes", "No"],
    Type: ["ptStr", "ptInt", "ptPick", "ptStr"],
    Pick: ["", "", "Razz|Stud", ["A", "B"]],
    Help: ["The name"],
  });
  assert.deepEqual(list[2], { key: "GameType", label: "Game", value: "Razz", editable: true, type: "ptPick", pick: ["Razz", "Stud"], help: "" });
  assert.equal(list[3].label, "Password");
  assert.equal(list[3].editable, false);
  assert.deepEqual(list[3].pick, ["A", "B"]);
});

test("a validation message is shown at the field it is about", () => {
  const fields = [
    { key: "GameID", label: "Name" },
    { key: "Seats", label: "Seats" },
    { key: "StartMin", label: "Start minimum" },
    { key: "PermPlay", label: "Play permission" },
    { key: "Password", label: "Password" },
    { key: "MixedHands", label: "Mixed hands" },
    { key: "GameType", label: "Game" },
    { key: "SmallBlind", label: "Small blind" },
  ];
  const cases = [
    ["Seat count must be from 2 to 10", "Seats"],
    ["Start minimum must be from 2 to the seat count", "StartMin"],
    ["Play permission must be blank if password is set", "PermPlay"],
    ["Invalid play permission", "PermPlay"],
    ["Mixed Hands must be from 0 to 1000", "MixedHands"],
    ["Invalid Game Type specified", "GameType"],
    ["Small blind must be less than the big blind", "SmallBlind"],
    ["Ring game already exists: Main", ""],
  ];
  for (const [message, key] of cases) {
    const index = props.propertyOfMessage(message, fields);
    assert.equal(index < 0 ? "" : fields[index].key, key, message);
  }
});

test("a tournament's validation message is shown at the field it is about", () => {
  const fields = [
    { key: "GameID", label: "Name" },
    { key: "Seats", label: "Seats per table" },
    { key: "MaxEntrants", label: "Maximum entrants" },
    { key: "LateRegMinutes", label: "Late registration" },
    { key: "NoShowMinutes", label: "No-shows minutes" },
    { key: "MaxReentries", label: "Maximum re-entries" },
    { key: "BuyIn", label: "Buy-in" },
    { key: "Bounty", label: "Bounty" },
    { key: "PermPlayerChat", label: "Player chat permission" },
    { key: "PermObserverChat", label: "Observer chat permission" },
  ];
  const cases = [
    ["Seat count must be from 2 to 10", "Seats"],
    ["Max entrants must be a multiple of the seats per table setting", "MaxEntrants"],
    ["No-show minutes must be a number from 0 to 999999", "NoShowMinutes"],
    ["Max re-entries must be 0 when Late Registration is 0", "MaxReentries"],
    ["Late registration must be 0 for shootout tournaments", "LateRegMinutes"],
    ["Bounty cannot exceed the Buy-in value", "Bounty"],
    // Either chat permission: the message stays above the fields.
    ["Invalid chat permission", ""],
    ["Tournament already exists: Daily", ""],
  ];
  for (const [message, key] of cases) {
    const index = props.propertyOfMessage(message, fields);
    assert.equal(index < 0 ? "" : fields[index].key, key, message);
  }
});

test("commands keep arrays of texts and lose control characters", () => {
  const text = packets.encodeCommand("AccountsEdit", { Keys: ["Player", "Note"], Values: ["bob", "a\u0007b"], Count: 2 });
  assert.equal(text, '{"Command":"AccountsEdit","Keys":["Player","Note"],"Values":["bob","ab"],"Count":2}');
  assert.deepEqual(
    packets.numberedRows({ Count: 2, Values1: ["a", 1], Values2: ["b"] }),
    [["a", "1"], ["b"]],
  );
  assert.deepEqual(packets.messageLines({ Message: ["one", "two"] }), ["one", "two"]);
  assert.deepEqual(packets.messageLines({ Message: "a\r\nb" }), ["a", "b"]);
});

test("addresses are read one per line or separated by commas", () => {
  assert.deepEqual(email.parseAddresses(" a@x.org\n\nb@y.org, c@z.org;d@w.org \r\n"), ["a@x.org", "b@y.org", "c@z.org", "d@w.org"]);
});

test("memory shows in the largest unit that keeps it above one", () => {
  const cases = [
    ["", ""],
    ["abc", "abc"],
    ["512", "512 bytes"],
    ["2048", "2.0 KB"],
    ["49370112", "47.1 MB"],
    ["3221225472", "3.0 GB"],
  ];
  for (const [bytes, text] of cases) assert.equal(status.memoryText(bytes), text, bytes);
});

test("rights texts keep only real grants, in key order", () => {
  assert.deepEqual(rights.parseRights('{"b":"Read","a":"ReadWrite","c":"","d":"Write","e":5}'), { b: "Read", a: "ReadWrite" });
  assert.deepEqual(rights.parseRights("not json"), {});
  assert.deepEqual(rights.parseRights('["Read"]'), {});
  assert.deepEqual(rights.parseRights(""), {});
  assert.equal(rights.rightsText({ z: "Read", a: "ReadWrite", n: "" }), '{"a":"ReadWrite","z":"Read"}');
  assert.equal(rights.rightsText({}), "{}");
});

test("browsing moves into folders, up to the parent and to the root", () => {
  const cases = [
    ["/var/lib/q7/", "Logs", "<folder>", "/var/lib/q7/Logs/"],
    ["/var/lib/q7/Logs/", "..", "<parent>", "/var/lib/q7/"],
    ["/var/", "..", "<parent>", "/"],
    ["/var/lib/q7/", "/", "<root>", "/"],
    ["C:\\Data\\Logs\\", "..", "<parent>", "C:\\Data\\"],
    ["C:\\Data\\", "Logs", "<folder>", "C:\\Data\\Logs\\"],
    ["", "D:\\", "<drive>", "D:\\"],
  ];
  for (const [path, name, size, expected] of cases) assert.equal(server.browseTarget(path, name, size), expected, `${path} ${name}`);
});
