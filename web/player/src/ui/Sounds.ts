// The table's sound effects (beep, bet, card, check, pot, login), played from
// the server's Sound?Name= files: Ogg where the browser plays it, else MP3.
// One switch mutes them all.

const kKnown = new Set(["beep", "bet", "card", "check", "pot", "login"]);

export class Sounds {
  private readonly cache = new Map<string, HTMLAudioElement>();
  private readonly extension: string;

  constructor(public muted: boolean) {
    const probe = typeof Audio !== "undefined" ? new Audio() : null;
    this.extension = probe && probe.canPlayType("audio/ogg") !== "" ? "ogg" : "mp3";
  }

  play(name: string): void {
    const key = name.trim().toLowerCase();
    if (this.muted || !kKnown.has(key)) return;
    let audio = this.cache.get(key);
    if (!audio) {
      audio = new Audio(`Sound?Name=${key}.${this.extension}`);
      this.cache.set(key, audio);
    }
    audio.currentTime = 0;
    // Browsers refuse sound until the page was touched; that is no error.
    void audio.play().catch(() => undefined);
  }
}
