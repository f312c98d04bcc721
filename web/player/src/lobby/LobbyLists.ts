// The lobby's lists on the home screen: ring games, sit & go's and
// tournaments (one at a time behind a switch), each with its filters and
// the selected game's details, lobby chat and the logins. Each list listens
// for its own packets.

import { LanguageTexts } from "../LanguageTexts";
import { packetText } from "../net/Packet";
import { Session } from "../net/Session";
import { HomeScreen } from "../screens/Home";
import { button, element } from "../ui/Dom";
import { ChatPane } from "./ChatPane";
import { LoginsList } from "./LoginsList";
import { RingDetails, TRingDetailActions } from "./RingDetails";
import { RingGameList, TRingGame } from "./RingGameList";
import { TourneyDetails, TTourneyActions } from "./TourneyDetails";
import { TourneyList, TourneyStore, TTourney } from "./TourneyList";

export type TGameKindTab = "ring" | "sng" | "mtt";

export class LobbyLists {
  readonly ring: RingGameList;
  readonly details: RingDetails;
  readonly chat: ChatPane;
  readonly logins: LoginsList;
  readonly tourneys = new TourneyStore();
  readonly sng: TourneyList;
  readonly mtt: TourneyList;
  readonly sngDetails: TourneyDetails;
  readonly mttDetails: TourneyDetails;
  private readonly kindButtons = new Map<TGameKindTab, HTMLButtonElement>();
  private readonly games: HTMLElement;
  private readonly offs: Array<() => void> = [];

  constructor(
    texts: LanguageTexts,
    private readonly session: Session,
    home: HomeScreen,
    actions: TRingDetailActions,
    tourneyActions: TTourneyActions,
    player: () => string,
    sitAndGoTab: boolean,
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
    this.games = games;
    const kinds = element("div", "q7-kinds", games);
    kinds.setAttribute("role", "tablist");
    const kindCaptions: Array<[TGameKindTab, string]> = [
      ["ring", t("LobbyCaptionRingGames", "Ring Games")],
      ["sng", t("LobbyCaptionSitnGos", "Sit & Go's")],
      ["mtt", t("LobbyCaptionTournaments", "Tournaments")],
    ];
    for (const [kind, caption] of kindCaptions) {
      const tab = button(caption, "q7-button--quiet", () => this.showKind(kind), kinds);
      tab.setAttribute("role", "tab");
      tab.dataset.kind = kind;
      // Without a sit & go tab every tournament is on the tournament tab.
      tab.hidden = kind === "sng" && !sitAndGoTab;
      this.kindButtons.set(kind, tab);
    }
    games.append(this.ring.element, this.details.element);
    const onView = (tourney: TTourney, view: string) => {
      if (view === "info") this.session.request("TableInfo", { Table: tourney.id, Type: "T" });
      if (view === "tables") this.session.request("TableSelect", { Table: tourney.id });
    };
    this.sngDetails = new TourneyDetails(texts, true, tourneyActions, player, onView);
    this.mttDetails = new TourneyDetails(texts, false, tourneyActions, player, onView);
    this.sng = new TourneyList(
      texts,
      this.tourneys,
      true,
      (tourney) => this.selectTourney(tourney, this.sngDetails),
      (tourney) => tourneyActions.observe(tourney, 1),
    );
    this.mtt = new TourneyList(
      texts,
      this.tourneys,
      false,
      (tourney) => this.selectTourney(tourney, this.mttDetails),
      (tourney) => tourneyActions.observe(tourney, 1),
    );
    for (const list of [this.sng, this.mtt]) list.filters.showCurrency(session.enabled("Secondary"));
    games.append(this.sng.element, this.sngDetails.element, this.mtt.element, this.mttDetails.element);
    this.showKind("ring");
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
      on.on("PlayerInfo", (p) => {
        if (packetText(p, "Type") === "R") return this.details.onPlayers(p);
        this.sngDetails.onPlayers(p);
        this.mttDetails.onPlayers(p);
      }),
      on.on("Waiting", (p) => {
        if (packetText(p, "Type") === "R") return this.details.onWaiting(p);
        this.sngDetails.onWaiting(p);
        this.mttDetails.onWaiting(p);
      }),
      on.on("TournamentLobby", (p) => {
        this.tourneys.apply(p);
        for (const [list, details] of [
          [this.sng, this.sngDetails],
          [this.mtt, this.mttDetails],
        ] as const) {
          const selected = details.selected;
          if (selected) details.show(list.get(selected.id) ?? null);
        }
      }),
      on.on("TableSelect", (p) => {
        this.sngDetails.onTables(p);
        this.mttDetails.onTables(p);
      }),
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

  /** The lobby shows ring games, sit & go's or tournaments. */
  showKind(kind: TGameKindTab): void {
    this.games.dataset.kind = kind;
    for (const [name, tab] of this.kindButtons) tab.setAttribute("aria-selected", String(name === kind));
  }

  /** A tournament's "TableInfo" for the lobby: shown in its details when they asked for it. */
  showTourneyInfo(table: string, lines: string[], description: string): boolean {
    const details = this.games.dataset.kind === "sng" ? this.sngDetails : this.mttDetails;
    return details.onInfo(table, lines, description);
  }

  /** The buttons follow the login. */
  renderButtons(): void {
    this.details.renderButtons();
    this.sngDetails.renderButtons();
    this.mttDetails.renderButtons();
  }

  private selectTourney(tourney: TTourney, details: TourneyDetails): void {
    details.show(tourney);
    this.session.request("GameSelected", { Table: tourney.id, Type: "T", SnG: tourney.sng ? "Yes" : "No" });
    this.session.request("TableInfo", { Table: tourney.id, Type: "T" });
  }

  private select(game: TRingGame): void {
    this.details.show(game);
    this.session.request("GameSelected", { Table: game.id, Type: "R", SnG: "No" });
  }
}
