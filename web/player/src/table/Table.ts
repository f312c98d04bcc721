// One open table: its view (bar, felt, side panel, action bar) and the
// packets addressed to it. The felt follows the "Table" state packets and,
// between them, the hand packets (deal, streets, bets, pots, awards), so
// cards and chips move as the server paces the hand.

import { LanguageTexts } from "../LanguageTexts";
import { gameKind, holeCardCount, isStudGame } from "../lobby/GameCatalog";
import { packetArray, packetText, packetTexts, TPacket } from "../net/Packet";
import { Session } from "../net/Session";
import { Dialog, DialogLayer } from "../ui/Dialog";
import { button, element } from "../ui/Dom";
import { confirmWith, notify } from "../ui/Notices";
import { Sounds } from "../ui/Sounds";
import { amountText } from "../util/Amount";
import { ActionBar } from "./ActionBar";
import { askBuyIn } from "./BuyInDialog";
import { unmaskCards } from "./CardMask";
import { Felt } from "./Felt";
import { handHelperText } from "./HandHelper";
import { TablePanel } from "./TablePanel";
import { TourneyExtras } from "./TourneyExtras";
import { emptyModel, readTable, TTableModel } from "./TableModel";

export interface TTableContext {
  session: Session;
  dialogs: DialogLayer;
  sounds: Sounds;
  deck: () => number;
  player: () => string;
  /** The table's buy-in limits and game as the lobby lists them. */
  lobbyGame: (table: string) => { min: number; max: number; gameIndex: number } | null;
  close: (table: Table) => void;
  /** Does the player want the hand helper? */
  handHelper: () => boolean;
  /** The sound switch was used at a table: keep the choice. */
  onMute: (muted: boolean) => void;
}

type THandler = (p: TPacket) => void;

export class Table {
  readonly element: HTMLElement;
  readonly felt: Felt;
  private readonly panel: TablePanel;
  private readonly actions: ActionBar;
  private readonly title: HTMLElement;
  private readonly hand: HTMLElement;
  private readonly checks: HTMLElement;
  private readonly seatButtons: HTMLElement;
  private readonly helper: HTMLElement;
  private model: TTableModel = emptyModel();
  private game = "holdem";
  private limit = "";
  private straddleAllowed = false;
  private password = "";
  private clockTimer: ReturnType<typeof setInterval> | undefined;
  private clock = { seat: 0, left: 0 };
  private myCards: number[] = [];
  // At a tournament table: the dealer's line of the player's finish (place
  // and prize), kept until his seat goes and he is not moved elsewhere.
  private finishLine = "";
  // Opening a table sends its state, banners and message, then the header of
  // the hand under way: that header must not clear the board, bets and
  // message just shown. "message" while the opening message was the last
  // packet, "done" once the opening is over.
  private opening: "state" | "message" | "done" = "state";
  private readonly handlers: Record<string, THandler>;
  /** The level, clock, rank, votes and offers of a tournament table. */
  private readonly tourney: TourneyExtras | null = null;

  constructor(
    readonly name: string,
    readonly type: string,
    private readonly ctx: TTableContext,
  ) {
    const texts = ctx.session.texts;
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    this.element = element("section", "q7-table");
    this.element.setAttribute("role", "tabpanel");
    this.element.setAttribute("aria-label", name);
    this.element.dataset.table = name;
    const bar = element("header", "q7-table__bar", this.element);
    const titles = element("div", "q7-table__titles", bar);
    this.title = element("div", "q7-table__title", titles);
    this.title.textContent = name;
    this.hand = element("div", "q7-table__hand", titles);
    this.checks = element("div", "q7-table__checks", bar);
    this.seatButtons = element("div", "q7-table__buttons", bar);
    const sound = button("", "q7-button--quiet q7-table__sound", () => this.toggleSound(sound), bar);
    sound.dataset.action = "sound";
    this.showSound(sound);
    const close = button("\u2715", "q7-button--quiet q7-table__close", () => ctx.close(this), bar);
    close.setAttribute("aria-label", t("TableMenuLeaveTable", "Leave Table"));
    close.dataset.action = "close";
    if (type === "T") {
      this.tourney = new TourneyExtras({
        texts,
        dialogs: ctx.dialogs,
        request: (response, fields) => this.request(response, fields),
        mySeat: () => this.mySeat(),
      });
      this.element.appendChild(this.tourney.element);
    }
    const main = element("div", "q7-table__main", this.element);
    const stage = element("div", "q7-table__stage", main);
    this.felt = new Felt(ctx.deck(), t("TableMessageClick", "Click an empty seat to join this table"), (seat) =>
      this.requestSeat(seat),
    );
    stage.appendChild(this.felt.element);
    this.panel = new TablePanel(texts, (text) => this.request("Chat", { Text: text }));
    main.appendChild(this.panel.element);
    this.helper = element("div", "q7-table__helper", this.element);
    this.helper.setAttribute("aria-live", "polite");
    this.actions = new ActionBar(texts, (command, amount) =>
      this.request("Button", { Button: command, Amount: amount }),
    );
    this.element.appendChild(this.actions.element);
    this.handlers = this.buildHandlers(texts);
    this.renderBar();
  }

