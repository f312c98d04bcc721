// The felt of one table: seats round an oval (the player's own seat at the
// bottom), their bets between seat and middle, the dealer button, the
// board(s), the pots and the total, and a line of table message in the
// middle. Chips fly from the bets into the pot and from the pot to the
// winners.

import { element } from "../ui/Dom";
import { amountText } from "../util/Amount";
import { cardElement, setCard } from "./CardView";
import { SeatView } from "./SeatView";
import { TTableModel } from "./TableModel";

// Seat and bet rings in percent of the felt; an upright felt (a phone held
// upright) keeps its seats further in from the sides.
const kRings = {
  wide: { seat: { x: 43, y: 41 }, bet: { x: 27, y: 23 } },
  tall: { seat: { x: 33, y: 42 }, bet: { x: 22, y: 27 } },
};
const kFlightMs = 450;
// How many seat gaps the player's own seat takes on each side on an upright felt.
const kOwnSeatRoom = 1.6;

export class Felt {
  readonly element: HTMLElement;
  readonly seats: SeatView[] = [];
  readonly message: HTMLElement;
  private readonly dealer: HTMLElement;
  private readonly boards: HTMLElement[][] = [];
  private readonly potsNode: HTMLElement;
  private readonly totalNode: HTMLElement;
  private readonly banners: HTMLElement[];
  private rotation = 0;
  private dealerSeat = 0;
  private tall = false;

  constructor(
    private deck: number,
    private readonly sitText: string,
    private readonly onSit: (seat: number) => void,
  ) {
    this.element = element("div", "q7-felt");
    element("div", "q7-felt__rail", this.element);
    const bannerRow = element("div", "q7-felt__banners", this.element);
    this.banners = [0, 1, 2].map(() => element("span", "", bannerRow));
    const middle = element("div", "q7-felt__middle", this.element);
    this.totalNode = element("div", "q7-felt__total", middle);
    for (let b = 0; b < 2; b++) {
      const row = element("div", "q7-board", middle);
      row.dataset.board = String(b + 1);
      row.setAttribute("aria-label", b === 0 ? "Board" : "Second board");
      this.boards.push([0, 1, 2, 3, 4].map(() => cardElement(0, deck, row)));
    }
    this.potsNode = element("div", "q7-felt__pots", middle);
    this.message = element("div", "q7-felt__message", middle);
    this.message.setAttribute("role", "status");
    this.dealer = element("div", "q7-dealer", this.element);
    this.dealer.textContent = "D";
    this.dealer.setAttribute("aria-label", "Dealer button");
    this.dealer.hidden = true;
    if (typeof ResizeObserver !== "undefined") {
      new ResizeObserver(() => {
        const tall = this.element.clientHeight > this.element.clientWidth * 0.8;
        if (tall !== this.tall && this.seats.length) this.layout(this.seats.length, this.rotation + 1);
      }).observe(this.element);
    }
  }

  setDeck(deck: number): void {
    this.deck = deck;
  }

  /** Builds the seats for this table size, the given seat at the bottom. */
  layout(count: number, bottomSeat: number): void {
    if (this.seats.length !== count) {
      for (const seat of this.seats) {
        seat.element.remove();
        seat.bet.remove();
      }
      this.seats.length = 0;
      for (let i = 1; i <= count; i++) this.seats.push(new SeatView(i, this.element, this.sitText, this.onSit));
    }
    this.rotation = bottomSeat > 0 ? bottomSeat - 1 : 0;
    this.element.dataset.seats = String(count);
    this.tall = this.element.clientHeight > this.element.clientWidth * 0.8;
    this.element.classList.toggle("q7-felt--tall", this.tall);
    const ring = this.tall ? kRings.tall : kRings.wide;
    // On an upright felt the player's own cards are large: his neighbours
    // move further round, the others close up.
    const wide = this.tall && count >= 4 ? kOwnSeatRoom : 1;
    const unit = (2 * Math.PI) / (count - 2 + 2 * wide);
    this.seats.forEach((seat, i) => {
      const k = (i - this.rotation + count) % count;
      const angle = Math.PI / 2 + (k === 0 ? 0 : (wide + k - 1) * unit);
      const [cx, cy] = [Math.cos(angle), Math.sin(angle)];
      seat.place(50 + ring.seat.x * cx, 50 + ring.seat.y * cy, 50 + ring.bet.x * cx, 50 + ring.bet.y * cy);
    });
    this.setDealer(this.dealerSeat);
  }

