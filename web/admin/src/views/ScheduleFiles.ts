// The tournament editor's blind schedule and payout structure files: Export
// writes the field's text to a file of the server's Export folder, Import
// reads one back into the field (the server checks that the file holds a
// well-formed schedule or structure, and says so when it does not).

import { TFieldFiles } from "../form/PropertyForm";
import { packetText } from "../net/Packets";
import { fileDialog } from "./FileTools";
import { TConsoleContext } from "./View";

const kinds: Record<string, { command: string; noun: string }> = {
  ptBlinds: { command: "Blinds", noun: "blinds schedule" },
  ptPayout: { command: "Payout", noun: "payout structure" },
};

export function scheduleFiles(ctx: TConsoleContext): TFieldFiles {
  // The field the last Import is for; an answer fills only that one.
  let pending: { command: string; fill: (text: string) => void } | null = null;
  for (const { command } of Object.values(kinds)) {
    ctx.socket.on(`${command}Import`, (packet) => {
      if (pending?.command !== command) return;
      pending.fill(packetText(packet, command));
      pending = null;
    });
  }
  return {
    types: Object.keys(kinds),
    exportText(type, text) {
      const kind = kinds[type];
      fileDialog(ctx, `Export the ${kind.noun}`, "Replace an existing file", (file, replace) =>
        ctx.socket.send(`${kind.command}Export`, {
          File: file,
          Overwrite: replace ? "Yes" : "No",
          [kind.command]: text,
        }),
      );
    },
    importInto(type, fill) {
      const kind = kinds[type];
      fileDialog(ctx, `Import a ${kind.noun}`, "", (file) => {
        pending = { command: kind.command, fill };
        ctx.socket.send(`${kind.command}Import`, { File: file });
      });
    },
  };
}