  /** A packet addressed to this table. */
  handle(packet: TPacket): void {
    const command = packetText(packet, "Command");
    const openingHeader = this.opening === "message" && command === "TableHeader";
    if (this.opening === "message") this.opening = "done";
    if (openingHeader) {
      this.showHand(packet);
      return;
    }
    if (this.tourney?.handle(packet)) return;
    this.handlers[command]?.(packet);
    if (this.opening === "state" && command === "TableMessage") this.opening = "message";
  }

  private showHand(p: TPacket): void {
    const caption = this.ctx.session.texts.get("TableMenuHeaderHand", "Hand");
    this.hand.textContent = `${caption} #${packetText(p, "Hand")}`;
  }

  /** Keyboard play while this table is in front. */
  key(event: KeyboardEvent): boolean {
    return this.actions.key(event);
  }

  setDeck(deck: number): void {
    this.felt.setDeck(deck);
    this.felt.update(this.model, this.avatars(), this.mySeat(), this.canSit());
  }

  private toggleSound(node: HTMLButtonElement): void {
    this.ctx.sounds.muted = !this.ctx.sounds.muted;
    this.ctx.onMute(this.ctx.sounds.muted);
    this.showSound(node);
  }

  private showSound(node: HTMLButtonElement): void {
    const muted = this.ctx.sounds.muted;
    node.textContent = muted ? "\u266A\u20E0" : "\u266A";
    node.setAttribute("aria-pressed", String(muted));
    node.setAttribute("aria-label", this.ctx.session.texts.get("SoundTitle", "Sound Effects"));
  }

  dispose(): void {
    clearInterval(this.clockTimer);
    this.tourney?.dispose();
  }

  request(response: string, fields: Record<string, string | number> = {}): boolean {
    return this.ctx.session.request(response, { Table: this.name, Type: this.type, ...fields });
  }

  /** The seat request again, with the password the player typed. */
  retrySeat(password: string, seat: number): void {
    this.password = password;
    this.requestSeat(seat);
  }

  private lastSeatAsked = 0;

  get seatAsked(): number {
    return this.lastSeatAsked;
  }

  private requestSeat(seat: number): void {
    const t = (key: string, fallback: string) => this.ctx.session.texts.get(key, fallback);
    if (!this.ctx.player()) {
      void notify(
        this.ctx.dialogs,
        this.ctx.session.texts,
        t("MessageRingGameLogin", "You must be logged in to join a ring game"),
      );
      return;
    }
    this.lastSeatAsked = seat;
    this.request("RequestSeat", { Seat: seat, Password: this.password });
  }

  private avatars(): number {
    return Number(this.ctx.session.setting("Avatars")) || 64;
  }

  /** The player is out of the tournament: his place and prize, as a message. */
  showFinish(): void {
    if (!this.finishLine) return;
    const t = (key: string, fallback: string) => this.ctx.session.texts.get(key, fallback);
    const line = this.finishLine;
    this.finishLine = "";
    this.felt.message.textContent = line;
    void this.ctx.dialogs.message(t("DialogMessage", "Message"), line, t("DialogOK", "OK"));
  }

  mySeat(): number {
    const me = this.ctx.player().toLowerCase();
    if (!me) return 0;
    return this.model.seats.findIndex((s) => s.player.toLowerCase() === me) + 1;
  }

  private canSit(): boolean {
    return this.mySeat() === 0;
  }

