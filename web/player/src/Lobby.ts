// Ties the session to the screens: the connect screen until the session is
// open, then the lobby (its lists show to visitors as well) with the login,
// account and settings dialogs, server messages and news as dialogs, the
// open tables, and the offline state while a dropped socket is taken back.
// A reload shows the lobby at once and resumes the same session.

import { AccountClient } from "./account/AccountClient";
import { PlayerNotes } from "./account/PlayerNotes";
import { LobbyLists } from "./lobby/LobbyLists";
import { TRingGame } from "./lobby/RingGameList";
import { TTourney } from "./lobby/TourneyList";
import { registerFor } from "./lobby/TourneyRegister";
import { TPageParams } from "./Params";
import { ask } from "./net/Ask";
import { packetText, packetTexts } from "./net/Packet";
import { Session, TSessionState } from "./net/Session";
import { AccountDialog, TCreated } from "./screens/AccountDialog";
import { openBalance } from "./screens/BalanceDialog";
import { ConnectScreen } from "./screens/Connect";
import { openDisplaySettings } from "./screens/DisplayDialog";
import { openNotes } from "./screens/NotesDialog";
import { HomeScreen } from "./screens/Home";
import { LoginDialog, TLoginPrefill } from "./screens/LoginDialog";
import { openTransfer } from "./screens/TransferDialog";
import { TableManager } from "./table/TableManager";
import { Dialog, DialogLayer } from "./ui/Dialog";
import { element } from "./ui/Dom";
import { TMenuItem } from "./ui/Menu";
import { confirmWith, notify } from "./ui/Notices";
import { TDisplaySettings } from "./ui/Settings";
import { Stage } from "./ui/Stage";

export class Lobby {
  private readonly account: AccountClient;
  private readonly notes: PlayerNotes;
  private home: HomeScreen | null = null;
  private lists: LobbyLists | null = null;
  private tables: TableManager | null = null;
  private loginDialog: LoginDialog | null = null;
  private autoLoginDone = false;

  constructor(
    private readonly stage: Stage,
    private readonly dialogs: DialogLayer,
    private readonly connect: ConnectScreen,
    private readonly session: Session,
    private readonly params: TPageParams,
    private settings: TDisplaySettings,
    private readonly toggleFullscreen: () => void,
  ) {
    this.account = new AccountClient(session, () => params.connectError);
    this.notes = new PlayerNotes(session);
    const texts = session.texts;
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    const on = session.connection;
    on.on("Message", (p) => {
      if (packetText(p, "Disconnect") === "Yes") return;
      const title = packetText(p, "Title") || t("DialogMessage", "Message");
      void this.dialogs.message(title, packetText(p, "Text"), t("DialogOK", "OK"));
    });
    on.on(
      "News",
      (p) => void this.dialogs.message(t("NewsTitle", "Site News"), packetText(p, "Text"), t("DialogOK", "OK")),
    );
    on.on("FAQ", (p) => void this.dialogs.message(t("FAQTitle", "FAQ"), packetText(p, "Text"), t("DialogOK", "OK")));
    on.on("TableInfo", (p) => {
      if (packetText(p, "Target") !== "Lobby") return;
      const [table, lines, desc] = [packetText(p, "Table"), packetTexts(p, "Line"), packetText(p, "Desc")];
      if (packetText(p, "Type") === "T" && this.lists?.showTourneyInfo(table, lines, desc)) return;
      this.showInfo(table, lines, desc);
    });
    on.on(
      "BadPassword",
      (p) => void this.askPassword(packetText(p, "Table"), packetText(p, "Type"), packetText(p, "Local")),
    );
  }

  onState(state: TSessionState): void {
    switch (state.kind) {
      case "connecting":
      case "open":
        if (!this.home) this.connect.showConnecting(this.params.connectMsg);
        break;
      case "restoring":
        this.build();
        this.account.restore(this.session.loginPacket);
        this.showPlayer();
        this.home?.setOnline(false);
        break;
      case "resuming":
        this.home?.setOnline(false);
        break;
      case "ready":
        if (state.resumed && this.home) this.resumed();
        else this.opened(state.notice);
        break;
      case "closed":
        this.closed(state.text);
        break;
    }
  }

