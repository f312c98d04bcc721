// The language texts of the session, as the server's "Language" packet sends
// them (one member per text key, in the session's language).

import { packetText, TPacket } from "./net/Packet";

export class LanguageTexts {
  private texts: Record<string, string> = {};
  private language = 0;
  private fontFamily = "";

  load(packet: TPacket): void {
    const texts: Record<string, string> = {};
    for (const key of Object.keys(packet)) {
      if (key !== "Command") texts[key] = packetText(packet, key);
    }
    this.texts = texts;
    this.language = Number(packetText(packet, "Language")) || 0;
    this.fontFamily = packetText(packet, "FontFamily").trim();
  }

  /** The text of key, or fallback when the server did not send it. */
  get(key: string, fallback = ""): string {
    return this.texts[key] ?? fallback;
  }

  get languageIndex(): number {
    return this.language;
  }

  /** The font family for this language; empty when the server sent none. */
  get font(): string {
    return this.fontFamily;
  }
}