  private applyModel(model: TTableModel): void {
    const mine = this.mySeat();
    this.model = model;
    const seat = this.mySeat();
    // The player's own cards come masked and only to him: keep them.
    if (seat > 0 && this.myCards.some((c) => c > 0)) {
      const cards = model.seats[seat - 1].cards;
      this.myCards.forEach((code, i) => {
        if (code > 0 && cards[i] === 53) cards[i] = code;
      });
    }
    this.felt.layout(model.seats.length, seat);
    this.felt.update(model, this.avatars(), seat, this.canSit());
    if (mine !== seat) this.renderBar();
  }

  private renderBar(): void {
    const t = (key: string, fallback: string) => this.ctx.session.texts.get(key, fallback);
    this.seatButtons.textContent = "";
    // A tournament seat has no chips to add or seat to leave: its own
    // buttons (rebuy, resign) are in the tournament strip.
    this.tourney?.renderButtons();
    if (this.mySeat() === 0 || this.tourney) return;
    button(
      t("TableButtonAddChips", "Add Chips"),
      "q7-button--quiet",
      () => void this.addChips(),
      this.seatButtons,
    ).dataset.action = "addchips";
    button(
      t("TableMenuLeaveSeat", "Leave Seat"),
      "q7-button--quiet",
      () => void this.leaveSeat(),
      this.seatButtons,
    ).dataset.action = "leave";
  }

  private check(name: string, caption: string, checked: boolean, onChange: (on: boolean) => void): void {
    let box = this.checks.querySelector<HTMLInputElement>(`input[data-check="${name}"]`);
    if (!box) {
      const label = element("label", "q7-check", this.checks);
      box = element("input", "", label);
      box.type = "checkbox";
      box.dataset.check = name;
      element("span", "", label).textContent = caption;
      const input = box;
      box.addEventListener("change", () => onChange(input.checked));
    }
    box.checked = checked;
    (box.parentElement as HTMLElement).hidden = false;
  }

  private hideCheck(name: string): void {
    const box = this.checks.querySelector<HTMLInputElement>(`input[data-check="${name}"]`);
    if (box) (box.parentElement as HTMLElement).hidden = true;
  }

  private async addChips(): Promise<void> {
    const limits = this.ctx.lobbyGame(this.name);
    const texts = this.ctx.session.texts;
    const stack = this.model.seats[this.mySeat() - 1]?.chips ?? 0;
    const max = limits ? Math.max(0, limits.max - stack) : 0;
    const answer = await askBuyIn(
      texts,
      this.ctx.dialogs,
      { table: this.name, min: 0.01, max: max || 1e12, initial: max, balance: 0, seconds: 0, rathole: false },
      true,
    );
    if (answer) this.request("AddChips", { Amount: answer.amount, AutoRebuy: answer.autoRebuy ? "Yes" : "No" });
  }

  private async leaveSeat(): Promise<void> {
    const t = (key: string, fallback: string) => this.ctx.session.texts.get(key, fallback);
    const leave = t("MessageConfirmLeave", "Are you sure you want to leave this table?");
    if (await confirmWith(this.ctx.dialogs, this.ctx.session.texts, leave)) this.request("LeaveSeat");
  }

  private holeCount(): number {
    return holeCardCount(this.game);
  }

  private startClock(seat: number, seconds: number, beep: boolean): void {
    clearInterval(this.clockTimer);
    this.felt.seats.forEach((view) => view.setClock(0));
    this.clock = { seat, left: seconds };
    const view = this.felt.seat(seat);
    if (!view || seconds <= 0) return;
    view.setClock(seconds);
    if (beep && seat === this.mySeat()) this.ctx.sounds.play("beep");
    this.clockTimer = setInterval(() => {
      this.clock.left--;
      view.setClock(Math.max(0, this.clock.left));
      if (this.clock.left <= 0) clearInterval(this.clockTimer);
    }, 1000);
  }

  private seatFields(p: TPacket): Array<[number, number]> {
    return Object.keys(p)
      .filter((k) => /^Seat\d+$/.test(k))
      .map((k) => [Number(k.slice(4)), Number(p[k]) || 0] as [number, number]);
  }

