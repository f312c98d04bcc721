// Packets are flat JSON objects. Server packets name their kind in "Command",
// client requests in "Response".
//
// The server's JSON reader is deliberately simple: it does not decode "\u"
// escapes. JSON.stringify only writes those for control characters and lone
// surrogates, so requests drop the former (keeping tab and line breaks, which
// have short escapes) and replace the latter before encoding.

export type TPacketValue = string | number | boolean;
export type TPacket = Record<string, unknown>;

const kUnsafeChars = /[\u0000-\u0008\u000b\u000e-\u001f\u007f]/g;
const kSurrogate = /[\ud800-\udfff]/;

function isHigh(code: number): boolean {
  return code >= 0xd800 && code <= 0xdbff;
}

function isLow(code: number): boolean {
  return code >= 0xdc00 && code <= 0xdfff;
}

function replaceLoneSurrogates(value: string): string {
  let result = "";
  for (let i = 0; i < value.length; i++) {
    const code = value.charCodeAt(i);
    if (isHigh(code) && isLow(value.charCodeAt(i + 1))) {
      result += value[i] + value[i + 1];
      i++;
    } else {
      result += isHigh(code) || isLow(code) ? "\ufffd" : value[i];
    }
  }
  return result;
}

export function cleanRequestText(value: string): string {
  const cleaned = value.replace(kUnsafeChars, "");
  return kSurrogate.test(cleaned) ? replaceLoneSurrogates(cleaned) : cleaned;
}

export function encodeRequest(response: string, fields: Record<string, TPacketValue>): string {
  const packet: Record<string, TPacketValue> = { Response: cleanRequestText(response) };
  for (const [name, value] of Object.entries(fields)) {
    packet[cleanRequestText(name)] = typeof value === "string" ? cleanRequestText(value) : value;
  }
  return JSON.stringify(packet);
}

/** A server packet, or null for anything that is not a JSON object with a "Command". */
export function decodePacket(text: string): TPacket | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (value === null || typeof value !== "object" || Array.isArray(value)) return null;
  const packet = value as TPacket;
  return typeof packet.Command === "string" ? packet : null;
}

export function packetText(packet: TPacket, name: string): string {
  const value = packet[name];
  if (typeof value === "string") return value;
  if (typeof value === "number" || typeof value === "boolean") return String(value);
  return "";
}

/** An array member of a packet; [] when missing or not an array. */
export function packetArray(packet: TPacket, name: string): unknown[] {
  const value = packet[name];
  return Array.isArray(value) ? value : [];
}

/** A packet's array of texts. */
export function packetTexts(packet: TPacket, name: string): string[] {
  return packetArray(packet, name).map((v) =>
    typeof v === "string" ? v : v === null || v === undefined ? "" : String(v),
  );
}
