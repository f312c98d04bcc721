// The player's notes about other players, as "PlayerNotes" sends them at
// login (parallel arrays of subject, colour, chat block and note), kept
// up to date when the player saves one.

import { packetArray, packetTexts, TPacket } from "../net/Packet";
import { Session } from "../net/Session";

export interface TPlayerNote {
  subject: string;
  color: number;
  blockChat: boolean;
  note: string;
}

export class PlayerNotes {
  private readonly notes = new Map<string, TPlayerNote>();

  constructor(private readonly session: Session) {
    session.connection.on("PlayerNotes", (p) => this.load(p));
  }

  load(p: TPacket): void {
    this.notes.clear();
    const colors = packetArray(p, "Color");
    const chats = packetTexts(p, "Chat");
    const texts = packetTexts(p, "Note");
    packetTexts(p, "Subject").forEach((subject, i) => {
      if (subject === "*labels*") return;
      this.notes.set(subject.toLowerCase(), {
        subject,
        color: Number(colors[i]) || 0,
        blockChat: chats[i] === "Yes",
        note: texts[i] ?? "",
      });
    });
  }

  all(): TPlayerNote[] {
    return [...this.notes.values()].sort((a, b) => a.subject.localeCompare(b.subject));
  }

  get(subject: string): TPlayerNote | undefined {
    return this.notes.get(subject.toLowerCase());
  }

  /** Is chat from this player blocked? */
  blocked(subject: string): boolean {
    return this.get(subject)?.blockChat === true;
  }

  save(note: TPlayerNote): boolean {
    const sent = this.session.request("PlayerNote", {
      Subject: note.subject,
      Color: note.color,
      Chat: note.blockChat ? "Yes" : "No",
      Note: note.note.slice(0, 250),
    });
    if (sent) this.notes.set(note.subject.toLowerCase(), { ...note, note: note.note.slice(0, 250) });
    return sent;
  }
}
