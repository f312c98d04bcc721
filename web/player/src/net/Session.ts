// The opening exchange with the server and the request stream of a session.
//
// On open the client sends "Session" as its first request (packet number 1);
// the server answers with "Language" (the texts) and "Session" (the session ID
// and the site's look), after which every request carries the session ID and
// the next packet number. A farewell ("Message" with "Disconnect":"Yes") is
// kept and shown when the server then closes the socket.

import { TPageParams } from "../Params";
import { LanguageTexts } from "../LanguageTexts";
import { kClientVersion } from "../Version";
import { closeText } from "./CloseText";
import { Connection } from "./Connection";
import { packetText, TPacket, TPacketValue } from "./Packet";

export type TSessionState =
  | { kind: "connecting" }
  | { kind: "open" }
  | { kind: "ready"; site: string }
  | { kind: "closed"; code: number; text: string };

export class Session {
  readonly texts = new LanguageTexts();
  private id = "";
  private lastPNum = 0;
  private farewell = "";
  private info: TPacket = {};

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
      onClose: (code) => this.handleClose(code),
    });
    this.connection = connection;
    connection.on("Language", (p) => this.texts.load(p));
    connection.on("Session", (p) => this.onSession(p));
    connection.on("Message", (p) => this.onMessage(p));
    connection.on("Ping", (p) => this.onPing(p));
  }

  /** Connects; the state callback follows every step. */
  start(): void {
    this.onState({ kind: "connecting" });
    this.connection.open();
  }

  private handleOpen(): void {
    this.onState({ kind: "open" });
    this.send("Session", {
      Language: this.params.language,
      SitePassword: this.params.sitePassword,
      PC: this.machine,
      Version: kClientVersion,
    });
  }

  private handleClose(code: number): void {
    this.onState({ kind: "closed", code, text: closeText(code, this.params, this.farewell) });
  }

  /** Sends a request of this session (ID and packet number added); false when closed. */
  request(response: string, fields: Record<string, TPacketValue> = {}): boolean {
    return this.id !== "" && this.send(response, fields);
  }

  get sessionId(): string {
    return this.id;
  }

  /** A field of the server's "Session" packet (site name, colours, switches). */
  setting(name: string): string {
    return packetText(this.info, name);
  }

  private send(response: string, fields: Record<string, TPacketValue>): boolean {
    const pnum = this.lastPNum + 1;
    if (!this.connection.send(response, { ID: this.id, PNum: pnum, ...fields })) return false;
    this.lastPNum = pnum;
    return true;
  }

  private onSession(packet: TPacket): void {
    this.info = packet;
    this.id = packetText(packet, "ID");
    this.onState({ kind: "ready", site: packetText(packet, "Site") });
  }

  private onMessage(packet: TPacket): void {
    if (packetText(packet, "Disconnect") === "Yes") {
      this.farewell = packetText(packet, "Text");
      return;
    }
    console.info("Message", packetText(packet, "Text"));
  }

  private onPing(packet: TPacket): void {
    // A table asks whether this browser still answers.
    if (packetText(packet, "Pong") === "Yes") this.request("Pong");
  }
}
