// The player's action buttons: what the server offers in "Buttons" (fold,
// check or call, bet or raise, and the others: show, muck, ready, wait for
// the big blind, run once or twice), with the bet presets, a slider and a
// typed amount for big-bet games. Before his turn the player may tick what
// to do when it comes ("NextMove"). Keys: F fold, C check or call, B or R
// bet or raise, 1 to 4 the presets.

import { LanguageTexts } from "../LanguageTexts";
import { packetText, TPacket } from "../net/Packet";
import { element } from "../ui/Dom";
import { amountText, parseAmount } from "../util/Amount";
import { clampBet, presetAmount, presetNames, TBetLimits } from "./BetPresets";

export type TPreselect = "" | "fold" | "checkfold" | "call" | "callany";

interface TOffer {
  command: string;
  amount: number;
}

export class ActionBar {
  readonly element: HTMLElement;
  private readonly buttons: HTMLElement;
  private readonly sizing: HTMLElement;
  private readonly presets: HTMLElement;
  private readonly slider: HTMLInputElement;
  private readonly amount: HTMLInputElement;
  private readonly preselect: HTMLElement;
  private readonly bank: HTMLElement;
  private limits: TBetLimits | null = null;
  private offers: TOffer[] = [];
  private preChoice: TPreselect = "";
  private callAmount = -1;

  constructor(
    private readonly texts: LanguageTexts,
    private readonly send: (command: string, amount: number) => void,
  ) {
    this.element = element("div", "q7-actions");
    this.element.setAttribute("aria-label", "Actions");
    this.sizing = element("div", "q7-actions__sizing", this.element);
    this.presets = element("div", "q7-actions__presets", this.sizing);
    const range = element("div", "q7-actions__range", this.sizing);
    this.slider = element("input", "q7-actions__slider", range);
    this.slider.type = "range";
    this.slider.setAttribute("aria-label", texts.get("TableButtonRaise", "Raise to %1%").replace("%1%", "").trim());
    this.amount = element("input", "q7-input q7-actions__amount", range);
    this.amount.inputMode = "decimal";
    this.amount.setAttribute("aria-label", "Amount");
    this.slider.addEventListener("input", () => this.setAmount(Number(this.slider.value), false));
    this.amount.addEventListener("change", () => {
      const typed = parseAmount(this.amount.value);
      if (this.limits && Number.isFinite(typed)) this.setAmount(clampBet(typed, this.limits), true);
    });
    this.bank = element("div", "q7-actions__bank", this.element);
    this.buttons = element("div", "q7-actions__buttons", this.element);
    this.preselect = element("div", "q7-actions__preselect", this.element);
    this.clear();
  }

  /** "Buttons": the player's turn. */
  offer(p: TPacket, fixedLimit: boolean): void {
    const n = (name: string) => Number(packetText(p, name)) || 0;
    const commands = [1, 2, 3, 4].map((i) => packetText(p, `Button${i}`)).filter((c) => c !== "");
    this.limits = {
      call: n("Call"),
      bet: n("Bet"),
      pot: n("Pot"),
      bb: n("BB"),
      min: n("MinRaise"),
      max: Math.max(n("MinRaise"), n("MaxRaise")),
      multiple: n("Multiple"),
    };
    const raises = commands.filter((c) => c === "Bet" || c === "Raise").length;
    let raiseSeen = 0;
    // The bring-in turn is bring in or complete: there is nothing to call yet.
    const bringIn = commands.includes("Bring");
    this.offers = commands
      .filter((c) => c !== "SitOut" && !(bringIn && (c === "Call" || c === "Check")))
      .map((command) => {
        if (command === "Call") return { command, amount: n("Call") };
        if (command === "Bring") return { command, amount: n("BringIn") };
        if (command === "Bet" || command === "Raise") {
          raiseSeen++;
          return { command, amount: raises > 1 && raiseSeen > 1 ? n("MaxRaise") : n("MinRaise") };
        }
        return { command, amount: 0 };
      });
    // A ticked choice answers at once when it still fits.
    if (this.firePreselect()) return;
    const bigBet = !fixedLimit && raises === 1 && this.limits.max > this.limits.min;
    this.renderButtons();
    this.renderSizing(bigBet, packetText(p, "Preflop") === "Yes");
    const bank = n("TimeBank");
    this.bank.textContent = bank > 0 ? `${this.texts.get("MouseOverTimeBank", "Time bank")} ${bank}s` : "";
    this.preselect.hidden = true;
    this.element.classList.add("q7-actions--turn");
    (this.buttons.querySelector(".q7-action--call, .q7-action--check, button") as HTMLElement | null)?.focus({
      preventScroll: true,
    });
  }

