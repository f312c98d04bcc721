// The status bar: the connection, the game server's state and its figures
// from the status packet, refreshed by the server every few seconds.

import { packetText, TPacket } from "../net/Packets";
import { element } from "./Dom";

/** Memory in bytes as the status shows it ("47.1 MB"). */
export function memoryText(bytes: string): string {
  const value = Number(bytes);
  if (bytes === "" || !Number.isFinite(value)) return bytes;
  const units = ["bytes", "KB", "MB", "GB", "TB"];
  let scaled = value;
  let unit = 0;
  while (scaled >= 1024 && unit < units.length - 1) {
    scaled /= 1024;
    unit++;
  }
  return unit === 0 ? `${value} bytes` : `${scaled.toFixed(1)} ${units[unit]}`;
}

// The game counts are of games in play, not of games online: a ring game
// waiting for players, or a tournament taking registrations, is online but
// not counted, so the labels say what is counted and the titles say why.
const kItems: [string, string, (v: string) => string, string?][] = [
  ["Logins", "Logins", (v) => v],
  ["FilledSeats", "Seated", (v) => v],
  [
    "RunningRing",
    "Ring games dealing",
    (v) => v,
    "Ring games dealing hands; one online but waiting for players, or paused, is not counted",
  ],
  [
    "RunningTrny",
    "Tournaments in play",
    (v) => v,
    "Tournaments starting, playing or on a break; one taking registrations, or paused, is not counted",
  ],
  ["Memory", "Memory", memoryText],
  ["Threads", "Threads", (v) => v],
  ["CPU", "CPU", (v) => `${v}%`],
  ["UpTime", "Up", (v) => v],
];

export class StatusBar {
  readonly root: HTMLElement;
  private readonly link: HTMLSpanElement;
  private readonly server: HTMLSpanElement;
  private readonly cells = new Map<string, HTMLSpanElement>();
  running = false;

  constructor(parent: HTMLElement) {
    this.root = element("footer", "q7a-status", parent);
    this.root.setAttribute("role", "status");
    this.link = element("span", "q7a-status__link", this.root);
    this.server = element("span", "q7a-status__server", this.root);
    for (const [name, label, , title] of kItems) {
      const item = element("span", "q7a-status__item", this.root);
      item.dataset.name = name;
      if (title) item.title = title;
      element("span", "q7a-status__label", item).textContent = `${label} `;
      this.cells.set(name, element("span", "q7a-status__value", item));
    }
    this.setLink("Offline");
  }

  setLink(text: string, ok = false): void {
    this.link.textContent = text;
    this.link.classList.toggle("is-ok", ok);
  }

  update(packet: TPacket): void {
    this.running = packetText(packet, "Running") === "Yes";
    this.server.textContent = this.running ? "Game server running" : "Game server stopped";
    this.server.classList.toggle("is-ok", this.running);
    for (const [name, , format] of kItems) this.cells.get(name)!.textContent = format(packetText(packet, name));
  }
}
