// What a reload needs to take its session back: the session's ID, key and
// packet number, the reconnection proof, the texts and site settings the
// server sent once, the player's profile and the open tables. Kept in the
// tab's session storage (gone with the tab) and only for as long as the
// server keeps a dropped session.

import { TPacket } from "./Packet";

export interface TStoredSession {
  id: string;
  reconKey: string;
  lastPNum: number;
  player: string;
  proof: string;
  seed: string;
  info: TPacket;
  language: TPacket;
  /** The login answer, so the lobby shows the player at once. */
  login: TPacket | null;
  /** Open tables as Type + name. */
  tables: string[];
  savedAt: number;
}

const kKey = "q7.session";

function storage(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

export function loadSession(maxAgeMs: number): TStoredSession | null {
  try {
    const text = storage()?.getItem(kKey);
    if (!text) return null;
    const stored = JSON.parse(text) as TStoredSession;
    if (!stored.id || !stored.reconKey || Date.now() - stored.savedAt > maxAgeMs) return null;
    return stored;
  } catch {
    return null;
  }
}

export function saveSession(stored: TStoredSession | null): void {
  try {
    if (stored) storage()?.setItem(kKey, JSON.stringify({ ...stored, savedAt: Date.now() }));
    else storage()?.removeItem(kKey);
  } catch {
    // A full or disabled storage only costs the reload its session.
  }
}
