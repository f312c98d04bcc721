// The first screen: the site's name and logo while the socket connects and the
// session opens, then the reason when the connection fails or ends. The
// "ready" state is where the lobby takes over once it exists.

import { element } from "../ui/Dom";
import { setRichText } from "../util/RichText";

export type TConnectState = "connecting" | "ready" | "error";

export interface TConnectTexts {
  connecting: string;
  rotate: string;
}

const kSuits: Array<[string, string]> = [
  ["\u2660", "spade"],
  ["\u2665", "heart"],
  ["\u2666", "diamond"],
  ["\u2663", "club"],
];

export class ConnectScreen {
  readonly element: HTMLElement;
  private readonly site: HTMLElement;
  private readonly status: HTMLElement;
  private readonly message: HTMLElement;
  private readonly retry: HTMLButtonElement;

  constructor(siteName: string, texts: TConnectTexts, onRetry: () => void) {
    const root = element("div", "q7-connect");
    root.setAttribute("data-state", "connecting");
    const panel = element("div", "q7-connect__panel", root);

    const logo = element("img", "q7-connect__logo", panel);
    logo.src = "Image?Name=Logo";
    logo.alt = "";
    logo.addEventListener("error", () => logo.remove());

    this.site = element("div", "q7-connect__site", panel);
    this.setSite(siteName);

    const rule = element("div", "q7-connect__rule", panel);
    rule.setAttribute("aria-hidden", "true");
    for (const [glyph, name] of kSuits) {
      element("span", `q7-suit q7-suit--${name}`, rule).textContent = glyph;
    }

    this.status = element("div", "q7-connect__status", panel);
    this.status.setAttribute("role", "status");
    this.status.setAttribute("aria-live", "polite");
    const spinner = element("img", "q7-connect__spinner", this.status);
    spinner.src = "Image?Name=Loader";
    spinner.alt = "";
    element("span", "q7-connect__alert", this.status).setAttribute("aria-hidden", "true");
    this.message = element("div", "q7-connect__message", this.status);
    setRichText(this.message, texts.connecting);

    this.retry = element("button", "q7-button q7-connect__retry", panel);
    this.retry.type = "button";
    this.retry.setAttribute("aria-label", "Reconnect");
    this.retry.innerHTML =
      '<svg viewBox="0 0 24 24" aria-hidden="true">' +
      '<path d="M19.5 12a7.5 7.5 0 1 1-2.2-5.3"/><path d="M19.8 3.8v4.6h-4.6"/></svg>';
    this.retry.addEventListener("click", onRetry);

    const rotate = element("div", "q7-connect__rotate", root);
    element("span", "q7-connect__rotate-icon", rotate).setAttribute("aria-hidden", "true");
    element("span", "", rotate).textContent = texts.rotate;

    this.element = root;
  }

  get state(): TConnectState {
    return this.element.getAttribute("data-state") as TConnectState;
  }

  setSite(name: string): void {
    this.site.textContent = name;
    this.site.hidden = name.trim() === "";
  }

  showConnecting(text: string): void {
    this.setState("connecting", text);
  }

  showReady(siteName: string): void {
    if (siteName) this.setSite(siteName);
    this.setState("ready", "");
  }

  showError(text: string): void {
    this.setState("error", text);
    this.retry.focus({ preventScroll: true });
  }

  private setState(state: TConnectState, text: string): void {
    this.element.setAttribute("data-state", state);
    setRichText(this.message, text);
  }
}
