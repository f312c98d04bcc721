// The console: the login screen, then the pages (one per list) under a tab
// bar, the status bar below, and the dialog layer above. Packets that are no
// page's own land here: messages, the status and the server's facts.

import { PropertyForm } from "./form/PropertyForm";
import { AdminSession, TSessionState } from "./net/AdminSession";
import { AdminSocket, adminSocketUrl } from "./net/AdminSocket";
import { messageLines, packetText } from "./net/Packets";
import { askText, confirmAction, showMessage } from "./ui/Dialog";
import { button, element } from "./ui/Dom";
import { LoginScreen } from "./ui/LoginScreen";
import { StatusBar } from "./ui/StatusBar";
import { accountsView, ringGamesView, tournamentsView } from "./views/Kinds";
import { LogView } from "./views/LogView";
import { adminConnectionsView, connectionsView } from "./views/SessionsView";
import { TableView } from "./views/TableView";
import { TConsoleContext, View } from "./views/View";
import { blacklistView } from "./views/BlacklistView";
import { EmailListsView } from "./views/EmailListsView";
import { SystemView } from "./views/SystemView";
import { RightsView } from "./views/RightsView";
import { ServerView } from "./views/ServerView";
import { LanguageView } from "./views/LanguageView";
import { HouseView } from "./views/HouseView";
import { HistoryView } from "./views/HistoryView";

export interface TConsoleParams {
  wsPort: number;
  useSSL: string;
}

export class Console {
  private readonly socket: AdminSocket;
  private readonly session: AdminSession;
  private readonly login: LoginScreen;
  private readonly main: HTMLDivElement;
  private readonly layer: HTMLDivElement;
  private readonly status: StatusBar;
  private readonly user: HTMLSpanElement;
  private readonly tabs: HTMLDivElement;
  private readonly views: View[] = [];
  private readonly tableView: TableView;
  private current: View | null = null;
  private verdict: PropertyForm | null = null;

  constructor(root: HTMLElement, params: TConsoleParams) {
    root.classList.add("q7a-app");
    this.socket = new AdminSocket(adminSocketUrl(window.location, params.wsPort, params.useSSL === "Yes"), {
      onOpen: () => {
        this.status.setLink("Connected", true);
        this.session.socketOpened();
      },
      onClose: (wasOpen) => {
        this.status.setLink("Disconnected");
        this.session.socketClosed(wasOpen);
      },
    });
    this.session = new AdminSession(this.socket, {
      onState: (state) => this.onState(state),
      onLoggedIn: (user, resumed) => this.onLoggedIn(user, resumed),
      onLoggedOut: (message) => this.showLogin(message),
      onLoginMessage: (message) => this.login.show(message),
    });
    this.login = new LoginScreen(root, (user, password) => this.session.login(user, password));
    this.main = element("div", "q7a-main", root);
    this.main.hidden = true;
    this.layer = element("div", "q7a-layer", root);
    const head = element("header", "q7a-head", this.main);
    element("span", "q7a-head__title", head).textContent = "Quillon Admin";
    this.tabs = element("div", "q7a-tabs", head);
    this.tabs.setAttribute("role", "tablist");
    this.tabs.addEventListener("keydown", (event) => this.onTabKey(event));
    const tools = element("div", "q7a-head__tools", head);
    button("Start", "q7a-head__start", () => this.socket.send("ServerStart"), tools).title = "Start the game server";
    button(
      "Stop",
      "q7a-head__stop",
      () =>
        confirmAction(this.layer, "Stop", "Stop the game server? Every table closes.", () =>
          this.socket.send("ServerStop"),
        ),
      tools,
    ).title = "Stop the game server";
    button(
      "Lobby message",
      "",
      () =>
        askText(
          this.layer,
          "Lobby message",
          "Message to the lobby chat",
          (text) => this.socket.send("LobbyMessage", { Message: text }),
          { multiline: true },
        ),
      tools,
    );
    this.user = element("span", "q7a-head__user", tools);
    button("Log out", "q7a-head__logout", () => this.session.logout(), tools);
    const viewsRoot = element("main", "q7a-views", this.main);
    this.status = new StatusBar(this.main);
    const ctx: TConsoleContext = {
      socket: this.socket,
      layer: this.layer,
      message: (lines, title) => showMessage(this.layer, lines, title),
      awaitVerdict: (form) => (this.verdict = form),
      openTable: (type, name) => {
        this.tableView.open(type, name);
        this.showView(this.tableView);
      },
    };
    this.views = [
      accountsView(ctx, viewsRoot),
      ringGamesView(ctx, viewsRoot),
      tournamentsView(ctx, viewsRoot),
      connectionsView(ctx, viewsRoot),
      adminConnectionsView(ctx, viewsRoot),
      blacklistView(ctx, viewsRoot),
      new EmailListsView(ctx, viewsRoot),
      new LogView("events", "Event Log", "EventLog", ctx, viewsRoot),
      new LogView("errors", "Error Log", "ErrorLog", ctx, viewsRoot),
      new SystemView(ctx, viewsRoot),
      new RightsView(ctx, viewsRoot),
      new ServerView(ctx, viewsRoot),
      new LanguageView(ctx, viewsRoot),
      new HouseView(ctx, viewsRoot),
      new HistoryView(ctx, viewsRoot),
    ];
    this.views.forEach((view, i) => this.addTab(view, i));
    this.tableView = new TableView(ctx, viewsRoot, () => {
      this.tableView.closeTable();
      this.showView(this.views[this.tableView.type === "T" ? 2 : 1]);
    });
    this.socket.on("AdminMessage", (p) => this.onMessage(messageLines(p)));
    this.socket.on("StatusUpdate", (p) => this.status.update(p));
    this.socket.on("ServerInfo", (p) => (this.main.dataset.version = packetText(p, "Version")));
    document.addEventListener("keydown", (event) => {
      if (!event.altKey || this.main.hidden) return;
      // Alt+1 .. Alt+9, then Alt+0 for the tenth page.
      const index = event.key === "0" ? 9 : Number(event.key) - 1;
      if (index >= 0 && index < this.views.length) {
        event.preventDefault();
        this.showView(this.views[index]);
      }
    });
  }