  update(model: TTableModel, avatars: number, mySeat: number, canSit: boolean): void {
    model.seats.forEach((seat, i) => this.seats[i]?.update(seat, avatars, this.deck, i + 1 === mySeat, canSit));
    this.setTurn(model.turn);
    this.setDealer(model.dealer);
    this.setBoard(0, model.board);
    this.setBoard(1, model.board2);
    this.setPots(model.pots);
    this.setTotal(model.total);
  }

  seat(n: number): SeatView | undefined {
    return this.seats[n - 1];
  }

  setTurn(seat: number): void {
    this.seats.forEach((view) => view.setTurn(view.number === seat));
  }

  setDealer(seat: number): void {
    this.dealerSeat = seat;
    const view = this.seat(seat);
    this.dealer.hidden = !view;
    if (!view) return;
    // Beside the bet spot, a little clockwise of it.
    const left = parseFloat(view.bet.style.left);
    const top = parseFloat(view.bet.style.top);
    this.dealer.style.left = `${left + (top > 50 ? 6 : -6)}%`;
    this.dealer.style.top = `${top}%`;
  }

  setBoard(index: number, cards: number[]): void {
    const row = this.boards[index];
    cards.forEach((code, i) => {
      const node = row[i];
      const was = Number(node.dataset.card || 0);
      setCard(node, code, this.deck);
      if (was === 0 && code > 0) {
        node.classList.remove("q7-card--dealt");
        void node.offsetWidth;
        node.classList.add("q7-card--dealt");
      }
    });
    (row[0].parentElement as HTMLElement).hidden = cards.every((c) => c <= 0);
  }

  setBoardCard(index: number, position: number, code: number): void {
    const row = this.boards[index];
    const cards = row.map((node) => Number(node.dataset.card || 0));
    cards[position] = code;
    this.setBoard(index, cards);
  }

  setPots(pots: number[]): void {
    this.potsNode.textContent = "";
    pots.forEach((amount, i) => {
      if (!(amount > 0)) return;
      const pot = element("span", "q7-pot", this.potsNode);
      pot.dataset.pot = String(i);
      pot.textContent = amountText(amount);
    });
  }

  setTotal(total: number): void {
    this.totalNode.textContent = total > 0 ? amountText(total) : "";
    this.totalNode.hidden = !(total > 0);
  }

  setBanners(left: string, middle: string, right: string): void {
    [left, middle, right].forEach((text, i) => (this.banners[i].textContent = text));
  }

  /** Clears the hand's cards, bets and pots (a new hand starts). */
  newHand(): void {
    this.setBoard(0, [0, 0, 0, 0, 0]);
    this.setBoard(1, [0, 0, 0, 0, 0]);
    this.setPots([]);
    for (const seat of this.seats) {
      seat.setCards([0, 0, 0, 0, 0, 0, 0], this.deck);
      seat.setFolded(false, false);
      seat.setBet(0);
    }
  }

  /** A chip carrying amount flies from one element to another. */
  fly(from: HTMLElement, to: HTMLElement, amount: number): void {
    const box = this.element.getBoundingClientRect();
    if (!box.width) return;
    const a = from.getBoundingClientRect();
    const b = to.getBoundingClientRect();
    const chip = element("div", "q7-flying-chip", this.element);
    chip.textContent = amountText(amount);
    chip.style.left = `${a.left + a.width / 2 - box.left}px`;
    chip.style.top = `${a.top + a.height / 2 - box.top}px`;
    void chip.offsetWidth;
    chip.style.transform = `translate(${b.left + b.width / 2 - (a.left + a.width / 2)}px, ${b.top + b.height / 2 - (a.top + a.height / 2)}px)`;
    setTimeout(() => chip.remove(), kFlightMs + 50);
  }

  get potElement(): HTMLElement {
    return this.potsNode;
  }
}
