// The lobby's lists on the home screen: ring games with their filters and
// the selected game's players and waiting list, lobby chat and the logins.
// Each list listens for its own packets.

import { LanguageTexts } from "../LanguageTexts";
import { packetText } from "../net/Packet";
import { Session } from "../net/Session";
import { HomeScreen } from "../screens/Home";
import { ChatPane } from "./ChatPane";
import { LoginsList } from "./LoginsList";
import { RingDetails, TRingDetailActions } from "./RingDetails";
import { RingGameList, TRingGame } from "./RingGameList";

export class LobbyLists {
  readonly ring: RingGameList;
  readonly details: RingDetails;
  readonly chat: ChatPane;
  readonly logins: LoginsList;
  private readonly offs: Array<() => void> = [];

  constructor(
    texts: LanguageTexts,
    private readonly session: Session,
    home: HomeScreen,
    actions: TRingDetailActions,
    player: () => string,
  ) {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.details = new RingDetails(texts, actions, player);
    this.ring = new RingGameList(
      texts,
      (game) => this.select(game),
      (game) => actions.observe(game),
    );
    this.ring.filters.showCurrency(session.enabled("Secondary"));
    const games = home.pane("games");
    games.append(this.ring.element, this.details.element);
    this.chat = new ChatPane(t("LobbyCaptionChat", "Chat"), t("TableCaptionChatText", "Chat"), (text) =>
      session.request("LobbyChat", { Text: text }),
    );
    home.pane("chat").appendChild(this.chat.element);
    this.logins = new LoginsList(texts, () => session.request("Logins"));
    home.pane("logins").appendChild(this.logins.element);

    const on = session.connection;
    this.offs.push(
      on.on("RingGameLobby", (p) => {
        this.ring.apply(p);
        const selected = this.details.selected;
        if (selected) this.details.show(this.ring.get(selected.id) ?? null);
      }),
      on.on("PlayerInfo", (p) => packetText(p, "Type") === "R" && this.details.onPlayers(p)),
      on.on("Waiting", (p) => packetText(p, "Type") === "R" && this.details.onWaiting(p)),
      on.on("Logins", (p) => this.logins.apply(p)),
      on.on("LobbyChat", (p) =>
        this.chat.add(packetText(p, "Player"), packetText(p, "Text"), packetText(p, "Color"), packetText(p, "Title")),
      ),
    );
  }

  /** Chat needs a logged-in player and a live socket. */
  setCanChat(on: boolean): void {
    this.chat.setEnabled(on && this.session.enabled("LobbyChat"));
  }

  /** The home screen goes away with its session: stop listening. */
  dispose(): void {
    this.offs.forEach((off) => off());
  }

  private select(game: TRingGame): void {
    this.details.show(game);
    this.session.request("GameSelected", { Table: game.id, Type: "R", SnG: "No" });
  }
}
