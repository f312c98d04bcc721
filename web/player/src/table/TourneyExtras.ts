// What a tournament table shows beyond a ring table: a strip with the level
// and its clock (counting down, held while paused), the blinds, the next
// break and the player's rank (from his statistics), the chop vote and the
// early end of a break as check boxes, the chop proposal ("ICMChopCalc") as
// a dialog to accept or decline, the add-on offer, and the rebuy / add-on
// and resign buttons.

import { LanguageTexts } from "../LanguageTexts";
import { packetArray, packetText, packetTexts, TPacket } from "../net/Packet";
import { Dialog, DialogLayer } from "../ui/Dialog";
import { button, element } from "../ui/Dom";
import { confirmWith } from "../ui/Notices";
import { amountText } from "../util/Amount";

export interface TTourneyTableHost {
  texts: LanguageTexts;
  dialogs: DialogLayer;
  request: (response: string, fields?: Record<string, string | number>) => boolean;
  mySeat: () => number;
}

/** "m:ss" (or "h:mm:ss") of a number of seconds. */
export function clockText(seconds: number): string {
  const s = Math.max(0, Math.floor(seconds));
  const h = Math.floor(s / 3600);
  const m = Math.floor((s % 3600) / 60);
  const pad = (n: number) => String(n).padStart(2, "0");
  return h > 0 ? `${h}:${pad(m)}:${pad(s % 60)}` : `${m}:${pad(s % 60)}`;
}

/** The value of the statistics line whose caption is `caption`; "" when none. */
export function statValue(lines: string[], caption: string): string {
  const line = lines.find((l) => l.startsWith(caption));
  return line ? line.slice(caption.length).trim() : "";
}

export class TourneyExtras {
  readonly element: HTMLElement;
  readonly checks: HTMLElement;
  private readonly level: HTMLElement;
  private readonly blinds: HTMLElement;
  private readonly timer: HTMLElement;
  private readonly nextBreak: HTMLElement;
  private readonly rank: HTMLElement;
  private readonly buttons: HTMLElement;
  private seconds = 0;
  private paused = true;
  private levelNumber = 0;
  private ticker: ReturnType<typeof setInterval> | undefined;
  private chopDialog: Dialog | null = null;
  private rebuyFee = 0;
  private canResign = false;

  constructor(private readonly host: TTourneyTableHost) {
    this.element = element("div", "q7-tstrip");
    this.element.setAttribute("aria-live", "off");
    this.level = element("span", "q7-tstrip__level", this.element);
    this.blinds = element("span", "q7-tstrip__blinds", this.element);
    this.timer = element("span", "q7-tstrip__timer q7-clock", this.element);
    this.nextBreak = element("span", "q7-tstrip__break", this.element);
    this.rank = element("span", "q7-tstrip__rank", this.element);
    this.checks = element("span", "q7-tstrip__checks", this.element);
    this.buttons = element("span", "q7-tstrip__buttons", this.element);
    this.ticker = setInterval(() => this.tick(), 1000);
    this.render();
  }

  dispose(): void {
    clearInterval(this.ticker);
    this.chopDialog?.close();
  }

  /** A tournament packet for this table; false when it is not one. */
  handle(p: TPacket): boolean {
    switch (packetText(p, "Command")) {
      case "OpenTable":
        this.rebuyFee = Number(packetText(p, "RebuyFee")) || 0;
        this.canResign = packetText(p, "CanResign") === "Yes";
        this.renderButtons();
        return false; // the table reads it as well
      case "LevelTimer":
        this.levelNumber = Number(packetText(p, "Level")) || 0;
        this.seconds = Number(packetText(p, "Timer")) || 0;
        this.paused = packetText(p, "Pause") === "Yes";
        this.render();
        return true;
      case "TableBanners":
        this.blinds.textContent = packetText(p, "Right");
        return false;
      case "PlayerStats":
      case "ObserverStats":
        this.stats(packetTexts(p, "Line"), packetText(p, "Command") === "PlayerStats");
        return packetText(p, "Command") === "ObserverStats";
      case "EndBreak":
        this.vote("endbreak", packetText(p, "Caption"), (on) =>
          this.host.request("EndBreakRequest", { Checked: on ? "Yes" : "No" }),
        );
        return true;
      case "ICMChop": {
        const mine = packetArray(p, "Seats")[this.host.mySeat() - 1] === "Yes";
        this.vote(
          "chop",
          packetText(p, "Caption"),
          (on) => this.host.request("ICMChopRequest", { Checked: on ? "Yes" : "No" }),
          mine,
        );
        return true;
      }
      case "ICMChopCalc":
        this.chop(p);
        return true;
      case "MessageAddon":
        void this.addOnOffer(packetText(p, "Title"), packetText(p, "Text"));
        return true;
      default:
        return false;
    }
  }

  /** The player's seat changed: his buttons follow. */
  renderButtons(): void {
    const t = (key: string, fallback: string) => this.host.texts.get(key, fallback);
    this.buttons.textContent = "";
    if (this.host.mySeat() === 0) return;
    if (this.rebuyFee > 0) {
      button(t("TableButtonRebuy", "Rebuy"), "q7-button--quiet", () => void this.rebuy(), this.buttons).dataset.action =
        "rebuy";
    }
    if (this.canResign) {
      button(
        t("TableMenuLeaveTourney", "Resign from Tournament"),
        "q7-button--quiet",
        () => void this.resign(),
        this.buttons,
      ).dataset.action = "resign";
    }
  }