  private buildHandlers(texts: LanguageTexts): Record<string, THandler> {
    const t = (key: string, fallback: string) => texts.get(key, fallback);
    const n = (p: TPacket, name: string) => Number(packetText(p, name)) || 0;
    const felt = this.felt;
    return {
      OpenTable: (p) => {
        this.game = packetText(p, "Game") || "holdem";
        this.limit = packetText(p, "Limit");
        this.straddleAllowed = packetText(p, "Straddle") === "Yes";
        this.element.dataset.game = this.game;
        if (packetText(p, "Beep") === "Yes") this.ctx.sounds.play("beep");
      },
      Table: (p) => {
        const model = readTable(p);
        if (model.closed) this.felt.message.textContent = t("GameFinished", "Finished");
        this.applyModel(model);
        if (model.runItTwice && this.mySeat() > 0) {
          const mine = model.seats[this.mySeat() - 1];
          this.check("twice", t("TableCaptionRunTwice", "Run it twice"), mine?.twice ?? false, (on) =>
            this.request("RunItTwice", { Checked: on ? "Yes" : "No" }),
          );
        } else this.hideCheck("twice");
      },
      TableGame: (p) => {
        this.game = packetText(p, "Game") || this.game;
        this.limit = packetText(p, "Limit");
        this.straddleAllowed = packetText(p, "Straddle") === "Yes";
        this.element.dataset.game = this.game;
      },
      TableBanners: (p) => {
        felt.setBanners(packetText(p, "Left"), packetText(p, "Middle"), packetText(p, "Right"));
        // A banner with nothing in it leaves no dangling separator.
        this.title.textContent = [this.name, packetText(p, "Left"), packetText(p, "Right")]
          .filter((part) => part !== "")
          .join(" \u00b7 ");
      },
      TableMessage: (p) => (felt.message.textContent = packetText(p, "Text")),
      TableHeader: (p) => {
        this.showHand(p);
        this.myCards = [];
        this.finishLine = "";
        this.helper.textContent = "";
        felt.newHand();
        felt.message.textContent = "";
      },
      Dealer: (p) => felt.setDealer(n(p, "Dealer")),
      HotSeat: (p) => felt.setTurn(n(p, "Seat")),
      SpecialSeat: () => undefined,
      Deal: (p) => {
        const count = this.holeCount();
        const stud = isStudGame(this.game);
        const digits = packetText(p, "Seats");
        for (const digit of digits) {
          const seat = digit === "0" ? 10 : Number(digit);
          const view = felt.seat(seat);
          if (!view) continue;
          const cards = view.cardsShown().slice(0, 7);
          while (cards.length < 7) cards.push(0);
          const down = stud ? 2 : count;
          for (let i = 0; i < down; i++) if (cards[i] === 0) cards[i] = 53;
          view.setCards(cards, this.ctx.deck());
          if (seat === this.mySeat()) this.actions.dealtIn();
        }
        this.ctx.sounds.play("card");
      },
      ECards: (p) => void this.showOwnCards(p),
      Cards: (p) => {
        const view = felt.seat(n(p, "Seat"));
        if (!view) return;
        const cards = [1, 2, 3, 4, 5, 6, 7].map((i) => n(p, `Card${i}`));
        const before = view.cardsShown();
        if (cards[6] === 0 && before[6] > 0) cards[6] = before[6];
        view.setCards(cards, this.ctx.deck());
        if (cards.every((c) => c === 0)) view.setFolded(true, false);
      },
      FoldCards: (p) => {
        this.felt.seat(this.mySeat())?.setFolded(true, packetText(p, "Ghost") === "Yes");
        // No cards, no move to choose ahead (a player out of a tournament too).
        this.actions.nextMove(-1);
      },
      PreFlop: (p) => felt.setBoardCard(0, 0, n(p, "Board1")),
      Flop: (p) => {
        const board = n(p, "Stage") === 2 ? 1 : 0;
        [1, 2, 3].forEach((i) => felt.setBoardCard(board, i - 1, n(p, `Board${i}`)));
        this.ctx.sounds.play("card");
      },
      Turn: (p) => felt.setBoardCard(n(p, "Stage") === 2 ? 1 : 0, 3, n(p, "Board4")),
      River: (p) => felt.setBoardCard(n(p, "Stage") === 2 ? 1 : 0, 4, n(p, "Board5")),
      Street: (p) => {
        const street = n(p, "Street");
        packetArray(p, "Cards").forEach((code, i) => {
          const view = felt.seat(i + 1);
          const value = Number(code) || 0;
          if (!view || value <= 0 || street < 1 || street > 7) return;
          const cards = view.cardsShown().slice();
          while (cards.length < 7) cards.push(0);
          cards[street - 1] = value;
          view.setCards(cards, this.ctx.deck());
        });
        this.ctx.sounds.play("card");
      },
      Bet: (p) => felt.seat(n(p, "Seat"))?.setBet(n(p, "Bet")),
      ActionChips: (p) => {
        const view = felt.seat(n(p, "Seat"));
        if (!view) return;
        view.setStack(n(p, "Chips"));
        view.showAction(packetText(p, "Action1"), packetText(p, "Action2"), n(p, "Time"));
        const sound = packetText(p, "Sound");
        if (sound) this.ctx.sounds.play(sound);
      },
      BetCollection: (p) => {
        const pot = n(p, "Pot");
        let added = 0;
        for (const [seat, amount] of this.seatFields(p)) {
          const view = felt.seat(seat);
          if (!view) continue;
          felt.fly(view.bet, felt.potElement, amount);
          view.setBet(0);
          added += amount;
        }
        const pots = this.model.pots.slice();
        while (pots.length <= pot) pots.push(0);
        pots[pot] += added;
        this.model.pots = pots;
        setTimeout(() => felt.setPots(this.model.pots), 400);
        this.ctx.sounds.play("bet");
      },
      PotRake: (p) => {
        const pots = this.model.pots.slice();
        pots[n(p, "Pot")] = n(p, "Value");
        this.model.pots = pots;
        felt.setPots(pots);
      },
      PotAward: (p) => {
        for (const [seat, amount] of this.seatFields(p)) {
          const view = felt.seat(seat);
          if (!view) continue;
          felt.fly(felt.potElement, view.element, amount);
          view.showAction(`+${amountText(amount)}`, "", 2500);
        }
        const pots = this.model.pots.slice();
        if (packetText(p, "Board") !== "2") pots[n(p, "Pot")] = 0;
        this.model.pots = pots;
        setTimeout(() => felt.setPots(pots), 400);
        this.ctx.sounds.play("pot");
      },
      Total: (p) => felt.setTotal(n(p, "Total")),
      TimeLeft: (p) => this.startClock(n(p, "Seat"), n(p, "Time"), packetText(p, "Beep") === "Yes"),
      Buttons: (p) => {
        this.actions.offer(p, this.limit === "fixed");
        this.ctx.sounds.play("beep");
      },
      NextMove: (p) => this.actions.nextMove(Number(packetText(p, "Call"))),
      Clear: () => this.actions.clear(),
      SitOut: (p) => {
        if (packetText(p, "Show") !== "Yes") {
          this.hideCheck("sithand");
          this.hideCheck("sitblind");
          return;
        }
        const send = (box: string) => (on: boolean) => this.request("SitOut", { Box: box, Checked: on ? "Yes" : "No" });
        this.check("sithand", t("TableCaptionAwayHand", "Sit out next hand"), false, send("SitHand"));
        // A tournament table takes only the next-hand box: an absent player posts his blinds there.
        if (!this.tourney)
          this.check("sitblind", t("TableCaptionAwayBlind", "Sit out next big blind"), false, send("SitBlind"));
      },
      Straddle: (p) => {
        if (!this.straddleAllowed) return;
        this.check("straddle", t("TableCaptionStraddle", "Straddle"), packetText(p, "Check") === "Yes", (on) =>
          this.request("Straddle", { Checked: on ? "Yes" : "No" }),
        );
      },
      StraddleLive: (p) => this.element.classList.toggle("q7-table--straddle", packetText(p, "Live") === "Yes"),
      RunItTwice: (p) => {
        packetArray(p, "Seats").forEach((flag, i) =>
          felt.seat(i + 1)?.element.classList.toggle("q7-seat--twice", flag === "Yes"),
        );
      },
      SuspendChat: (p) => this.panel.chat.setEnabled(packetText(p, "Suspend") !== "Yes"),
      Chat: (p) => {
        // The dealer's blank separator lines say nothing in a chat pane.
        if (packetText(p, "Text").trim() === "") return;
        const speaker = packetText(p, "Player");
        const dealer = speaker === t("ReservedDealer", "Dealer") || speaker === t("ReservedSystem", "System");
        this.panel.chat.add(speaker, packetText(p, "Text"), packetText(p, "Color"), packetText(p, "Title"), dealer);
        // A finish (place and prize) comes as a system line with chips in it.
        const me = this.ctx.player();
        const text = packetText(p, "Text");
        if (this.tourney && dealer && packetText(p, "Chips") === "Yes" && me && !this.finishLine) {
          if (text.toLowerCase().startsWith(`${me.toLowerCase()} `)) this.finishLine = text;
        }
      },
      History: (p) => this.panel.addHistory(packetText(p, "Hand"), packetTexts(p, "Text")),
      TableInfo: (p) => {
        if (packetText(p, "Target") !== "Lobby") this.panel.setInfo(packetTexts(p, "Line"), packetText(p, "Desc"));
      },
      PlayerStats: (p) => this.panel.setStats(packetTexts(p, "Line")),
      Reserve: (p) =>
        felt
          .seat(n(p, "Seat"))
          ?.showAction(t("PlayerActionReserved", "Reserved"), t("PlayerActionReserved", "Reserved"), 0),
      Invite: (p) => void this.invited(p),
      MixedChoice: (p) => this.mixedChoice(p),
      Rules6Holdem: () => {
        const lines = [1, 2, 3, 4, 5].map((i) => t(`H6Rule${i}`, "")).filter(Boolean);
        void this.ctx.dialogs.message(t("H6Caption", "6+ Hold'em"), lines.join("<br>"), t("DialogOK", "OK"));
      },
      TableCapBanner: (p) => felt.setBanners(packetText(p, "Cap"), "", ""),
      HandHelper: (p) => void this.showHelper(p),
    };
  }