  private build(): void {
    const texts = this.session.texts;
    if (texts.font) this.stage.setFont(texts.font);
    this.lists?.dispose();
    this.tables?.dispose();
    const home = new HomeScreen(texts, this.session, {
      login: () => this.openLogin(),
      logout: () => void this.logout(),
      createAccount: () => this.openAccount("create"),
      changeAccount: () => this.openAccount("change"),
      accountMenu: () => this.accountItems(),
      optionsMenu: () => this.optionItems(),
    });
    this.home = home;
    this.lists = new LobbyLists(
      texts,
      this.session,
      home,
      {
        observe: (game) => this.tables?.open(game.id, "R", ""),
        join: (game) => this.join(game),
        unjoin: (game) => this.session.request("Unregister", { Table: game.id, Type: "R", Password: "" }),
        info: (game) => this.session.request("TableInfo", { Table: game.id, Type: "R" }),
      },
      {
        register: (tourney) => this.registerTourney(tourney),
        unregister: (tourney) => void this.unregisterTourney(tourney),
        observe: (tourney, table) => this.tables?.open(`${tourney.id} - Table ${table}`, "T", ""),
      },
      () => this.account.info?.player ?? "",
      this.params.sitAndGoTab,
    );
    this.tables = new TableManager(
      this.session,
      home,
      this.dialogs,
      this.settings,
      () => this.account.info?.player ?? "",
      (table) => {
        const game = this.lists?.ring.get(table);
        return game ? { min: game.buyinMin, max: game.buyinMax, gameIndex: game.gameIndex } : null;
      },
    );
    this.stage.show(home.element);
  }

  private opened(notice: string): void {
    const texts = this.session.texts;
    this.connect.showReady(this.session.setting("Site"));
    this.dialogs.closeAll();
    this.account.reset();
    this.build();
    this.showPlayer();
    this.autoLogin();
    // Why the last session ended, read over the lobby.
    if (notice) void notify(this.dialogs, texts, notice);
  }

  private resumed(): void {
    this.home?.setOnline(true);
    this.showPlayer();
    this.tables?.reopenAll();
  }

  private closed(text: string): void {
    this.dialogs.closeAll();
    this.account.reset();
    this.lists?.dispose();
    this.tables?.dispose();
    this.lists = null;
    this.tables = null;
    this.home = null;
    this.stage.show(this.connect.element);
    this.connect.showError(text);
  }

  // The page may name the player (and a key from the operator's site, or a
  // password) to log in without the dialog; only on the first session.
  private autoLogin(): void {
    if (this.autoLoginDone || !this.params.loginName) return;
    this.autoLoginDone = true;
    const name = this.params.loginName;
    if (this.params.sessionKey) {
      void this.account.loginWithKey(name, this.params.sessionKey).then((error) => this.afterAutoLogin(name, error));
    } else if (this.params.loginPassword) {
      void this.account.login(name, this.params.loginPassword, "").then((error) => this.afterAutoLogin(name, error));
    }
  }

  private afterAutoLogin(name: string, error: string): void {
    if (!error) return this.showPlayer();
    this.openLogin({ player: name });
    this.loginDialog?.showError(error);
  }

  private openLogin(prefill: TLoginPrefill = {}): void {
    if (this.loginDialog?.dialog.isOpen) return;
    const dialog = new LoginDialog(
      this.session.texts,
      this.session,
      this.account,
      { createAccount: () => this.openAccount("create") },
      prefill,
    );
    dialog.dialog.onClosed(() => {
      if (this.loginDialog === dialog) this.loginDialog = null;
      this.showPlayer();
    });
    this.loginDialog = dialog;
    this.dialogs.show(dialog.dialog);
  }

  private openAccount(mode: "create" | "change"): void {
    const dialog = new AccountDialog(this.session.texts, this.session, this.account, mode, (created) =>
      this.created(created),
    );
    dialog.dialog.onClosed(() => this.showPlayer());
    this.dialogs.show(dialog.dialog);
  }

  // A new account logs in at once, unless its e-mail address must first be
  // proven with the mailed code.
  private created(created: TCreated): void {
    const texts = this.session.texts;
    if (this.session.enabled("ValidateEmails")) {
      const note = `${texts.get("ValCodeMsg1", "")}<br>${texts.get("ValCodeMsg2", "")}`;
      this.openLogin({ player: created.player, password: created.password, codeNote: note });
      return;
    }
    void this.account.login(created.player, created.password, "").then((error) => {
      if (!error) return this.showPlayer();
      this.openLogin({ player: created.player });
      this.loginDialog?.showError(error);
    });
  }