  private tick(): void {
    if (this.paused || this.seconds <= 0) return;
    this.seconds--;
    this.renderTimer();
  }

  private render(): void {
    const t = (key: string, fallback: string) => this.host.texts.get(key, fallback);
    this.element.hidden = false;
    this.level.textContent = this.levelNumber > 0 ? `${t("MouseOverLevel", "Level:")} ${this.levelNumber}` : "";
    this.renderTimer();
  }

  private renderTimer(): void {
    this.timer.textContent = this.levelNumber > 0 ? clockText(this.seconds) : "";
    this.timer.classList.toggle("q7-tstrip__timer--paused", this.paused);
  }

  private stats(lines: string[], mine: boolean): void {
    const t = (key: string, fallback: string) => this.host.texts.get(key, fallback);
    const next = statValue(lines, t("StatsNextBreak", "Next break:"));
    this.nextBreak.textContent = next ? `${t("StatsNextBreak", "Next break:")} ${next}` : "";
    if (mine) {
      const rank = statValue(lines, t("StatsYourRank", "Your rank:"));
      this.rank.textContent = rank ? `${t("LobbyColumnTrnyRank", "Rank")} ${rank}` : "";
    }
  }

  // A vote shown as a check box with its caption; no caption hides it.
  private vote(name: string, caption: string, onChange: (on: boolean) => void, checked?: boolean): void {
    let label = this.checks.querySelector<HTMLLabelElement>(`label[data-vote="${name}"]`);
    if (!label) {
      label = element("label", "q7-check", this.checks);
      label.dataset.vote = name;
      const box = element("input", "", label);
      box.type = "checkbox";
      box.addEventListener("change", () => onChange(box.checked));
      element("span", "", label);
    }
    (label.querySelector("span") as HTMLElement).textContent = caption;
    const box = label.querySelector("input") as HTMLInputElement;
    if (checked !== undefined) box.checked = checked;
    label.hidden = caption === "" || this.host.mySeat() === 0;
    if (caption === "") box.checked = false;
  }

  // The proposal: each player's stack and share; the answer goes back as
  // "ICMChopSelect". A proposal with Show "No" withdraws the open one.
  private chop(p: TPacket): void {
    this.chopDialog?.close();
    this.chopDialog = null;
    if (packetText(p, "Show") !== "Yes") return;
    const t = (key: string, fallback: string) => this.host.texts.get(key, fallback);
    const dialog = new Dialog(t("ChopCaption", "ICM Chop"), "q7-chop");
    const payouts = packetTexts(p, "Payouts");
    const grid = element("table", "q7-list q7-chop__grid", dialog.body);
    const head = element("tr", "", element("thead", "", grid));
    for (const [key, fallback] of [
      ["ChopPlace", "Place"],
      ["ChopPayout", "Payout"],
      ["ChopPlayer", "Player"],
      ["ChopStack", "Stack"],
      ["ChopChop", "Chop"],
    ])
      element("th", "", head).textContent = t(key, fallback);
    const body = element("tbody", "", grid);
    const players = packetTexts(p, "Players");
    const stacks = packetTexts(p, "Stacks");
    const chops = packetTexts(p, "Chops");
    const rows = Math.max(payouts.length, players.length);
    for (let i = 0; i < rows; i++) {
      const tr = element("tr", "", body);
      element("td", "", tr).textContent = i < payouts.length ? String(i + 1) : "";
      element("td", "", tr).textContent = payouts[i] !== undefined ? amountText(payouts[i]) : "";
      element("td", "", tr).textContent = players[i] ?? "";
      element("td", "", tr).textContent = stacks[i] !== undefined ? amountText(stacks[i]) : "";
      element("td", "", tr).textContent = chops[i] !== undefined ? amountText(chops[i]) : "";
    }
    const answer = (accept: boolean) => this.host.request("ICMChopSelect", { Select: accept ? "Yes" : "No" });
    dialog.setButtons([
      { text: t("ChopDecline", "Decline"), isCancel: true, onClick: () => void answer(false) },
      { text: t("ChopAccept", "Accept"), isDefault: true, onClick: () => void answer(true) },
    ]);
    dialog.onClosed(() => {
      if (this.chopDialog === dialog) this.chopDialog = null;
    });
    this.chopDialog = dialog;
    this.host.dialogs.show(dialog);
  }

  private async addOnOffer(title: string, text: string): Promise<void> {
    const t = (key: string, fallback: string) => this.host.texts.get(key, fallback);
    if (await confirmWith(this.host.dialogs, this.host.texts, text, title || t("PlayerActionAddOn", "Add-on")))
      this.host.request("AddChips", { Amount: 0, AutoRebuy: "No" });
  }

  private async rebuy(): Promise<void> {
    const t = (key: string, fallback: string) => this.host.texts.get(key, fallback);
    const text = t(
      "ChipsRebuy",
      "Buy another batch of chips and deduct the rebuy fee (%1%) from your account?",
    ).replace("%1%", amountText(this.rebuyFee));
    if (await confirmWith(this.host.dialogs, this.host.texts, text, t("TableButtonRebuy", "Rebuy")))
      this.host.request("AddChips", { Amount: 0, AutoRebuy: "No" });
  }

  private async resign(): Promise<void> {
    const t = (key: string, fallback: string) => this.host.texts.get(key, fallback);
    const text = t("MessageConfirmResign", "Are you sure you want to resign from this tournament?");
    if (await confirmWith(this.host.dialogs, this.host.texts, text)) this.host.request("ResignTournament");
  }
}
