// One seat on the felt: an empty seat is a button to sit down; a taken seat
// shows the avatar, name, stack, the last action, the cards and the turn
// clock, and reads as one line to a screen reader.

import { avatarElement, setAvatar } from "../ui/Avatar";
import { element } from "../ui/Dom";
import { amountText } from "../util/Amount";
import { cardElement, cardName, setCard } from "./CardView";
import { TSeat } from "./TableModel";

export class SeatView {
  readonly element: HTMLElement;
  readonly bet: HTMLElement;
  private readonly sit: HTMLButtonElement;
  private readonly plate: HTMLElement;
  private readonly avatar: HTMLElement;
  private readonly name: HTMLElement;
  private readonly stack: HTMLElement;
  private readonly action: HTMLElement;
  private readonly hand: HTMLElement;
  private readonly clock: HTMLElement;
  private readonly cards: HTMLElement[] = [];
  private actionTimer: ReturnType<typeof setTimeout> | undefined;
  private seat: TSeat | null = null;

  constructor(
    readonly number: number,
    felt: HTMLElement,
    sitText: string,
    onSit: (seat: number) => void,
  ) {
    this.element = element("div", "q7-seat", felt);
    this.element.dataset.seat = String(number);
    this.sit = element("button", "q7-seat__sit", this.element);
    this.sit.type = "button";
    // The language has no word for "sit here": the seat's number, with the
    // table's own invitation as its tooltip and spoken label.
    this.sit.textContent = String(number);
    this.sit.title = sitText;
    this.sit.setAttribute("aria-label", `${sitText} (${number})`);
    this.sit.addEventListener("click", () => onSit(number));
    this.hand = element("div", "q7-seat__cards", this.element);
    this.plate = element("div", "q7-seat__plate", this.element);
    this.plate.setAttribute("role", "group");
    this.avatar = avatarElement(1, 64);
    this.avatar.classList.add("q7-seat__avatar");
    this.plate.appendChild(this.avatar);
    const text = element("div", "q7-seat__text", this.plate);
    this.name = element("div", "q7-seat__name", text);
    this.stack = element("div", "q7-seat__stack", text);
    this.action = element("div", "q7-seat__action", this.plate);
    this.clock = element("div", "q7-seat__clock", this.plate);
    this.bet = element("div", "q7-bet", felt);
    this.bet.dataset.seat = String(number);
    this.bet.hidden = true;
  }

  place(x: number, y: number, betX: number, betY: number): void {
    this.element.style.left = `${x}%`;
    this.element.style.top = `${y}%`;
    this.element.classList.toggle("q7-seat--top", y < 40);
    this.bet.style.left = `${betX}%`;
    this.bet.style.top = `${betY}%`;
  }

  update(seat: TSeat, avatars: number, deck: number, mine: boolean, canSit: boolean): void {
    this.seat = seat;
    const taken = seat.player !== "";
    this.element.classList.toggle("q7-seat--empty", !taken);
    this.element.classList.toggle("q7-seat--mine", mine);
    this.element.classList.toggle("q7-seat--away", seat.away !== "");
    this.sit.hidden = taken || !canSit;
    this.plate.hidden = !taken;
    if (taken) {
      setAvatar(this.avatar, seat.avatar, avatars, seat.player);
      this.name.textContent = seat.player;
      this.stack.textContent = seat.chips === null ? "" : amountText(seat.chips);
    }
    this.setBet(seat.bet);
    this.setCards(seat.cards, deck);
    this.label();
  }

  setCards(codes: number[], deck: number): void {
    const shown = codes.filter((c) => c > 0).length;
    this.hand.dataset.count = String(shown);
    codes.forEach((code, i) => {
      let node = this.cards[i];
      if (!node) {
        node = cardElement(0, deck, this.hand);
        this.cards.push(node);
      }
      const was = Number(node.dataset.card || 0);
      setCard(node, code, deck);
      // A card that appears is dealt: it slides in, one after the other.
      if (was === 0 && code > 0) {
        node.classList.remove("q7-card--dealt");
        void node.offsetWidth;
        node.style.animationDelay = `${i * 60}ms`;
        node.classList.add("q7-card--dealt");
      }
    });
    if (this.seat) this.seat.cards = codes.slice();
    this.label();
  }

  cardsShown(): number[] {
    return this.seat?.cards ?? [];
  }

  setBet(amount: number): void {
    if (this.seat) this.seat.bet = amount;
    this.bet.hidden = !(amount > 0);
    this.bet.textContent = amount > 0 ? amountText(amount) : "";
  }

  setStack(amount: number): void {
    if (this.seat) this.seat.chips = amount;
    this.stack.textContent = amountText(amount);
    this.label();
  }

  /** Shows first for ms milliseconds, then second (which may be empty). */
  showAction(first: string, second: string, ms: number): void {
    clearTimeout(this.actionTimer);
    const show = (text: string) => {
      this.action.textContent = text;
      this.action.hidden = text === "";
    };
    if (ms > 0 && first) {
      show(first);
      this.actionTimer = setTimeout(() => show(second), ms);
    } else show(second || first);
  }

  setTurn(on: boolean): void {
    this.element.classList.toggle("q7-seat--turn", on);
    if (!on) this.setClock(0);
  }

  /** The turn clock: seconds left (0 stops it). */
  setClock(seconds: number): void {
    this.clock.hidden = seconds <= 0;
    this.clock.textContent = seconds > 0 ? String(seconds) : "";
    this.clock.style.setProperty("--q7-clock", `${seconds}s`);
  }

  setFolded(folded: boolean, ghost: boolean): void {
    this.element.classList.toggle("q7-seat--folded", folded);
    this.hand.classList.toggle("q7-seat__cards--ghost", ghost);
  }

  private label(): void {
    const seat = this.seat;
    if (!seat || !seat.player) {
      this.plate.removeAttribute("aria-label");
      return;
    }
    const cards = seat.cards.filter((c) => c > 0 && c <= 52).map(cardName);
    const parts = [`Seat ${this.number}`, seat.player, seat.chips === null ? "" : `stack ${amountText(seat.chips)}`];
    if (cards.length) parts.push(`cards ${cards.join(", ")}`);
    this.plate.setAttribute("aria-label", parts.filter(Boolean).join(", "));
  }
}
