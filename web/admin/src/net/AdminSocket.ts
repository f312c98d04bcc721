// The console's one WebSocket to the server ("/admin" on the WebSocket port
// the page names). Incoming packets are dispatched by "Command" to the
// handlers the views register; the socket reports its opening and closing
// to its owner, which decides whether to reconnect.

import { decodePacket, encodeCommand, TFields, TPacket } from "./Packets";

export type TPacketHandler = (packet: TPacket) => void;

export interface TSocketEvents {
  onOpen(): void;
  onClose(wasOpen: boolean): void;
}

export function adminSocketUrl(location: { hostname: string }, port: number, secure: boolean): string {
  const portText = port > 0 ? `:${port}` : "";
  return `${secure ? "wss" : "ws"}://${location.hostname}${portText}/admin`;
}

export class AdminSocket {
  private socket: WebSocket | null = null;
  private opened = false;
  private readonly handlers = new Map<string, TPacketHandler[]>();
  /** Fields every command carries (the session ID once the server gave one). */
  sessionId = "";

  constructor(
    private readonly url: string,
    private readonly events: TSocketEvents,
  ) {}

  on(command: string, handler: TPacketHandler): void {
    const list = this.handlers.get(command) ?? [];
    list.push(handler);
    this.handlers.set(command, list);
  }

  open(): void {
    if (this.socket) return;
    this.opened = false;
    let socket: WebSocket;
    try {
      socket = new WebSocket(this.url);
    } catch {
      this.events.onClose(false);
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
    socket.onclose = () => this.finish(socket);
  }

  get isOpen(): boolean {
    return this.socket !== null && this.opened;
  }

  /** Sends one command with the session ID; false when the socket is not open. */
  send(command: string, fields: TFields = {}): boolean {
    if (!this.socket || !this.isOpen) return false;
    const all: TFields = this.sessionId ? { SessionID: this.sessionId, ...fields } : fields;
    this.socket.send(encodeCommand(command, all));
    return true;
  }

  /** Closes the socket without reporting it: the owner chose to. */
  close(): void {
    const socket = this.socket;
    if (!socket) return;
    socket.onopen = socket.onmessage = socket.onclose = null;
    this.socket = null;
    this.opened = false;
    socket.close();
  }

  private dispatch(text: string): void {
    const packet = decodePacket(text);
    if (!packet) return;
    for (const handler of [...(this.handlers.get(packet.Command as string) ?? [])]) {
      try {
        handler(packet);
      } catch (error) {
        // One faulty view must not cut the others or the socket off.
        console.error(`Packet ${String(packet.Command)} failed`, error);
      }
    }
  }

  private finish(socket: WebSocket): void {
    if (this.socket !== socket) return;
    socket.onopen = socket.onmessage = socket.onclose = null;
    this.socket = null;
    const wasOpen = this.opened;
    this.opened = false;
    this.events.onClose(wasOpen);
  }
}
