// The test SMTP server (tests/integration/smtp_sink.py, Debian's aiosmtpd)
// for browser tests: started on a free loopback port, each mail read back as
// text.

import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { kRepo } from "./browser.mjs";
import { waitFor } from "./server.mjs";

export async function startMailSink() {
  const folder = await mkdtemp(path.join(tmpdir(), "q7-mail-"));
  const child = spawn("/usr/bin/python3", [path.join(kRepo, "tests/integration/smtp_sink.py"), folder], {
    stdio: ["pipe", "inherit", "inherit"],
  });
  await waitFor(() => existsSync(path.join(folder, "port")), "the mail sink's port");
  const port = Number((await readFile(path.join(folder, "port"), "utf8")).trim());
  return {
    port,
    /** The text of mail number n (1-based), once it has arrived. */
    async mail(n) {
      const file = path.join(folder, `${n}.eml`);
      await waitFor(() => existsSync(file), `mail ${n}`, 30000);
      return readFile(file, "utf8");
    },
    async stop() {
      const exited = new Promise((resolve) => child.once("exit", resolve));
      child.stdin.end();
      child.kill("SIGTERM");
      await exited;
      await rm(folder, { recursive: true, force: true });
    },
  };
}

/** The code in a mail's body: 8 hex digits, after "P" for a password change. */
export function mailedCode(mail) {
  const body = mail.slice(mail.search(/\r?\n\r?\n/));
  return body.match(/(?<![0-9A-Za-z])(P?[0-9A-F]{8})(?![0-9A-Za-z])/)?.[1] ?? "";
}