  private showPlayer(): void {
    const info = this.account.info;
    this.home?.setPlayer(info);
    this.lists?.setCanChat(info !== null);
    this.lists?.renderButtons();
  }

  private async logout(): Promise<void> {
    const texts = this.session.texts;
    const warning = await this.account.logoutCheck();
    if (warning === null) return;
    if (warning !== "Ok") {
      if (!(await confirmWith(this.dialogs, texts, warning))) return;
    }
    this.account.logout();
    // The server closes the session in a moment and a fresh one follows;
    // meanwhile nobody is shown as logged in.
    this.account.reset();
    this.session.loginPacket = null;
    this.showPlayer();
    this.home?.setOnline(false);
    this.home?.setBanner(this.params.connectMsg);
  }

  private join(game: TRingGame): void {
    const t = (key: string, fallback: string) => this.session.texts.get(key, fallback);
    if (!this.account.info) {
      void notify(
        this.dialogs,
        this.session.texts,
        t("MessageRingGameLogin", "You must be logged in to join a ring game"),
      );
      return;
    }
    this.session.request("Register", { Table: game.id, Type: "R", Password: "" });
  }

  private registerTourney(tourney: TTourney): void {
    if (!this.account.info) {
      const text = this.session.texts.get(
        "MessageTournamentLogin",
        "You must be logged in to register for a tournament",
      );
      void notify(this.dialogs, this.session.texts, text);
      return;
    }
    void registerFor(this.session, this.dialogs, tourney.id);
  }

  private async unregisterTourney(tourney: TTourney): Promise<void> {
    const t = (key: string, fallback: string) => this.session.texts.get(key, fallback);
    const title = t("LobbyButtonTrnyUnregister", "Unregister");
    if (!(await confirmWith(this.dialogs, this.session.texts, `${title}: ${tourney.id}?`, title))) return;
    this.session.request("Unregister", { Table: tourney.id, Type: "T", Password: "" });
  }

  // The server wants the table's password: ask, then repeat what was refused
  // (a seat when the refusal was local to a table, else the waiting list or
  // opening the table).
  private async askPassword(table: string, type: string, local: string): Promise<void> {
    const t = (key: string, fallback: string) => this.session.texts.get(key, fallback);
    const dialog = new Dialog(t("PasswordTitle", "Password Required"), "q7-password");
    const label = element("label", "q7-form__row", dialog.body);
    element("span", "q7-form__caption", label).textContent = t("PasswordPrompt", "Password for %1%:").replace(
      "%1%",
      table,
    );
    const input = element("input", "q7-input", label);
    input.type = "password";
    let password: string | null = null;
    dialog.setButtons([
      { text: t("DialogCancel", "Cancel"), isCancel: true },
      { text: t("DialogOK", "OK"), isDefault: true, onClick: () => void (password = input.value) },
    ]);
    await new Promise<void>((resolve) => {
      dialog.onClosed(resolve);
      this.dialogs.show(dialog);
    });
    if (password === null) return;
    if (local === "Yes") this.tables?.retrySeat(table, type, password);
    // A tournament's own name is a registration; a table of it is opened.
    else if (type === "T" && !/ - Table \d+$/.test(table))
      this.session.request("Register", { Table: table, Type: type, Password: password, IgnoreTicket: "No" });
    else if (this.tables?.isOpen(table, type) === false && (type === "T" || !this.lists?.details.selected))
      this.tables.open(table, type, password);
    else this.session.request("Register", { Table: table, Type: type, Password: password });
  }

  private showInfo(table: string, lines: string[], description: string): void {
    const t = (key: string, fallback: string) => this.session.texts.get(key, fallback);
    const dialog = new Dialog(`${t("InfoTitle", "Table Information")}: ${table}`, "q7-info");
    if (description) element("p", "q7-info__desc", dialog.body).textContent = description;
    element("pre", "q7-info__lines", dialog.body).textContent = lines.join("\n");
    dialog.setButtons([{ text: t("DialogOK", "OK"), isDefault: true, isCancel: true }]);
    this.dialogs.show(dialog);
  }

