// The property list of an edit request: one entry per property with its key,
// label, value, whether this administrator may change it, its type, its
// choices and its help. Read from the parallel arrays Key, Prop, Val, Edit,
// Type, Pick and Help. Pure.

import { packetArray, packetTexts, TPacket } from "../net/Packets";

export interface TProperty {
  key: string;
  label: string;
  value: string;
  editable: boolean;
  type: string;
  pick: string[];
  help: string;
}

/** A pick list given as an array or as choices joined by "|". */
export function pickChoices(value: unknown): string[] {
  if (Array.isArray(value)) return value.map((v) => String(v));
  if (typeof value === "string" && value !== "") return value.split("|");
  return [];
}

export function propertiesFromPacket(packet: TPacket): TProperty[] {
  const keys = packetTexts(packet, "Key");
  const labels = packetTexts(packet, "Prop");
  const values = packetTexts(packet, "Val");
  const edit = packetTexts(packet, "Edit");
  const types = packetTexts(packet, "Type");
  const picks = packetArray(packet, "Pick");
  const help = packetTexts(packet, "Help");
  return keys.map((key, i) => ({
    key,
    label: labels[i] || key,
    value: values[i] ?? "",
    editable: edit[i] === "Yes",
    type: types[i] ?? "ptStr",
    pick: pickChoices(picks[i]),
    help: help[i] ?? "",
  }));
}

/** Long texts edit in a box of several lines. */
export function isMultiline(type: string): boolean {
  return ["ptMemo", "ptMix", "ptRake", "ptBlinds", "ptPayout"].includes(type);
}

/** "SeatCount" -> "seat count". */
function spaced(key: string): string {
  return key.replace(/([a-z0-9])([A-Z])/g, "$1 $2").toLowerCase();
}

function stem(word: string): string {
  return word.replace(/(es|s)$/, "");
}

/**
 * The property a validation message is about, or -1: the one whose label or
 * key the message begins with, else the one it names furthest to the front
 * (names of several words, or one word after "Invalid"), else one whose
 * name's words begin the message ("Seat count must be ..." for "Seats").
 * Hyphens do not count ("No-show minutes" is "NoShowMinutes").
 */
export function propertyOfMessage(message: string, properties: Pick<TProperty, "key" | "label">[]): number {
  // Hyphens are dropped on both sides: "Max re-entries" names "MaxReentries".
  const plain = (name: string) => name.toLowerCase().replace(/-/g, "");
  const text = plain(message);
  let best = -1;
  let bestScore = 0;
  properties.forEach((p, i) => {
    for (const name of [plain(p.label), spaced(p.key), p.key.toLowerCase()]) {
      if (name.length < 2) continue;
      let score = 0;
      const at = text.search(new RegExp(`(^|[^a-z0-9])${name.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}([^a-z0-9]|$)`));
      if (at === 0) score = 3000 + name.length;
      // Elsewhere in the message a single word is too common to trust
      // ("Ring game already exists"), unless the message calls it invalid.
      else if (at > 0 && (name.includes(" ") || /invalid $/.test(text.slice(0, at + 1))))
        score = 2000 - at * 4 + name.length;
      else {
        const words = name.split(/\s+/).map(stem);
        const head = text
          .split(/[^a-z0-9]+/)
          .slice(0, words.length)
          .map(stem);
        if (words.length > 0 && words.every((w, j) => head[j] !== undefined && head[j].startsWith(w) && w.length >= 3))
          score = 1000 + name.length;
      }
      if (score > bestScore) {
        bestScore = score;
        best = i;
      }
    }
  });
  return best;
}