  start(): void {
    if (this.session.resumeStored()) this.login.resuming();
    else this.showLogin("");
  }

  private addTab(view: View, index: number): void {
    const tab = button(view.title, "q7a-tab", () => this.showView(view), this.tabs);
    tab.setAttribute("role", "tab");
    tab.dataset.view = view.id;
    if (index < 10) tab.title = `${view.title} (Alt+${(index + 1) % 10})`;
    tab.setAttribute("aria-selected", "false");
    tab.tabIndex = -1;
  }

  private showView(view: View): void {
    if (this.current && this.current !== view) this.current.hide();
    if (this.current === this.tableView && view !== this.tableView) this.tableView.closeTable();
    this.current = view;
    // A table's players belong to the ring games or tournaments tab.
    const tabId = view === this.tableView ? (this.tableView.type === "T" ? "tournaments" : "ring") : view.id;
    for (const tab of Array.from(this.tabs.children) as HTMLElement[]) {
      const selected = tab.dataset.view === tabId;
      tab.setAttribute("aria-selected", String(selected));
      tab.tabIndex = selected ? 0 : -1;
    }
    view.show();
  }

  private onTabKey(event: KeyboardEvent): void {
    const tabs = Array.from(this.tabs.children) as HTMLElement[];
    const index = tabs.indexOf(document.activeElement as HTMLElement);
    if (index < 0) return;
    let next = -1;
    if (event.key === "ArrowRight") next = (index + 1) % tabs.length;
    else if (event.key === "ArrowLeft") next = (index - 1 + tabs.length) % tabs.length;
    if (next < 0) return;
    event.preventDefault();
    tabs[next].focus();
    tabs[next].click();
  }

  private onMessage(lines: string[]): void {
    if (this.session.state !== "loggedIn") return;
    if (this.verdict?.isWaiting) {
      this.verdict.refused(lines.join("\n"));
      return;
    }
    showMessage(this.layer, lines);
  }

  private onState(state: TSessionState): void {
    if (state === "reconnecting") this.status.setLink("Reconnecting\u2026");
  }

  private onLoggedIn(user: string, resumed: boolean): void {
    this.login.hide();
    this.main.hidden = false;
    this.user.textContent = user;
    this.status.setLink("Connected", true);
    this.socket.send("ServerInfo");
    this.socket.send("StatusUpdate");
    if (resumed && this.current) {
      // The server's queue was cleared: every page loads its list anew.
      for (const view of this.views) view.loaded = false;
      this.current.loaded = true;
      this.current.load();
      return;
    }
    this.showView(this.current ?? this.views[0]);
  }

  private showLogin(message: string): void {
    this.layer.textContent = "";
    this.main.hidden = true;
    for (const view of this.views) view.loaded = false;
    this.current?.hide();
    this.current = null;
    this.login.show(message);
  }
}
