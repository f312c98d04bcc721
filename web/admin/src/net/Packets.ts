// Admin packets are flat JSON objects naming their kind in "Command", both
// ways. Lists travel as arrays of texts; a full grid arrives as numbered
// members "Values1" .. "Values" + Count.

import {
  cleanRequestText,
  decodePacket,
  packetArray,
  packetText,
  packetTexts,
  TPacket,
} from "../../../player/src/net/Packet";

export { decodePacket, packetArray, packetText, packetTexts };
export type { TPacket };

export type TFieldValue = string | number | string[];
export type TFields = Record<string, TFieldValue>;

function clean(value: TFieldValue): TFieldValue {
  if (typeof value === "string") return cleanRequestText(value);
  if (Array.isArray(value)) return value.map((item) => cleanRequestText(String(item)));
  return value;
}

/** The text of one command: Command first, then the fields in their order. */
export function encodeCommand(command: string, fields: TFields): string {
  const packet: Record<string, TFieldValue> = { Command: cleanRequestText(command) };
  for (const [name, value] of Object.entries(fields)) packet[cleanRequestText(name)] = clean(value);
  return JSON.stringify(packet);
}

/** The rows "Values1" .. "Values" + Count of a list packet, each as texts. */
export function numberedRows(packet: TPacket, prefix = "Values"): string[][] {
  const count = Number(packetText(packet, "Count"));
  const rows: string[][] = [];
  if (!Number.isFinite(count)) return rows;
  for (let i = 1; i <= count; i++) rows.push(packetTexts(packet, prefix + i));
  return rows;
}

/** A message packet's lines ("Message" holds an array or one text). */
export function messageLines(packet: TPacket): string[] {
  const value = packet.Message;
  if (Array.isArray(value)) return packetTexts(packet, "Message");
  const text = packetText(packet, "Message");
  return text === "" ? [] : text.split(/\r\n|\r|\n/);
}
