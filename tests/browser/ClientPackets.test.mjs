// The client's packet code on its own (no browser needed): requests stay
// readable by the server's simple JSON reader, server packets are checked
// before dispatch, and each way a connection ends has its text.

import assert from "node:assert/strict";
import { test } from "node:test";
import { loadClientModule } from "./support/bundle.mjs";

const packet = await loadClientModule("net/Packet.ts");
const connection = await loadClientModule("net/Connection.ts");
const closeText = await loadClientModule("net/CloseText.ts");

test("requests carry no \\u escapes the server could not read", () => {
  const cases = [
    { value: "plain", expected: "plain" },
    { value: "tab\tand\nlines\r", expected: "tab\tand\nlines\r" },
    { value: "bell\u0007nul\u0000esc\u001bdel\u007f", expected: "bellnulescdel" },
    { value: "smile \ud83d\ude00 pair", expected: "smile \ud83d\ude00 pair" },
    { value: "lone \ud83d high", expected: "lone \ufffd high" },
    { value: "lone \ude00 low", expected: "lone \ufffd low" },
    { value: "\ude00\ud83d", expected: "\ufffd\ufffd" },
    { value: "a\ude00\ude00\ud83d\ud83d\ude00", expected: "a\ufffd\ufffd\ufffd\ud83d\ude00" },
    { value: 'quote " and \\ slash', expected: 'quote " and \\ slash' },
    { value: "Ünïcødé 日本", expected: "Ünïcødé 日本" },
  ];
  for (const { value, expected } of cases) {
    const text = packet.encodeRequest("Chat", { Text: value });
    assert.ok(!text.includes("\\u"), `${JSON.stringify(value)} -> ${text}`);
    assert.deepEqual(JSON.parse(text), { Response: "Chat", Text: expected });
  }
});

test("requests keep their field order with Response first and numbers bare", () => {
  const text = packet.encodeRequest("Session", { ID: "", PNum: 1, Version: "7.30" });
  assert.equal(text, '{"Response":"Session","ID":"","PNum":1,"Version":"7.30"}');
});

test("only JSON objects with a Command are dispatched", () => {
  const cases = [
    ['{"Command":"Session","ID":"00000001"}', { Command: "Session", ID: "00000001" }],
    ['{"Command":"Ping","Pong":"Yes"}', { Command: "Ping", Pong: "Yes" }],
    ['{"Response":"Session"}', null],
    ['{"Command":5}', null],
    ['["Command"]', null],
    ["null", null],
    ['"text"', null],
    ["{not json", null],
    ["", null],
  ];
  for (const [text, expected] of cases) assert.deepEqual(packet.decodePacket(text), expected, text);
});

test("packet fields read as text", () => {
  const p = { Command: "Session", Avatars: 64, Flag: true, List: [1], Missing: null };
  assert.equal(packet.packetText(p, "Avatars"), "64");
  assert.equal(packet.packetText(p, "Flag"), "true");
  assert.equal(packet.packetText(p, "List"), "");
  assert.equal(packet.packetText(p, "Missing"), "");
  assert.equal(packet.packetText(p, "Absent"), "");
});

test("the socket address follows the page host and the packet port", () => {
  const cases = [
    [{ hostname: "poker.example.org" }, 8081, false, "ws://poker.example.org:8081/"],
    [{ hostname: "poker.example.org" }, 8443, true, "wss://poker.example.org:8443/"],
    [{ hostname: "[::1]" }, 8081, false, "ws://[::1]:8081/"],
    [{ hostname: "127.0.0.1" }, 0, false, "ws://127.0.0.1/"],
  ];
  for (const [location, port, secure, expected] of cases) {
    assert.equal(connection.packetUrl(location, port, secure), expected);
  }
});

test("each way a connection ends has its text", () => {
  const params = {
    connectError: "General",
    connectErrors: { 4000: "Origin", 4001: "Max", 4002: "Max IP", 4003: "Sessions" },
  };
  const cases = [
    [4000, "", "Origin"],
    [4001, "", "Max"],
    [4002, "", "Max IP"],
    [4003, "", "Sessions"],
    [4004, "", "General"],
    [1006, "", "General"],
    [1000, "", "General"],
    [1006, "Farewell", "Farewell"],
    [4003, "Farewell", "Farewell"],
  ];
  for (const [code, farewell, expected] of cases) {
    assert.equal(closeText.closeText(code, params, farewell), expected, `${code} ${farewell}`);
  }
});
