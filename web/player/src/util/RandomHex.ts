// Random bytes as upper-case hex digits, from the browser's generator (which,
// unlike Web Crypto's digests, exists on plain HTTP pages too).

export function randomHex(bytes: number): string {
  const values = new Uint8Array(bytes);
  if (typeof crypto !== "undefined" && crypto.getRandomValues) {
    crypto.getRandomValues(values);
  } else {
    for (let i = 0; i < bytes; i++) values[i] = Math.floor(Math.random() * 256);
  }
  return Array.from(values, (v) => v.toString(16).padStart(2, "0").toUpperCase()).join("");
}
