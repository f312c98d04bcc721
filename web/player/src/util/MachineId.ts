// A random identifier of this browser, kept in local storage, that the server
// records as the session's PC (duplicate-PC checks, the blacklist). Private
// windows or blocked storage get a fresh one per page load.

import { randomHex } from "./RandomHex";

const kStorageKey = "q7.pc";

export function machineId(): string {
  try {
    const stored = window.localStorage.getItem(kStorageKey);
    if (stored && /^[0-9A-F]{16,64}$/.test(stored)) return stored;
    const fresh = randomHex(10);
    window.localStorage.setItem(kStorageKey, fresh);
    return fresh;
  } catch {
    return randomHex(10);
  }
}
