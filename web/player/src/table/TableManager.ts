// The open tables: one Table per table the server opened for this browser
// ("OpenTable"), each with a tab beside the lobby's. Table packets go to
// their table by name and type. One view shows at a time (the lobby or a
// table); the keyboard plays at the table in front. The open tables are
// remembered with the session and opened again after a reload or a dropped
// socket.

import { packetText, TPacket } from "../net/Packet";
import { Session } from "../net/Session";
import { HomeScreen } from "../screens/Home";
import { DialogLayer } from "../ui/Dialog";
import { button } from "../ui/Dom";
import { confirmWith } from "../ui/Notices";
import { Sounds } from "../ui/Sounds";
import { playerSetting, saveSettings, TDisplaySettings } from "../ui/Settings";
import { Table } from "./Table";

const kTableCommands = [
  "OpenTable",
  "Table",
  "TableGame",
  "TableBanners",
  "TableMessage",
  "TableHeader",
  "Dealer",
  "HotSeat",
  "SpecialSeat",
  "Deal",
  "ECards",
  "Cards",
  "FoldCards",
  "PreFlop",
  "Flop",
  "Turn",
  "River",
  "Street",
  "Bet",
  "ActionChips",
  "BetCollection",
  "PotRake",
  "PotAward",
  "Total",
  "TimeLeft",
  "Buttons",
  "NextMove",
  "Clear",
  "SitOut",
  "Straddle",
  "StraddleLive",
  "RunItTwice",
  "SuspendChat",
  "Chat",
  "History",
  "TableInfo",
  "PlayerStats",
  "Reserve",
  "Invite",
  "MixedChoice",
  "Rules6Holdem",
  "TableCapBanner",
  "HandHelper",
  "LevelTimer",
  "EndBreak",
  "ICMChop",
  "ICMChopCalc",
  "MessageAddon",
  "ObserverStats",
];

/** The tournament of a tournament table's name ("Sunday - Table 3" -> "Sunday"). */
export function tourneyOf(table: string): string {
  return table.replace(/ - Table \d+$/, "");
}

export class TableManager {
  private readonly tables = new Map<string, Table>();
  private readonly tabs = new Map<string, HTMLButtonElement>();
  private readonly lobbyTab: HTMLButtonElement;
  private readonly sounds: Sounds;
  private readonly offs: Array<() => void> = [];
  private front: Table | null = null;
  private readonly onKey = (event: KeyboardEvent) => this.key(event);

  constructor(
    private readonly session: Session,
    private readonly home: HomeScreen,
    private readonly dialogs: DialogLayer,
    private settings: TDisplaySettings,
    private readonly player: () => string,
    private readonly lobbyGame: (table: string) => { min: number; max: number; gameIndex: number } | null = () => null,
  ) {
    this.sounds = new Sounds(settings.muted);
    this.lobbyTab = button(session.texts.get("LobbyMenuLobby", "Lobby"), "q7-tab", () => this.show(null), home.tabs);
    this.lobbyTab.setAttribute("role", "tab");
    this.lobbyTab.dataset.tab = "lobby";
    for (const command of kTableCommands) {
      this.offs.push(session.connection.on(command, (p) => this.route(p)));
    }
    document.addEventListener("keydown", this.onKey);
    this.show(null);
  }

  open(name: string, type: string, password: string): void {
    const existing = this.tables.get(type + name);
    if (existing) return this.show(existing);
    this.session.request("OpenTable", { Table: name, Type: type, Password: password });
  }

  isOpen(name: string, type: string): boolean {
    return this.tables.has(type + name);
  }

  /** After a dropped socket or a reload: every table the session had open. */
  reopenAll(): void {
    for (const key of this.session.openTables) {
      this.session.request("OpenTable", { Table: key.slice(1), Type: key.slice(0, 1), Password: "" });
    }
  }

  retrySeat(name: string, type: string, password: string): void {
    const table = this.tables.get(type + name);
    if (table) table.retrySeat(password, table.seatAsked);
  }

  applySettings(settings: TDisplaySettings): void {
    this.settings = settings;
    this.sounds.muted = settings.muted;
    for (const table of this.tables.values()) table.setDeck(settings.deck);
  }

  dispose(): void {
    this.offs.forEach((off) => off());
    document.removeEventListener("keydown", this.onKey);
    for (const table of this.tables.values()) table.dispose();
  }