  private accountItems(): TMenuItem[] {
    const t = (key: string, fallback: string) => this.session.texts.get(key, fallback);
    const s = this.session;
    const items: TMenuItem[] = [];
    if (!this.account.info) {
      items.push({ text: t("LobbyMenuAccountLogin", "Login"), action: "login", run: () => this.openLogin() });
      if (s.enabled("NewAccounts")) {
        items.push({
          text: t("LobbyMenuAccountCreate", "Create Account"),
          action: "create",
          run: () => this.openAccount("create"),
        });
      }
      return items;
    }
    if (s.enabled("AccountChanges")) {
      items.push({
        text: t("LobbyMenuAccountChange", "Change Account"),
        action: "change",
        run: () => this.openAccount("change"),
      });
    }
    items.push({
      text: t("LobbyMenuAccountBalance", "Balance"),
      action: "balance",
      run: () => void openBalance(s, this.dialogs),
    });
    const two = s.enabled("Secondary");
    if (s.enabled("ChipTransfers")) {
      const text = two
        ? t("LobbyMenuAccountTransfer1", "Transfer Primary Chips")
        : t("LobbyMenuAccountTransfer", "Transfer Chips");
      items.push({ text, action: "transfer", run: () => openTransfer(s, this.dialogs, true) });
    }
    if (s.enabled("ChipTransfers2")) {
      items.push({
        text: t("LobbyMenuAccountTransfer2", "Transfer Secondary Chips"),
        action: "transfer2",
        run: () => openTransfer(s, this.dialogs, false),
      });
    }
    if (s.enabled("BalanceResets")) {
      const text = two
        ? t("LobbyMenuAccountRequest1", "Request Primary Chips")
        : t("LobbyMenuAccountRequest", "Request More Chips");
      items.push({ text, action: "reset", run: () => void this.requestChips(true) });
    }
    if (s.enabled("BalanceResets2")) {
      items.push({
        text: t("LobbyMenuAccountRequest2", "Request Secondary Chips"),
        action: "reset2",
        run: () => void this.requestChips(false),
      });
    }
    if (s.enabled("TicketsMenu"))
      items.push({ text: t("LobbyMenuAccountTickets", "Tickets"), action: "tickets", run: () => s.request("Tickets") });
    if (s.enabled("PermissionsMenu")) {
      items.push({
        text: t("LobbyMenuAccountPerm", "Permissions"),
        action: "permissions",
        run: () => s.request("Permissions"),
      });
    }
    return items;
  }

  private optionItems(): TMenuItem[] {
    const t = (key: string, fallback: string) => this.session.texts.get(key, fallback);
    const s = this.session;
    return [
      {
        text: t("LobbyMenuOptionsDisplay", "Display Settings"),
        action: "display",
        run: () =>
          openDisplaySettings(s.texts, this.dialogs, (next) => {
            this.settings = next;
            this.tables?.applySettings(next);
          }),
      },
      {
        text: t("LobbyMenuOptionsNotes", "Player Notes"),
        action: "notes",
        run: () => openNotes(s.texts, this.dialogs, this.notes),
        disabled: !this.account.info,
      },
      { text: t("LobbyMenuOptionsFullScreen", "Fullscreen"), action: "fullscreen", run: this.toggleFullscreen },
      {
        text: t("LobbyMenuHelpNews", "Site News"),
        action: "news",
        run: () => s.request("News"),
        disabled: !s.connection.isOpen,
      },
      {
        text: t("LobbyMenuHelpFAQ", "FAQ"),
        action: "faq",
        run: () => s.request("FAQ"),
        disabled: !s.connection.isOpen,
      },
    ];
  }

  private async requestChips(primary: boolean): Promise<void> {
    const t = (key: string, fallback: string) => this.session.texts.get(key, fallback);
    const title = t(primary ? "LobbyMenuAccountRequest1" : "LobbyMenuAccountRequest2", "Request More Chips");
    if (await confirmWith(this.dialogs, this.session.texts, `${title}?`, title))
      await ask(this.session, "BalanceReset", { Primary: primary ? "Yes" : "No" }, ["Message"]);
  }
}
