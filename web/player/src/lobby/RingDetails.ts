// The selected ring game beside the list: its name and stakes, the players
// seated with their chips (and net result where the site shows it), the
// waiting list, and the buttons to watch the table and to join or leave its
// waiting list.

import { LanguageTexts } from "../LanguageTexts";
import { packetArray, packetText, packetTexts, TPacket } from "../net/Packet";
import { button, element } from "../ui/Dom";
import { amountText } from "../util/Amount";
import { stakesText, TRingGame } from "./RingGameList";

export interface TRingDetailActions {
  observe(game: TRingGame): void;
  join(game: TRingGame): void;
  unjoin(game: TRingGame): void;
  info(game: TRingGame): void;
}

export class RingDetails {
  readonly element: HTMLElement;
  private readonly title: HTMLElement;
  private readonly players: HTMLElement;
  private readonly waiting: HTMLElement;
  private readonly buttons: HTMLElement;
  private game: TRingGame | null = null;
  private waitingNames: string[] = [];

  constructor(
    private readonly texts: LanguageTexts,
    private readonly actions: TRingDetailActions,
    private readonly player: () => string,
  ) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.element = element("section", "q7-details");
    this.element.setAttribute("aria-live", "polite");
    this.title = element("h2", "q7-details__title", this.element);
    element("h3", "q7-details__caption", this.element).textContent = t("LobbyCaptionPlayers", "Players");
    this.players = element("ul", "q7-details__list q7-details__players", this.element);
    element("h3", "q7-details__caption", this.element).textContent = t("LobbyColumnRingWaiting", "Waiting List");
    this.waiting = element("ol", "q7-details__list q7-details__waiting", this.element);
    this.buttons = element("div", "q7-details__buttons", this.element);
    this.show(null);
  }

  get selected(): TRingGame | null {
    return this.game;
  }

  show(game: TRingGame | null): void {
    const changed = game?.id !== this.game?.id;
    this.game = game;
    if (changed) {
      this.players.textContent = "";
      this.waiting.textContent = "";
      this.waitingNames = [];
    }
    this.title.textContent = game
      ? `${game.id} \u00b7 ${game.game} \u00b7 ${stakesText(game)}`
      : this.texts.get("LobbyCaptionSelect", "Select a game from the list");
    this.renderButtons();
  }

  /** "PlayerInfo" of the selected ring game. */
  onPlayers(packet: TPacket): void {
    if (!this.game || packetText(packet, "Table") !== this.game.id) return;
    const names = packetTexts(packet, "Player");
    const chips = packetArray(packet, "Chips");
    const net = packetArray(packet, "Net");
    this.players.textContent = "";
    names.forEach((name, i) => {
      const li = element("li", "", this.players);
      element("span", "q7-details__name", li).textContent = name;
      element("span", "q7-details__chips", li).textContent = amountText(chips[i]);
      if (net[i] !== "" && net[i] !== undefined) {
        const value = Number(net[i]);
        const cell = element("span", `q7-details__net ${value < 0 ? "q7-neg" : "q7-pos"}`, li);
        cell.textContent = (value > 0 ? "+" : "") + amountText(value);
      }
    });
  }

  /** "Waiting" of the selected ring game. */
  onWaiting(packet: TPacket): void {
    if (!this.game || packetText(packet, "Table") !== this.game.id) return;
    this.waitingNames = packetTexts(packet, "Wait");
    this.waiting.textContent = "";
    for (const name of this.waitingNames) element("li", "", this.waiting).textContent = name;
    this.renderButtons();
  }

  renderButtons(): void {
    const t = (key: string, fallback: string) => this.texts.get(key, fallback);
    this.buttons.textContent = "";
    const game = this.game;
    if (!game) return;
    button(
      t("LobbyButtonRingObserve", "Observe"),
      "q7-button--default",
      () => this.actions.observe(game),
      this.buttons,
    ).dataset.action = "observe";
    const me = this.player();
    const onList = me !== "" && this.waitingNames.some((n) => n.toLowerCase() === me.toLowerCase());
    const wait = onList
      ? button(t("LobbyButtonRingUnjoin", "Leave Waiting List"), "", () => this.actions.unjoin(game), this.buttons)
      : button(t("LobbyButtonRingJoin", "Join Waiting List"), "", () => this.actions.join(game), this.buttons);
    wait.dataset.action = onList ? "unjoin" : "join";
    button(
      t("LobbyButtonRingInfo", "Info"),
      "q7-button--quiet",
      () => this.actions.info(game),
      this.buttons,
    ).dataset.action = "info";
  }
}
