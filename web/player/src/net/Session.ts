// The opening exchange with the server and the request stream of a session.
//
// On open the client sends "Session" as its first request (packet number 1);
// the server answers with "Language" (the texts) and "Session" (the session ID,
// the reconnection key and the site's look), after which every request carries
// the session ID and the next packet number. A farewell ("Message" with
// "Disconnect":"Yes") is kept and shown when the server then closes the socket.
//
// A socket that drops without a farewell is not the end of the session: the
// server keeps it for a while, and the client opens a new socket and sends
// "Reconnect" with the key (and, once logged in, the proof made from the
// shared seed), so the player stays logged in and keeps his tables. When the
// server no longer knows the session, a fresh one is opened and the reason is
// passed on with it. A reload of the page resumes the same way, from what the
// tab kept in its session storage.

import { reconnectProof } from "../account/Proofs";
import { TPageParams } from "../Params";
import { LanguageTexts } from "../LanguageTexts";
import { kClientVersion } from "../Version";
import { closeText } from "./CloseText";
import { Connection } from "./Connection";
import { packetText, TPacket, TPacketValue } from "./Packet";
import { loadSession, saveSession, TStoredSession } from "./SessionStore";

export type TSessionState =
  | { kind: "connecting" }
  | { kind: "open" }
  /** resumed: the same session on a new socket; notice: why a fresh one was opened. */
  | { kind: "ready"; site: string; resumed: boolean; notice: string }
  | { kind: "resuming"; attempt: number }
  /** A reload found its session: the lobby shows while the socket takes it back. */
  | { kind: "restoring" }
  | { kind: "closed"; code: number; text: string };

type TMode = "new" | "live" | "resume";

// Seconds between attempts to resume; the last one repeats until the time is up.
const kResumeDelays = [0.5, 1, 2, 3, 5];
const kResumeWindowSeconds = 300;
// The server answers a good "Reconnect" only when it has lists to refresh;
// a socket still open after this long has been taken over.
const kResumeSettleMs = 1500;
// A busy server may refuse a resumed session later than that: a farewell this
// soon after taking over without "RefreshTables" is still that refusal.
const kRefusalWindowMs = 15000;

export class Session {
  readonly texts = new LanguageTexts();
  private id = "";
  private reconKey = "";
  private lastPNum = 0;
  private farewell = "";
  private notice = "";
  private info: TPacket = {};
  private mode: TMode = "new";
  private leaving = false;
  private player = "";
  private resumeProof = "";
  private resumeAttempt = 0;
  private resumeStarted = 0;
  private timer: ReturnType<typeof setTimeout> | undefined;
  private seedText = "";
  private languagePacket: TPacket = {};
  private login: TPacket | null = null;
  private tables: string[] = [];
  private reloaded = false;
  /** A takeover that only the settle time vouched for: when, and whether after a reload. */
  private unconfirmed: { at: number; reload: boolean } | null = null;

  /** The socket; screens register their packet handlers on it. */
  readonly connection: Connection;

  constructor(
    url: string,
    private readonly params: TPageParams,
    private readonly machine: string,
    private readonly onState: (state: TSessionState) => void,
  ) {
    const connection = new Connection(url, {
      onOpen: () => this.handleOpen(),
      onClose: (code, wasOpen) => this.handleClose(code, wasOpen),
    });
    this.connection = connection;
    connection.on("Language", (p) => {
      this.languagePacket = p;
      this.texts.load(p);
    });
    connection.on("Session", (p) => this.onSession(p));
    connection.on("Message", (p) => this.onFarewell(p));
    connection.on("Ping", (p) => this.onPing(p));
    connection.on("RefreshTables", () => {
      this.unconfirmed = null;
      this.resumed();
    });
  }

  /** Connects; the state callback follows every step. */
  start(): void {
    // A page that names its player logs in afresh instead.
    const stored = this.params.loginName ? null : loadSession(kResumeWindowSeconds * 1000);
    if (stored) {
      this.restore(stored);
      this.onState({ kind: "restoring" });
    } else {
      this.onState({ kind: "connecting" });
    }
    this.connection.open();
  }

  /** The seed shared at login (unmasks the player's own cards); "" while anonymous. */
  get seed(): string {
    return this.seedText;
  }

  /** The login answer of the current player, kept for a reload; null after logout. */
  get loginPacket(): TPacket | null {
    return this.login;
  }

  set loginPacket(packet: TPacket | null) {
    this.login = packet;
    this.persist();
  }

  /** The open tables (Type + name), reopened after a reload. */
  get openTables(): string[] {
    return this.tables;
  }

  set openTables(tables: string[]) {
    this.tables = [...tables];
    this.persist();
  }

  /** Sends a request of this session (ID and packet number added); false when closed. */
  request(response: string, fields: Record<string, TPacketValue> = {}): boolean {
    return this.id !== "" && this.mode === "live" && this.send(response, fields);
  }

  get sessionId(): string {
    return this.id;
  }

  /** A field of the server's "Session" packet (site name, colours, switches). */
  setting(name: string): string {
    return packetText(this.info, name);
  }

  /** A "Yes"/"No" switch of the "Session" packet. */
  enabled(name: string): boolean {
    return this.setting(name).toLowerCase() === "yes";
  }