  private async showOwnCards(p: TPacket): Promise<void> {
    const seat = this.mySeat();
    const view = this.felt.seat(seat);
    if (!view || !this.ctx.session.seed) return;
    const codes = await unmaskCards(p, this.ctx.session.seed);
    const cards = view.cardsShown().slice();
    while (cards.length < 7) cards.push(0);
    if (isStudGame(this.game)) {
      // The hidden ones: the first two and the seventh street's.
      [0, 1].forEach((i) => codes[i] > 0 && (cards[i] = codes[i]));
      const seventh = codes.slice(2).find((c) => c > 0);
      if (seventh && cards[6] > 0) cards[6] = seventh;
    } else {
      codes.forEach((code, i) => code > 0 && (cards[i] = code));
    }
    this.myCards = cards.slice();
    view.setCards(cards, this.ctx.deck());
    view.element.classList.toggle("q7-seat--shown", packetText(p, "Show") === "Yes");
  }

  private async showHelper(p: TPacket): Promise<void> {
    if (!this.ctx.session.seed || !this.ctx.handHelper()) return;
    const index = this.ctx.lobbyGame(this.name)?.gameIndex ?? -1;
    const text = await handHelperText(
      p,
      this.ctx.session.seed,
      this.ctx.session.texts,
      gameKind(index).hiLo,
      this.game === "razz",
    );
    this.helper.textContent = text;
  }

