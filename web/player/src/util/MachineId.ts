// A random identifier of this browser, kept in local storage, that the server
// records as the session's PC (duplicate-PC checks, the blacklist). Private
// windows or blocked storage get a fresh one per page load.

const kStorageKey = "q7.pc";

function randomHex(bytes: number): string {
  const values = new Uint8Array(bytes);
  if (typeof crypto !== "undefined" && crypto.getRandomValues) {
    crypto.getRandomValues(values);
  } else {
    for (let i = 0; i < bytes; i++) values[i] = Math.floor(Math.random() * 256);
  }
  return Array.from(values, (v) => v.toString(16).padStart(2, "0").toUpperCase()).join("");
}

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
