// Ties the session to the screens: the connect screen until the session is
// open, then the lobby frame with the login and account dialogs; server
// messages and news as dialogs; a resumption banner while a dropped socket is
// taken over; a fresh login view when the server opened a new session.

import { AccountClient } from "./account/AccountClient";
import { TPageParams } from "./Params";
import { packetText } from "./net/Packet";
import { Session, TSessionState } from "./net/Session";
import { AccountDialog, TCreated } from "./screens/AccountDialog";
import { ConnectScreen } from "./screens/Connect";
import { HomeScreen } from "./screens/Home";
import { LoginDialog, TLoginPrefill } from "./screens/LoginDialog";
import { DialogLayer } from "./ui/Dialog";
import { Stage } from "./ui/Stage";

export class Lobby {
  private readonly account: AccountClient;
  private home: HomeScreen | null = null;
  private loginDialog: LoginDialog | null = null;
  private autoLoginDone = false;

  constructor(
    private readonly stage: Stage,
    private readonly dialogs: DialogLayer,
    private readonly connect: ConnectScreen,
    private readonly session: Session,
    private readonly params: TPageParams,
  ) {
    this.account = new AccountClient(session, () => params.connectError);
    const texts = session.texts;
    session.connection.on("Message", (p) => {
      if (packetText(p, "Disconnect") === "Yes") return;
      const title = packetText(p, "Title") || texts.get("DialogMessage", "Message");
      void this.dialogs.message(title, packetText(p, "Text"), texts.get("DialogOK", "OK"));
    });
    session.connection.on("News", (p) => {
      void this.dialogs.message(
        texts.get("LobbyMenuHelpNews", "Site News"),
        packetText(p, "Text"),
        texts.get("DialogOK", "OK"),
      );
    });
  }

  onState(state: TSessionState): void {
    switch (state.kind) {
      case "connecting":
      case "open":
        if (!this.home) this.connect.showConnecting(this.params.connectMsg);
        break;
      case "resuming":
        this.home?.setBanner(this.params.connectMsg);
        break;
      case "ready":
        if (state.resumed) this.home?.setBanner("");
        else this.opened(state.site, state.notice);
        break;
      case "closed":
        this.closed(state.text);
        break;
    }
  }

  private opened(site: string, notice: string): void {
    const texts = this.session.texts;
    if (texts.font) this.stage.setFont(texts.font);
    this.connect.showReady(site);
    this.dialogs.closeAll();
    this.account.reset();
    this.home = new HomeScreen(texts, this.session, {
      login: () => this.openLogin(),
      logout: () => void this.logout(),
      createAccount: () => this.openAccount("create"),
      changeAccount: () => this.openAccount("change"),
    });
    this.stage.show(this.home.element);
    if (!this.autoLogin()) this.openLogin();
    // Why the last session ended, read over the login dialog.
    if (notice) void this.dialogs.message(texts.get("DialogMessage", "Message"), notice, texts.get("DialogOK", "OK"));
  }

  private closed(text: string): void {
    this.dialogs.closeAll();
    this.account.reset();
    this.home = null;
    this.stage.show(this.connect.element);
    this.connect.showError(text);
  }

  // The page may name the player (and a key from the operator's site, or a
  // password) to log in without the dialog; only on the first session.
  private autoLogin(): boolean {
    if (this.autoLoginDone || !this.params.loginName) return false;
    this.autoLoginDone = true;
    const name = this.params.loginName;
    if (this.params.sessionKey) {
      void this.account.loginWithKey(name, this.params.sessionKey).then((error) => this.afterAutoLogin(name, error));
      return true;
    }
    if (!this.params.loginPassword) return false;
    void this.account.login(name, this.params.loginPassword, "").then((error) => this.afterAutoLogin(name, error));
    return true;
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
      {
        createAccount: () => this.openAccount("create"),
      },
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
    this.home?.setPlayer(this.account.info);
  }

  private async logout(): Promise<void> {
    const texts = this.session.texts;
    const warning = await this.account.logoutCheck();
    if (warning === null) return;
    if (warning !== "Ok") {
      const ok = await this.dialogs.confirm(
        texts.get("DialogConfirm", "Confirm"),
        warning,
        texts.get("DialogOK", "OK"),
        texts.get("DialogCancel", "Cancel"),
      );
      if (!ok) return;
    }
    this.account.logout();
    // The server closes the session in a moment and a fresh one follows;
    // meanwhile nobody is shown as logged in.
    this.account.reset();
    this.showPlayer();
    this.home?.setBanner(this.params.connectMsg);
  }
}
