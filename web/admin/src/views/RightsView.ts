// Admin rights profiles: the named sets of rights keys that administrators
// other than the Administrator work under. A profile grants each key for
// reading ("Read") or for reading and writing ("ReadWrite"); an absent key
// grants nothing. The catalogue of keys and captions comes from the server.

import { packetText, packetTexts, TPacket } from "../net/Packets";
import { askText, confirmAction } from "../ui/Dialog";
import { button, clear, element, input } from "../ui/Dom";
import { TConsoleContext, Toolbar, View } from "./View";

export type TRights = Record<string, string>;

const kGroups: [string, string][] = [
  ["Sys", "System"],
  ["Ring", "Ring games"],
  ["Trny", "Tournaments"],
  ["Acct", "Accounts"],
  ["Conn", "Connections"],
  ["Log", "Logs"],
  ["Lang", "Languages"],
];

/** A profile's rights text read into key -> "Read"/"ReadWrite"; {} when unreadable. */
export function parseRights(text: string): TRights {
  try {
    const value = JSON.parse(text || "{}");
    if (!value || typeof value !== "object" || Array.isArray(value)) return {};
    const rights: TRights = {};
    for (const [key, grant] of Object.entries(value))
      if (grant === "Read" || grant === "ReadWrite") rights[key] = grant;
    return rights;
  } catch {
    return {};
  }
}

/** The rights text sent to the server: only the granted keys, in key order. */
export function rightsText(rights: TRights): string {
  const granted: TRights = {};
  for (const key of Object.keys(rights).sort())
    if (rights[key] === "Read" || rights[key] === "ReadWrite") granted[key] = rights[key];
  return JSON.stringify(granted);
}

export class RightsView extends View {
  private readonly toolbar: Toolbar;
  private readonly profileList: HTMLSelectElement;
  private readonly filter: HTMLInputElement;
  private readonly table: HTMLDivElement;
  private catalogue: { group: string; key: string; caption: string }[] = [];
  private profiles = new Map<string, TRights>();
  private editing: TRights = {};
  private dirty = false;

  constructor(ctx: TConsoleContext, parent: HTMLElement) {
    super("rights", "Rights", ctx, parent);
    this.toolbar = new Toolbar(this.root, "Rights tools");
    this.toolbar.add("New profile", "any", () =>
      askText(ctx.layer, "New rights profile", "Profile name", (name) => {
        const trimmed = name.trim();
        if (trimmed === "") return;
        if (!this.profiles.has(trimmed)) this.profiles.set(trimmed, {});
        this.drawProfiles(trimmed);
      }),
    );
    this.toolbar.add("Save", "any", () => this.save());
    this.toolbar.add("Delete profile", "any", () => {
      const name = this.profileList.value;
      if (!name) return;
      confirmAction(ctx.layer, "Delete", `Delete the rights profile ${name}?`, () =>
        ctx.socket.send("AdminRightsSet", { Profile: name, Rights: "" }),
      );
    });
    const bar = element("div", "q7a-grid__bar", this.root);
    const label = element("label", "q7a-rights__pick", bar);
    element("span", "", label).textContent = "Profile ";
    this.profileList = element("select", "q7a-input", label);
    this.profileList.addEventListener("change", () => this.pick(this.profileList.value));
    this.filter = input("search", "q7a-input q7a-grid__filter", bar);
    this.filter.placeholder = "Filter rights";
    this.filter.setAttribute("aria-label", "Filter rights");
    this.filter.addEventListener("input", () => this.drawRights());
    this.table = element("div", "q7a-rights", this.root);
    ctx.socket.on("AdminRightsInit", (p) => this.onCatalogue(p));
    ctx.socket.on("AdminRightsProfiles", (p) => this.onProfiles(p));
  }

  load(): void {
    this.ctx.socket.send("AdminRightsInit");
    this.ctx.socket.send("AdminRightsProfiles");
  }

  private onCatalogue(packet: TPacket): void {
    this.catalogue = [];
    for (const [group] of kGroups) {
      const keys = packetTexts(packet, `${group}Key`);
      const captions = packetTexts(packet, `${group}Prop`);
      keys.forEach((key, i) => this.catalogue.push({ group, key, caption: captions[i] ?? key }));
    }
    this.drawRights();
  }

  private onProfiles(packet: TPacket): void {
    const names = packetTexts(packet, "Profiles");
    const base = packet.Rights0 !== undefined ? 0 : 1;
    this.profiles = new Map(names.map((name, i) => [name, parseRights(packetText(packet, `Rights${i + base}`))]));
    this.drawProfiles(this.profiles.has(this.profileList.value) ? this.profileList.value : (names[0] ?? ""));
  }

  private drawProfiles(selected: string): void {
    clear(this.profileList);
    for (const name of this.profiles.keys()) element("option", "", this.profileList).textContent = name;
    this.profileList.value = selected;
    this.pick(selected);
  }

  private pick(name: string): void {
    this.editing = { ...(this.profiles.get(name) ?? {}) };
    this.dirty = false;
    this.drawRights();
  }

  private drawRights(): void {
    clear(this.table);
    const needle = this.filter.value.trim().toLowerCase();
    if (!this.profileList.value) {
      element("p", "q7a-rights__empty", this.table).textContent = "No profile yet: New profile makes one.";
      return;
    }
    for (const [group, title] of kGroups) {
      const rows = this.catalogue.filter(
        (r) => r.group === group && (!needle || `${r.key} ${r.caption}`.toLowerCase().includes(needle)),
      );
      if (rows.length === 0) continue;
      const section = element("fieldset", "q7a-rights__group", this.table);
      element("legend", "", section).textContent = title;
      for (const row of rows) {
        const line = element("label", "q7a-rights__row", section);
        element("span", "q7a-rights__caption", line).textContent = row.caption;
        element("code", "q7a-rights__key", line).textContent = row.key;
        const select = element("select", "q7a-input", line);
        select.dataset.key = row.key;
        for (const [value, text] of [
          ["", "None"],
          ["Read", "Read"],
          ["ReadWrite", "Read and write"],
        ]) {
          const option = element("option", "", select);
          option.value = value;
          option.textContent = text;
        }
        select.value = this.editing[row.key] ?? "";
        select.addEventListener("change", () => {
          if (select.value) this.editing[row.key] = select.value;
          else delete this.editing[row.key];
          this.dirty = true;
        });
      }
    }
    const all = element("div", "q7a-rights__all", this.table);
    button("Grant all shown for reading", "", () => this.grantShown("Read"), all);
    button("Grant all shown for writing", "", () => this.grantShown("ReadWrite"), all);
    button("Clear all shown", "", () => this.grantShown(""), all);
  }

  private grantShown(grant: string): void {
    for (const select of Array.from(this.table.querySelectorAll<HTMLSelectElement>("select[data-key]"))) {
      select.value = grant;
      if (grant) this.editing[select.dataset.key!] = grant;
      else delete this.editing[select.dataset.key!];
    }
    this.dirty = true;
  }

  private save(): void {
    const name = this.profileList.value;
    if (!name) return;
    // "{}" keeps a profile that grants nothing; only an empty text deletes one.
    this.ctx.socket.send("AdminRightsSet", { Profile: name, Rights: rightsText(this.editing) });
    this.profiles.set(name, { ...this.editing });
    this.dirty = false;
    this.ctx.socket.send("AdminRightsProfiles");
  }

  get hasChanges(): boolean {
    return this.dirty;
  }
}