  /** "Clear": the turn is over. */
  clear(): void {
    this.offers = [];
    this.buttons.textContent = "";
    this.sizing.hidden = true;
    this.bank.textContent = "";
    this.element.classList.remove("q7-actions--turn");
    this.preselect.hidden = this.callAmount < 0;
  }

  /** The player was dealt in: an offer to come back or wait for the big blind has lapsed. */
  dealtIn(): void {
    const lapsed = ["Start", "Ready", "Wait"];
    if (this.offers.length > 0 && this.offers.every((o) => lapsed.includes(o.command))) this.clear();
  }

  /** "NextMove": the amount to call when the turn comes; negative hides the choices. */
  nextMove(call: number): void {
    if (call !== this.callAmount) this.preChoice = "";
    this.callAmount = call;
    this.renderPreselect();
    this.preselect.hidden = call < 0 || this.offers.length > 0;
  }

  /** Keyboard play; true when the key was used. */
  key(event: KeyboardEvent): boolean {
    if (this.offers.length === 0) return false;
    const k = event.key.toLowerCase();
    const find = (...commands: string[]) => this.offers.find((o) => commands.includes(o.command));
    let offer: TOffer | undefined;
    if (k === "f") offer = find("Fold");
    else if (k === "c") offer = find("Check", "Call");
    else if (k === "b" || k === "r") offer = find("Bet", "Raise");
    else if (/^[1-4]$/.test(k)) {
      (this.presets.children[Number(k) - 1] as HTMLElement | undefined)?.click();
      return true;
    }
    if (!offer) return false;
    this.choose(offer);
    return true;
  }

  private choose(offer: TOffer): void {
    const sized = (offer.command === "Bet" || offer.command === "Raise") && !this.sizing.hidden;
    const amount = sized ? Number(this.slider.value) : offer.amount;
    this.clear();
    this.send(offer.command, amount);
  }

  private caption(offer: TOffer): string {
    const t = (key: string, fallback: string) => this.texts.get(key, fallback);
    const amount = amountText(offer.amount);
    switch (offer.command) {
      case "Fold":
        return t("TableButtonFold", "Fold");
      case "Check":
        return t("TableButtonCheck", "Check");
      case "Call":
        return t("TableButtonCall", "Call %1%").replace("%1%", amount);
      case "Bring":
        return t("TableButtonBring", "Bring in %1%").replace("%1%", amount);
      case "Bet":
        return t("TableButtonBet", "Bet %1%").replace("%1%", amount);
      case "Raise":
        return t("TableButtonRaise", "Raise to %1%").replace("%1%", amount);
      case "Ready":
        return t("TableButtonReady", "Ready");
      case "Wait":
        return t("TableButtonWait", "Wait for BB");
      case "Start":
        return t("TableButtonStart", "Start Now");
      case "Muck":
        return t("TableButtonMuck", "Muck");
      case "Show":
        return t("TableButtonShow", "Show");
      case "Once":
        return t("TableButtonOnce", "Run Once");
      case "Twice":
        return t("TableButtonTwice", "Run Twice");
      case "Leave":
        return t("TableButtonLeave", "Leave");
      case "Rebuy":
        return t("TableButtonRebuy", "Rebuy");
      case "Double Rebuy":
        return t("TableButtonDoubleRebuy", "Double Rebuy");
      default:
        return offer.command;
    }
  }