  private route(p: TPacket): void {
    const name = packetText(p, "Table");
    const type = packetText(p, "Type") || "R";
    if (!name) return;
    let table = this.tables.get(type + name);
    if (!table && packetText(p, "Command") === "OpenTable") table = this.create(name, type);
    const wasSeated = (table?.mySeat() ?? 0) > 0;
    table?.handle(p);
    if (table && type === "T" && packetText(p, "Command") === "Table") {
      if (table.mySeat() > 0) this.followMove(table);
      else if (wasSeated) this.leftFor(table);
    }
  }

  // The player's seat went from this table: when he sits at another table
  // of the tournament already, he was moved there; otherwise, when the
  // dealer announced his finish, he is out and sees his place.
  private leftFor(left: Table): void {
    const tourney = tourneyOf(left.name);
    for (const table of this.tables.values()) {
      if (table === left || table.type !== "T" || tourneyOf(table.name) !== tourney) continue;
      if (table.mySeat() === 0) continue;
      const front = this.front === left;
      this.drop(left);
      if (front) this.show(table);
      return;
    }
    left.showFinish();
  }

  // A tournament player seated at a new table was moved there: the table
  // he left closes and the new one comes to the front.
  private followMove(seated: Table): void {
    if (seated.mySeat() === 0) return;
    const tourney = tourneyOf(seated.name);
    let moved = false;
    for (const table of [...this.tables.values()]) {
      if (table === seated || table.type !== "T" || tourneyOf(table.name) !== tourney) continue;
      if (table.mySeat() > 0) continue;
      moved = moved || this.front === table;
      this.drop(table);
    }
    if (moved) this.show(seated);
  }

  private create(name: string, type: string): Table {
    const table = new Table(name, type, {
      session: this.session,
      dialogs: this.dialogs,
      sounds: this.sounds,
      deck: () => this.settings.deck,
      player: this.player,
      lobbyGame: this.lobbyGame,
      handHelper: () => playerSetting("HandHelper") !== "No",
      close: (t) => void this.close(t),
      onMute: (muted) => {
        this.settings = { ...this.settings, muted };
        saveSettings(this.settings);
      },
    });
    const key = type + name;
    this.tables.set(key, table);
    this.home.tableLayer.appendChild(table.element);
    const tab = button(name, "q7-tab", () => this.show(table), this.home.tabs);
    tab.setAttribute("role", "tab");
    tab.dataset.tab = key;
    this.tabs.set(key, tab);
    this.remember();
    this.show(table);
    return table;
  }

  private async close(table: Table): Promise<void> {
    const t = (key: string, fallback: string) => this.session.texts.get(key, fallback);
    if (table.mySeat() > 0) {
      const leave = t("MessageConfirmLeave", "Are you sure you want to leave this table?");
      if (!(await confirmWith(this.dialogs, this.session.texts, leave))) return;
    }
    this.drop(table);
  }

  // The table leaves the browser (and the server's list of its viewers).
  private drop(table: Table): void {
    table.request("CloseTable");
    const key = table.type + table.name;
    table.dispose();
    table.element.remove();
    this.tabs.get(key)?.remove();
    this.tabs.delete(key);
    this.tables.delete(key);
    this.remember();
    if (this.front === table) this.show(null);
  }

  private show(table: Table | null): void {
    this.front = table;
    this.home.element.classList.toggle("q7-home--table", table !== null);
    this.home.lobby.hidden = table !== null;
    for (const t of this.tables.values()) t.element.hidden = t !== table;
    this.lobbyTab.setAttribute("aria-selected", String(table === null));
    for (const [key, tab] of this.tabs)
      tab.setAttribute("aria-selected", String(table !== null && key === table.type + table.name));
    this.home.tabs.hidden = this.tables.size === 0;
    // On a phone the strip scrolls: keep the table in front in sight.
    const shown = table ? this.tabs.get(table.type + table.name) : this.lobbyTab;
    shown?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }

  private remember(): void {
    this.session.openTables = [...this.tables.keys()];
  }

  private key(event: KeyboardEvent): void {
    if (!this.front || event.ctrlKey || event.metaKey || event.altKey) return;
    const target = event.target as HTMLElement | null;
    if (target && (target.tagName === "INPUT" || target.tagName === "TEXTAREA" || target.tagName === "SELECT")) {
      if ((target as HTMLInputElement).type !== "range" && (target as HTMLInputElement).type !== "checkbox") return;
    }
    if (document.querySelector(".q7-dialog-layer--open")) return;
    if (this.front.key(event)) event.preventDefault();
  }
}
