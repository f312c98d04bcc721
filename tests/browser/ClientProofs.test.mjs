// The password proofs the browser computes, checked against node's own
// SHA-256: the digest without Web Crypto (pages on plain HTTP) must equal the
// one with it, for every length around the block edges and for any script.

import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { test } from "node:test";
import { loadClientModule } from "./support/bundle.mjs";

const digest = await loadClientModule("util/Sha256.ts");
const proofs = await loadClientModule("account/Proofs.ts");
const sha = (text) => createHash("sha256").update(text, "utf8").digest("hex").toUpperCase();

test("both digests equal SHA-256 of the UTF-8 bytes", async () => {
  const texts = ["", "abc", "pw211112222", "pässwörd 日本語 🂡", "\u0000\n\t"];
  // Lengths where the padding spills into a second block, and several blocks.
  for (const n of [55, 56, 57, 63, 64, 65, 119, 120, 1000]) texts.push("x".repeat(n));
  for (const text of texts) {
    assert.equal(digest.sha256HexSync(text), sha(text), JSON.stringify(text));
    assert.equal(await digest.sha256Hex(text), sha(text), JSON.stringify(text));
  }
});

test("the stored form, the login proof and the reconnection proof", async () => {
  const stored = await proofs.storedHash("s3cret", "0A1B2C3D");
  assert.equal(stored, `0A1B2C3D-${sha(sha("s3cret0A1B2C3D"))}`);
  // What the server checks: SHA-256 of the login proof is the stored digest.
  const proof = await proofs.loginProof("s3cret", "0A1B2C3D");
  assert.equal(sha(proof), stored.slice(9));
  assert.equal(await proofs.reconnectProof(stored, "00000042"), sha(stored + "00000042"));
});

test("every new stored form has its own salt of 8 hex digits", async () => {
  const salts = new Set();
  for (let i = 0; i < 50; i++) {
    const stored = await proofs.storedHash("same password");
    assert.match(stored, /^[0-9A-F]{8}-[0-9A-F]{64}$/);
    salts.add(stored.slice(0, 8));
  }
  assert.ok(salts.size > 45, `only ${salts.size} distinct salts in 50`);
});