  private renderButtons(): void {
    this.buttons.textContent = "";
    for (const offer of this.offers) {
      const node = element(
        "button",
        `q7-button q7-action q7-action--${offer.command.toLowerCase().replace(/ /g, "-")}`,
        this.buttons,
      );
      node.type = "button";
      node.dataset.command = offer.command;
      node.textContent = this.caption(offer);
      const keys: Record<string, string> = { Fold: "F", Check: "C", Call: "C", Bet: "B", Raise: "R" };
      if (keys[offer.command]) node.setAttribute("aria-keyshortcuts", keys[offer.command]);
      node.addEventListener("click", () => this.choose(offer));
    }
  }

  private renderSizing(bigBet: boolean, preflop: boolean): void {
    const limits = this.limits;
    this.sizing.hidden = !bigBet || !limits;
    if (!bigBet || !limits) return;
    this.slider.min = String(limits.min);
    this.slider.max = String(limits.max);
    this.slider.step = String(limits.multiple > 0 ? limits.multiple : 0.01);
    this.presets.textContent = "";
    presetNames(preflop).forEach((name, i) => {
      const value = presetAmount(name, limits);
      if (!Number.isFinite(value)) return;
      const t = (key: string, fallback: string) => this.texts.get(key, fallback);
      const caption =
        name === "Min"
          ? t("TableButtonMin", "Min")
          : name === "Max"
            ? t("TableButtonMax", "Max")
            : name === "Pot"
              ? t("TableButtonPot", "Pot")
              : name;
      const node = element("button", "q7-button q7-button--quiet q7-actions__preset", this.presets);
      node.type = "button";
      node.textContent = caption;
      node.setAttribute("aria-keyshortcuts", String(i + 1));
      node.addEventListener("click", () => this.setAmount(value, true));
    });
    this.setAmount(limits.min, true);
  }

  private setAmount(value: number, moveSlider: boolean): void {
    if (!this.limits) return;
    const amount = clampBet(value, this.limits);
    if (moveSlider) this.slider.value = String(amount);
    this.amount.value = amountText(amount).replace(/,/g, "");
    const raise = this.offers.find((o) => o.command === "Bet" || o.command === "Raise");
    if (raise) {
      raise.amount = amount;
      const node = this.buttons.querySelector<HTMLElement>(`[data-command="${raise.command}"]`);
      if (node) node.textContent = this.caption(raise);
    }
  }

  private renderPreselect(): void {
    const t = (key: string, fallback: string) => this.texts.get(key, fallback);
    this.preselect.textContent = "";
    const choices: Array<[TPreselect, string]> =
      this.callAmount > 0
        ? [
            ["fold", t("TableCaptionNextFold", "Fold")],
            ["call", `${t("TableCaptionNextCall", "Call")} ${amountText(this.callAmount)}`],
            ["callany", t("TableCaptionNextCallAny", "Call any")],
          ]
        : [
            ["checkfold", t("TableCaptionNextCheckFold", "Check / Fold")],
            ["call", t("TableCaptionNextCheck", "Check")],
            ["callany", t("TableCaptionNextCallAnyCheck", "Call any / Check")],
          ];
    for (const [value, caption] of choices) {
      const label = element("label", "q7-check", this.preselect);
      const box = element("input", "", label);
      box.type = "checkbox";
      box.checked = this.preChoice === value;
      box.dataset.preselect = value;
      box.addEventListener("change", () => {
        this.preChoice = box.checked ? value : "";
        this.renderPreselect();
      });
      element("span", "", label).textContent = caption;
    }
  }

  private firePreselect(): boolean {
    const choice = this.preChoice;
    this.preChoice = "";
    if (!choice) return false;
    const find = (command: string) => this.offers.find((o) => o.command === command);
    const check = find("Check");
    const call = find("Call");
    let offer: TOffer | undefined;
    if (choice === "fold") offer = check ? undefined : find("Fold");
    else if (choice === "checkfold") offer = check ?? find("Fold");
    else if (choice === "call") offer = call && call.amount === this.callAmount ? call : check;
    else if (choice === "callany") offer = call ?? check;
    if (!offer) return false;
    this.choose(offer);
    return true;
  }
}