  private async invited(p: TPacket): Promise<void> {
    const n = (name: string) => Number(packetText(p, name)) || 0;
    const answer = await askBuyIn(
      this.ctx.session.texts,
      this.ctx.dialogs,
      {
        table: this.name,
        min: n("MinBuyIn"),
        max: n("MaxBuyIn"),
        initial: n("DefBuyIn") || n("MinBuyIn"),
        balance: n("Balance"),
        seconds: n("Timer"),
        rathole: packetText(p, "Rathole") === "Yes",
      },
      false,
    );
    if (answer) this.request("RSVP", { BuyIn: answer.amount, AutoRebuy: answer.autoRebuy ? "Yes" : "No" });
  }

  private mixedDialog: Dialog | null = null;

  private mixedChoice(p: TPacket): void {
    const t = (key: string, fallback: string) => this.ctx.session.texts.get(key, fallback);
    this.mixedDialog?.close();
    const games = packetTexts(p, "Games");
    if (games.length === 0) return;
    const dialog = new Dialog(t("GamePlayersChoice", "Player's Choice"), "q7-mixed");
    this.mixedDialog = dialog;
    const select = element("select", "q7-input", dialog.body);
    select.setAttribute("aria-label", t("GamePlayersChoice", "Player's Choice"));
    games.forEach((game, i) => {
      const option = element("option", "", select);
      option.value = String(i);
      option.textContent = game;
    });
    select.value = packetText(p, "Select");
    dialog.setButtons([
      {
        text: t("DialogOK", "OK"),
        isDefault: true,
        onClick: () => void this.request("MixedChoice", { Choice: Number(select.value) }),
      },
    ]);
    this.ctx.dialogs.show(dialog);
  }
}