  /**
   * The player logged in: seed is what the server now shares with this browser
   * (the new stored hash, or the session key used), from which the
   * reconnection proof is made.
   */
  async setLogin(player: string, seed: string): Promise<void> {
    const id = this.id;
    const proof = await reconnectProof(seed, id);
    if (this.id !== id) return;
    this.player = player;
    this.resumeProof = proof;
    this.seedText = seed;
    this.persist();
  }

  /** The server ends the session after "Logout"; the next one starts fresh. */
  expectLogout(): void {
    this.leaving = true;
    saveSession(null);
  }

  private restore(stored: TStoredSession): void {
    this.id = stored.id;
    this.reconKey = stored.reconKey;
    this.lastPNum = stored.lastPNum;
    this.player = stored.player;
    this.resumeProof = stored.proof;
    this.seedText = stored.seed;
    this.info = stored.info;
    this.languagePacket = stored.language;
    this.texts.load(stored.language);
    this.login = stored.login;
    this.tables = stored.tables ?? [];
    this.mode = "resume";
    this.reloaded = true;
    this.resumeAttempt = 0;
    this.resumeStarted = Date.now();
  }

  private persist(): void {
    if (!this.id || !this.reconKey) return;
    saveSession({
      id: this.id,
      reconKey: this.reconKey,
      lastPNum: this.lastPNum,
      player: this.player,
      proof: this.resumeProof,
      seed: this.seedText,
      info: this.info,
      language: this.languagePacket,
      login: this.login,
      tables: this.tables,
      savedAt: 0,
    });
  }

  private handleOpen(): void {
    this.farewell = "";
    if (this.mode === "resume") {
      this.send("Reconnect", { Player: this.player, ReconKey: this.reconKey, PWHash: this.resumeProof });
      clearTimeout(this.timer);
      this.timer = setTimeout(() => {
        this.unconfirmed = { at: Date.now(), reload: this.reloaded };
        this.resumed();
      }, kResumeSettleMs);
      return;
    }
    this.onState({ kind: "open" });
    this.id = "";
    this.lastPNum = 0;
    this.send("Session", {
      Language: this.params.language,
      SitePassword: this.params.sitePassword,
      PC: this.machine,
      Version: kClientVersion,
    });
  }

  private handleClose(code: number, wasOpen: boolean): void {
    clearTimeout(this.timer);
    if (this.leaving) {
      this.restartFresh("");
    } else if (this.mode === "resume") {
      // A farewell on the resuming socket: the server refused the session
      // (after a reload that only means it expired: start afresh quietly).
      if (wasOpen && this.farewell) this.restartFresh(this.reloaded ? "" : this.farewell);
      else this.scheduleResume();
    } else if (
      this.mode === "live" &&
      this.farewell &&
      this.unconfirmed &&
      Date.now() - this.unconfirmed.at < kRefusalWindowMs
    ) {
      this.restartFresh(this.unconfirmed.reload ? "" : this.farewell);
    } else if (this.mode === "live" && !this.farewell && !(code >= 4000 && code <= 4003) && this.reconKey) {
      this.mode = "resume";
      this.resumeAttempt = 0;
      this.resumeStarted = Date.now();
      this.scheduleResume();
    } else {
      this.mode = "new";
      saveSession(null);
      this.onState({ kind: "closed", code, text: closeText(code, this.params, this.farewell) });
    }
  }

  private scheduleResume(): void {
    if (Date.now() - this.resumeStarted > kResumeWindowSeconds * 1000) {
      this.mode = "new";
      saveSession(null);
      this.onState({ kind: "closed", code: 1006, text: closeText(1006, this.params, "") });
      return;
    }
    const delay = kResumeDelays[Math.min(this.resumeAttempt, kResumeDelays.length - 1)];
    this.resumeAttempt++;
    this.onState({ kind: "resuming", attempt: this.resumeAttempt });
    this.timer = setTimeout(() => this.connection.open(), delay * 1000);
  }

  private resumed(): void {
    clearTimeout(this.timer);
    if (this.mode !== "resume" || !this.connection.isOpen) return;
    this.mode = "live";
    this.reloaded = false;
    this.persist();
    this.onState({ kind: "ready", site: this.setting("Site"), resumed: true, notice: "" });
  }

  private restartFresh(notice: string): void {
    this.mode = "new";
    this.leaving = false;
    this.id = "";
    this.reconKey = "";
    this.player = "";
    this.resumeProof = "";
    this.seedText = "";
    this.login = null;
    this.tables = [];
    this.reloaded = false;
    this.unconfirmed = null;
    saveSession(null);
    this.notice = notice;
    this.onState({ kind: "connecting" });
    this.connection.open();
  }

  private send(response: string, fields: Record<string, TPacketValue>): boolean {
    const pnum = this.lastPNum + 1;
    if (!this.connection.send(response, { ID: this.id, PNum: pnum, ...fields })) return false;
    this.lastPNum = pnum;
    this.persist();
    return true;
  }

  private onSession(packet: TPacket): void {
    this.info = packet;
    this.id = packetText(packet, "ID");
    this.reconKey = packetText(packet, "ReconKey");
    this.mode = "live";
    this.persist();
    const notice = this.notice;
    this.notice = "";
    this.onState({ kind: "ready", site: packetText(packet, "Site"), resumed: false, notice });
  }

  private onFarewell(packet: TPacket): void {
    if (packetText(packet, "Disconnect") === "Yes") this.farewell = packetText(packet, "Text");
  }

  private onPing(packet: TPacket): void {
    // A table asks whether this browser still answers.
    if (packetText(packet, "Pong") === "Yes") this.request("Pong");
  }
}
