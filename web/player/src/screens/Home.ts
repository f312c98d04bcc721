// The lobby's frame once the session is open: the site's name and the lobby
// caption in a bar across the top with the account buttons, and the player's
// card (avatar, name, location) in the middle. The game lists take the middle
// once the lobby has them. While a dropped socket is being resumed a banner
// says so; the screen itself stays.

import { TLoginInfo } from "../account/AccountClient";
import { LanguageTexts } from "../LanguageTexts";
import { Session } from "../net/Session";
import { avatarElement } from "../ui/Avatar";
import { button, element } from "../ui/Dom";
import { setRichText } from "../util/RichText";

export interface THomeActions {
  login(): void;
  logout(): void;
  createAccount(): void;
  changeAccount(): void;
}

export class HomeScreen {
  readonly element: HTMLElement;
  private readonly caption: HTMLElement;
  private readonly site: HTMLElement;
  private readonly buttons: HTMLElement;
  private readonly card: HTMLElement;
  private readonly banner: HTMLElement;
  private info: TLoginInfo | null = null;

  constructor(
    private readonly texts: LanguageTexts,
    private readonly session: Session,
    private readonly actions: THomeActions,
  ) {
    const root = element("div", "q7-home");
    const bar = element("header", "q7-home__bar", root);
    const logo = element("img", "q7-home__logo", bar);
    logo.src = "Image?Name=Logo";
    logo.alt = "";
    logo.addEventListener("error", () => logo.remove());
    const titles = element("div", "q7-home__titles", bar);
    this.site = element("div", "q7-home__site", titles);
    this.caption = element("div", "q7-home__caption", titles);
    this.buttons = element("nav", "q7-home__buttons", bar);
    this.card = element("main", "q7-home__card", root);
    this.banner = element("div", "q7-home__banner", root);
    this.banner.setAttribute("role", "status");
    this.banner.hidden = true;
    this.element = root;
    this.setPlayer(null);
  }

  /** Shows the logged-in player, or the anonymous view for null. */
  setPlayer(info: TLoginInfo | null): void {
    this.info = info;
    const t = (key: string, fallback: string) => this.texts.get(key, fallback);
    this.site.textContent = this.session.setting("Site");
    this.caption.textContent = info
      ? t("LobbyCaptionTitleLogged", "Lobby - %1% logged in").replace("%1%", info.player)
      : t("LobbyCaptionTitle", "Lobby");
    this.element.dataset.player = info?.player ?? "";
    this.renderButtons();
    this.renderCard();
  }

  /** The resumption banner; an empty text hides it. */
  setBanner(text: string): void {
    setRichText(this.banner, text);
    this.banner.hidden = text === "";
  }

  private renderButtons(): void {
    const t = (key: string, fallback: string) => this.texts.get(key, fallback);
    this.buttons.textContent = "";
    const add = (text: string, action: string, run: () => void, extra = "") => {
      button(text, extra, run, this.buttons).dataset.action = action;
    };
    if (this.info) {
      if (this.session.enabled("AccountChanges")) {
        add(
          t("LobbyMenuAccountChange", "Change Account"),
          "change",
          () => this.actions.changeAccount(),
          "q7-button--quiet",
        );
      }
      add(t("LobbyButtonLogout", "Logout"), "logout", () => this.actions.logout());
    } else {
      if (this.session.enabled("NewAccounts")) {
        add(
          t("LobbyMenuAccountCreate", "Create Account"),
          "create",
          () => this.actions.createAccount(),
          "q7-button--quiet",
        );
      }
      add(t("LobbyButtonLogin", "Login"), "login", () => this.actions.login(), "q7-button--default");
    }
  }

  private renderCard(): void {
    this.card.textContent = "";
    const count = Number(this.session.setting("Avatars")) || 1;
    const panel = element("div", "q7-home__panel", this.card);
    if (!this.info) {
      const suits = element("div", "q7-home__suits", panel);
      suits.setAttribute("aria-hidden", "true");
      suits.textContent = "\u2660 \u2665 \u2666 \u2663";
      element("div", "q7-home__welcome", panel).textContent = this.session.setting("Site");
      return;
    }
    const avatar = avatarElement(this.info.avatar, count, this.info.player);
    avatar.classList.add("q7-home__avatar");
    panel.appendChild(avatar);
    element("div", "q7-home__player", panel).textContent = this.info.player;
    const details = [this.info.realName, this.info.location].filter((s) => s.trim() !== "");
    if (details.length) element("div", "q7-home__details", panel).textContent = details.join(" \u00b7 ");
  }
}
