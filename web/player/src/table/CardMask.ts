// The player's own hole cards arrive masked ("ECards"): each card code is
// XOR-ed with one byte of SHA-256(seed + salt), the seed being what the
// browser and the server share since the login.

import { packetText, TPacket } from "../net/Packet";
import { sha256Hex } from "../util/Sha256";

export async function unmaskCards(packet: TPacket, seed: string): Promise<number[]> {
  const digest = await sha256Hex(seed + packetText(packet, "Salt"));
  const cards: number[] = [];
  for (let i = 1; i <= 6; i++) {
    const masked = parseInt(packetText(packet, `Card${i}`), 16);
    const key = parseInt(digest.slice(2 * i - 2, 2 * i), 16);
    cards.push(Number.isFinite(masked) ? (masked ^ key) & 0xff : 0);
  }
  return cards;
}
