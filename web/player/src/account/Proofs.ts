// The password proofs the server checks. The server never sees a password:
// an account stores Salt + "-" + H with H = SHA256(SHA256(password + Salt))
// (hex, upper case, Salt 8 hex digits). To log in the browser sends
// Hash = SHA256(password + Salt), whose digest the server compares with H, and
// NextHash, the stored form under a fresh salt, which replaces the stored
// hash, so a recorded Hash works only once.

import { randomHex } from "../util/RandomHex";
import { sha256Hex } from "../util/Sha256";

/** A fresh 8-hex-digit salt. */
export function newSalt(): string {
  return randomHex(4);
}

/** Hash for a login against an account stored under salt. */
export function loginProof(password: string, salt: string): Promise<string> {
  return sha256Hex(password + salt);
}

/** The stored form of a password: salt + "-" + SHA256(SHA256(password + salt)). */
export async function storedHash(password: string, salt = newSalt()): Promise<string> {
  return `${salt}-${await sha256Hex(await sha256Hex(password + salt))}`;
}

/** The proof that resumes a logged-in session on a new socket. */
export function reconnectProof(seed: string, sessionId: string): Promise<string> {
  return sha256Hex(seed + sessionId);
}
