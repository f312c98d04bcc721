// One WebSocket to the server's packet port. Incoming packets are dispatched
// by their "Command" to the handlers that screens and services register;
// packets nobody handles are dropped (noted on the console for developers).
// The connection never reconnects by itself; the session may open it again
// (a resumption or a fresh session) and the registered handlers stay.

import { decodePacket, encodeRequest, TPacket, TPacketValue } from "./Packet";

export type TPacketHandler = (packet: TPacket) => void;

export interface TConnectionEvents {
  onOpen(): void;
  /** code is the WebSocket close code (1006 when the socket failed). */
  onClose(code: number, wasOpen: boolean): void;
}

export function packetUrl(pageLocation: Location, packetPort: number, secure: boolean): string {
  // hostname keeps the brackets of an IPv6 literal; a missing port leaves the
  // scheme's default.
  const port = packetPort > 0 ? `:${packetPort}` : "";
  return `${secure ? "wss" : "ws"}://${pageLocation.hostname}${port}/`;
}

export class Connection {
  private socket: WebSocket | null = null;
  private opened = false;
  private readonly handlers = new Map<string, TPacketHandler[]>();

  constructor(
    private readonly url: string,
    private readonly events: TConnectionEvents,
  ) {}

  /** Registers a handler for one "Command"; returns a function that removes it. */
  on(command: string, handler: TPacketHandler): () => void {
    const list = this.handlers.get(command) ?? [];
    list.push(handler);
    this.handlers.set(command, list);
    return () => {
      const current = this.handlers.get(command) ?? [];
      this.handlers.set(
        command,
        current.filter((h) => h !== handler),
      );
    };
  }

  /** Opens a socket unless one is open or opening. */
  open(): void {
    if (this.socket) return;
    this.opened = false;
    let socket: WebSocket;
    try {
      socket = new WebSocket(this.url);
    } catch {
      // A malformed URL or a blocked port throws instead of failing later.
      this.events.onClose(1006, false);
      return;
    }
    this.socket = socket;
    socket.onopen = () => {
      this.opened = true;
      this.events.onOpen();
    };
    socket.onmessage = (event: MessageEvent) => {
      if (typeof event.data === "string") this.dispatch(event.data);
    };
    socket.onclose = (event: CloseEvent) => this.finish(socket, event.code);
  }

  get isOpen(): boolean {
    return this.socket !== null && this.opened;
  }

  /** Sends one request; false when the socket is not open. */
  send(response: string, fields: Record<string, TPacketValue>): boolean {
    if (!this.socket || !this.isOpen) return false;
    this.socket.send(encodeRequest(response, fields));
    return true;
  }

  /** Closes the socket; onClose follows as for any other end. */
  close(): void {
    this.socket?.close();
  }

  private dispatch(text: string): void {
    const packet = decodePacket(text);
    if (!packet) {
      console.warn("Ignoring a malformed packet", text.slice(0, 200));
      return;
    }
    const list = this.handlers.get(packet.Command as string);
    if (!list || list.length === 0) {
      console.debug("No handler for packet", packet.Command);
      return;
    }
    for (const handler of [...list]) {
      try {
        handler(packet);
      } catch (error) {
        // One faulty handler must not cut the others or the socket off.
        console.error(`Packet ${String(packet.Command)} failed`, error);
      }
    }
  }

  private finish(socket: WebSocket, code: number): void {
    if (this.socket !== socket) return;
    socket.onopen = socket.onmessage = socket.onclose = null;
    this.socket = null;
    const wasOpen = this.opened;
    this.opened = false;
    this.events.onClose(code, wasOpen);
  }
}
