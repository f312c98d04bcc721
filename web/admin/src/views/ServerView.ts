// Server housekeeping: vacuum the database files, list the process's
// threads, and fetch a file from the data folder (a one-use download key).

import { Grid } from "../grid/Grid";
import { columnsFromArrays } from "../grid/GridModel";
import { packetText, packetTexts, TPacket } from "../net/Packets";
import { Dialog } from "../ui/Dialog";
import { button, clear, element } from "../ui/Dom";
import { TConsoleContext, View } from "./View";

export const kDatabases = [
  "Accounts.db",
  "AdminData.db",
  "Blacklist.db",
  "EMailLists.db",
  "Language.db",
  "PlayerData.db",
  "RingGames.db",
  "System.db",
  "Tournaments.db",
];

/** The folder a browse entry leads to, in the separator style of `path`. */
export function browseTarget(path: string, name: string, size: string): string {
  const separator = path.includes("\\") && !path.includes("/") ? "\\" : "/";
  if (size === "<drive>") return name;
  const trimmed = path.replace(/[\\/]+$/, "");
  if (size === "<root>") return path.startsWith("/") ? "/" : trimmed.slice(0, 3);
  if (size === "<parent>") {
    const cut = Math.max(trimmed.lastIndexOf("/"), trimmed.lastIndexOf("\\"));
    return cut <= 0 ? separator : trimmed.slice(0, cut + 1);
  }
  return `${trimmed}${separator}${name}${separator}`;
}

export class ServerView extends View {
  private readonly threads: Grid;
  private browser: Dialog | null = null;

  constructor(ctx: TConsoleContext, parent: HTMLElement) {
    super("server", "Server", ctx, parent);
    const panes = element("div", "q7a-server", this.root);
    const vacuum = element("fieldset", "q7a-server__box", panes);
    element("legend", "", vacuum).textContent = "Vacuum databases";
    element("p", "q7a-server__note", vacuum).textContent =
      "Rewrites the chosen files to reclaim space. Their writers wait meanwhile.";
    const checks: HTMLInputElement[] = [];
    for (const name of kDatabases) {
      const label = element("label", "q7a-field--check", vacuum);
      const box = element("input", "", label);
      box.type = "checkbox";
      box.value = name;
      checks.push(box);
      element("span", "", label).textContent = name;
    }
    button(
      "Vacuum",
      "q7a-button--primary",
      () => {
        const chosen = checks.filter((c) => c.checked).map((c) => c.value);
        ctx.socket.send("VacuumDatabases", { Databases: chosen });
      },
      vacuum,
    );
    const files = element("fieldset", "q7a-server__box", panes);
    element("legend", "", files).textContent = "Files";
    element("p", "q7a-server__note", files).textContent =
      "Download a file of the data folder: a log, a hand history, a backup.";
    button("Browse\u2026", "", () => this.browse(""), files);
    const threadBox = element("fieldset", "q7a-server__box q7a-server__threads", panes);
    element("legend", "", threadBox).textContent = "Threads";
    button("Show threads", "", () => ctx.socket.send("SystemThreads"), threadBox);
    this.threads = new Grid(threadBox, { name: "threads", label: "Threads", keyColumn: "ID", layer: ctx.layer });
    this.threads.setColumns(columnsFromArrays(["ID", "Name"], ["Yes", "No"], [], ["100", "360"]));
    ctx.socket.on("SystemThreads", (p) => {
      const ids = packetTexts(p, "ID");
      const names = packetTexts(p, "Name");
      this.threads.setRowArrays(ids.map((id, i) => [id, names[i] ?? ""]));
    });
    ctx.socket.on("SystemBrowse", (p) => this.onBrowse(p));
    ctx.socket.on("SystemBrowseDownload", (p) => this.download(packetText(p, "HRef"), packetText(p, "Name")));
  }

  load(): void {}

  private browse(path: string): void {
    this.ctx.socket.send("SystemBrowseStart", { Title: "Download a file", Type: "File", Path: path, Name: "" });
  }

  private onBrowse(packet: TPacket): void {
    const path = packetText(packet, "Path");
    const names = packetTexts(packet, "Name");
    const sizes = packetTexts(packet, "Size");
    const dates = packetTexts(packet, "Date");
    if (!this.browser?.isOpen)
      this.browser = new Dialog(this.ctx.layer, {
        title: packetText(packet, "Title") || "Files",
        className: "q7a-browse",
      });
    const dialog = this.browser;
    clear(dialog.body);
    clear(dialog.footer);
    element("div", "q7a-browse__path", dialog.body).textContent = path || "Drives";
    const list = element("ul", "q7a-browse__list", dialog.body);
    names.forEach((name, i) => {
      const size = sizes[i] ?? "";
      const isFolder = size.startsWith("<");
      const item = element("li", "", list);
      const open = button(
        isFolder ? `\ud83d\udcc1 ${name}` : name,
        "q7a-browse__entry",
        () => {
          if (isFolder) this.browse(browseTarget(path, name, size));
          else this.ctx.socket.send("SystemBrowseDownload", { Path: path, Name: name });
        },
        item,
      );
      open.title = isFolder ? "Open" : "Download";
      if (!isFolder) element("span", "q7a-browse__meta", item).textContent = `${size} \u00b7 ${dates[i] ?? ""}`;
    });
    button("Close", "", () => dialog.close(), dialog.footer);
    (list.querySelector("button") as HTMLElement | null)?.focus();
  }

  private download(href: string, name: string): void {
    if (!href.startsWith("AdminDownload?")) return;
    const link = element("a", "", document.body);
    link.href = href;
    link.download = name;
    link.click();
    link.remove();
  }
}
