// Who is logged in: kept from "Logins" packets (a full list on "Clear", else
// the names to remove and the rows to add). When the count the server gives
// differs from the rows kept, the client asks for the full list again.

import { LanguageTexts } from "../LanguageTexts";
import { packetText, packetTexts, TPacket } from "../net/Packet";
import { element } from "../ui/Dom";

interface TLogin {
  player: string;
  location: string;
  login: string;
}

export class LoginsList {
  readonly element: HTMLElement;
  private readonly body: HTMLElement;
  private readonly count: HTMLElement;
  private readonly rows = new Map<string, TLogin>();

  constructor(
    texts: LanguageTexts,
    private readonly askFull: () => void,
  ) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.element = element("section", "q7-logins");
    const head = element("h2", "q7-panel__title", this.element);
    element("span", "", head).textContent = t("LobbyCaptionLogins", "Logins");
    this.count = element("span", "q7-logins__count", head);
    const table = element("table", "q7-list q7-logins__table", element("div", "q7-logins__scroller", this.element));
    const tr = element("tr", "", element("thead", "", table));
    element("th", "", tr).textContent = t("LobbyColumnLoginsPlayer", "Player");
    element("th", "", tr).textContent = t("LobbyColumnLoginsLocation", "Location");
    element("th", "", tr).textContent = t("LobbyColumnLoginsTime", "Time");
    this.body = element("tbody", "", table);
    this.render();
  }

  apply(packet: TPacket): void {
    if (packetText(packet, "Clear") === "Yes") this.rows.clear();
    for (const name of packetTexts(packet, "Remove")) this.rows.delete(name.toLowerCase());
    const players = packetTexts(packet, "Player");
    const locations = packetTexts(packet, "Location");
    const logins = packetTexts(packet, "Login");
    players.forEach((player, i) => {
      this.rows.set(player.toLowerCase(), { player, location: locations[i] ?? "", login: logins[i] ?? "" });
    });
    this.render();
    const total = Number(packetText(packet, "Total"));
    if (Number.isFinite(total) && total !== this.rows.size) this.askFull();
  }

  clear(): void {
    this.rows.clear();
    this.render();
  }

  private render(): void {
    this.body.textContent = "";
    const rows = [...this.rows.values()].sort((a, b) => a.player.localeCompare(b.player));
    for (const row of rows) {
      const tr = element("tr", "", this.body);
      element("td", "", tr).textContent = row.player;
      element("td", "", tr).textContent = row.location;
      element("td", "q7-logins__time", tr).textContent = localTime(row.login);
    }
    this.count.textContent = ` (${rows.length})`;
  }
}

// Login times come in UTC ("YYYY-MM-DD HH:MM:SS"); shown as local hours and minutes.
function localTime(utc: string): string {
  const match = /^(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d)/.exec(utc);
  if (!match) return "";
  const [, y, mo, d, h, mi] = match.map(Number);
  const date = new Date(Date.UTC(y, mo - 1, d, h, mi));
  return `${String(date.getHours()).padStart(2, "0")}:${String(date.getMinutes()).padStart(2, "0")}`;
}
