// The lobby: a bar across the top (site, caption, the account and options
// menus, login or logout), a strip of tabs (the lobby and every open table),
// and under it either the lobby's lists or one table. The lists show to
// visitors too; login is one button away. On a phone the lobby's panes
// (games, chat, logins) take turns behind a segmented switch. While the
// socket is down a banner says so and what needs the server is disabled.

import { TLoginInfo } from "../account/AccountClient";
import { LanguageTexts } from "../LanguageTexts";
import { Session } from "../net/Session";
import { avatarElement } from "../ui/Avatar";
import { button, element } from "../ui/Dom";
import { Menu, TMenuItem } from "../ui/Menu";
import { setRichText } from "../util/RichText";

export interface THomeActions {
  login(): void;
  logout(): void;
  createAccount(): void;
  changeAccount(): void;
  accountMenu(): TMenuItem[];
  optionsMenu(): TMenuItem[];
}

export type TLobbyPane = "games" | "chat" | "logins";

export class HomeScreen {
  readonly element: HTMLElement;
  /** Tabs of the lobby and the open tables. */
  readonly tabs: HTMLElement;
  /** Where open tables put their views. */
  readonly tableLayer: HTMLElement;
  readonly lobby: HTMLElement;
  private readonly caption: HTMLElement;
  private readonly site: HTMLElement;
  private readonly buttons: HTMLElement;
  private readonly who: HTMLElement;
  private readonly banner: HTMLElement;
  private readonly panes = new Map<TLobbyPane, HTMLElement>();
  private readonly paneButtons = new Map<TLobbyPane, HTMLButtonElement>();
  private readonly accountMenu: Menu;
  private readonly optionsMenu: Menu;
  private info: TLoginInfo | null = null;
  private online = true;

  constructor(
    private readonly texts: LanguageTexts,
    private readonly session: Session,
    private readonly actions: THomeActions,
  ) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    const root = element("div", "q7-home");
    const bar = element("header", "q7-home__bar", root);
    const logo = element("img", "q7-home__logo", bar);
    logo.src = "Image?Name=Logo";
    logo.alt = "";
    logo.addEventListener("error", () => logo.remove());
    const titles = element("div", "q7-home__titles", bar);
    this.site = element("div", "q7-home__site", titles);
    this.caption = element("div", "q7-home__caption", titles);
    this.who = element("div", "q7-home__who", bar);
    const menus = element("nav", "q7-home__menus", bar);
    this.accountMenu = new Menu(t("LobbyMenuAccount", "Account"), () => actions.accountMenu());
    this.optionsMenu = new Menu(t("LobbyMenuOptions", "Options"), () => actions.optionsMenu());
    menus.append(this.accountMenu.element, this.optionsMenu.element);
    this.buttons = element("div", "q7-home__buttons", menus);

    this.tabs = element("nav", "q7-tabs", root);
    this.tabs.setAttribute("role", "tablist");
    const body = element("div", "q7-home__body", root);
    this.lobby = element("div", "q7-lobby", body);
    const switcher = element("div", "q7-lobby__switch", this.lobby);
    switcher.setAttribute("role", "tablist");
    const paneCaptions: Array<[TLobbyPane, string]> = [
      ["games", t("LobbyCaptionTitle", "Lobby")],
      ["chat", t("LobbyCaptionChat", "Chat")],
      ["logins", t("LobbyCaptionLogins", "Logins")],
    ];
    for (const [pane, text] of paneCaptions) {
      const area = element("div", `q7-lobby__pane q7-lobby__pane--${pane}`, this.lobby);
      this.panes.set(pane, area);
      const tab = button(text, "q7-button--quiet", () => this.showPane(pane), switcher);
      tab.setAttribute("role", "tab");
      this.paneButtons.set(pane, tab);
    }
    this.showPane("games");
    this.tableLayer = element("div", "q7-home__tables", body);
    this.banner = element("div", "q7-home__banner", root);
    this.banner.setAttribute("role", "status");
    this.banner.hidden = true;
    this.element = root;
    this.setPlayer(null);
  }

  pane(name: TLobbyPane): HTMLElement {
    return this.panes.get(name) as HTMLElement;
  }

  /** On a phone one pane shows at a time. */
  showPane(name: TLobbyPane): void {
    for (const [pane, area] of this.panes) area.classList.toggle("q7-lobby__pane--shown", pane === name);
    for (const [pane, tab] of this.paneButtons) tab.setAttribute("aria-selected", String(pane === name));
  }

  /** Shows the logged-in player, or the visitor's view for null. */
  setPlayer(info: TLoginInfo | null): void {
    this.info = info;
    const t = (key: string, fallback: string) => this.texts.get(key, fallback);
    this.site.textContent = this.session.setting("Site");
    this.caption.textContent = info
      ? t("LobbyCaptionTitleLogged", "Lobby - %1% logged in").replace("%1%", info.player)
      : t("LobbyCaptionTitle", "Lobby");
    this.element.dataset.player = info?.player ?? "";
    this.who.textContent = "";
    if (info) {
      const count = Number(this.session.setting("Avatars")) || 1;
      const avatar = avatarElement(info.avatar, count, info.player);
      avatar.classList.add("q7-home__avatar");
      this.who.appendChild(avatar);
      const names = element("span", "q7-home__names", this.who);
      element("span", "q7-home__player", names).textContent = info.player;
      const details = [info.realName, info.location].filter((d) => d.trim() !== "");
      if (details.length) element("span", "q7-home__details", names).textContent = details.join(" \u00b7 ");
    }
    this.renderButtons();
  }

  /** The socket is down (false) or back (true). */
  setOnline(online: boolean): void {
    this.online = online;
    this.element.classList.toggle("q7-home--offline", !online);
    this.setBanner(online ? "" : "Connection lost, reconnecting \u2026");
    this.renderButtons();
  }

  /** A notice at the bottom; an empty text hides it. */
  setBanner(text: string): void {
    setRichText(this.banner, text);
    this.banner.hidden = text === "";
  }

  private renderButtons(): void {
    const t = (key: string, fallback: string) => this.texts.get(key, fallback);
    this.buttons.textContent = "";
    this.accountMenu.setDisabled(!this.online);
    const add = (text: string, action: string, run: () => void, extra = "") => {
      const node = button(text, extra, run, this.buttons);
      node.dataset.action = action;
      node.disabled = !this.online;
    };
    if (this.info) {
      add(t("LobbyButtonLogout", "Logout"), "logout", () => this.actions.logout());
    } else {
      add(t("LobbyButtonLogin", "Login"), "login", () => this.actions.login(), "q7-button--default");
    }
  }
}
