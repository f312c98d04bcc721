// Runs the real quillon7 for a browser test: free ports, a temporary config
// and data folder, settings given on the command line, and a clean stop that
// removes the folder again.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import net from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { kRepo } from "./browser.mjs";

export const kBinary = process.env.Q7_BINARY || path.join(kRepo, "build", "quillon7");

export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

export async function waitFor(condition, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await condition()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`timed out waiting for ${what}`);
}

/**
 * Starts the server with `settings` ({ Key: "Value" }, AutoStart on) and
 * resolves once the player page answers.
 */
export async function startServer(settings = {}) {
  assert.ok(existsSync(kBinary), `no server binary at ${kBinary}`);
  const tempDir = await mkdtemp(path.join(tmpdir(), "q7-browser-"));
  const httpPort = await freePort();
  const wsPort = await freePort();
  const config = path.join(tempDir, "quillon7.conf");
  const dataDir = path.join(tempDir, "data");
  await writeFile(config, `HTTPPort=${httpPort}\nWSPort=${wsPort}\n`);
  const args = ["--config", config, "--data", dataDir];
  for (const [key, value] of Object.entries({ AutoStart: "Yes", ...settings })) args.push("--setting", `${key}=${value}`);
  const child = spawn(kBinary, args, { stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  child.stdout.on("data", (data) => (output += data));
  child.stderr.on("data", (data) => (output += data));
  const server = {
    httpPort,
    wsPort,
    dataDir,
    url: `http://127.0.0.1:${httpPort}/`,
    output: () => output,
    /** The event log so far (Logs/Event<date>.txt). */
    async eventLog() {
      const folder = path.join(dataDir, "Logs");
      let text = "";
      for (const file of existsSync(folder) ? await readdir(folder) : []) {
        if (file.startsWith("Event")) text += await readFile(path.join(folder, file), "utf8");
      }
      return text;
    },
    async stop() {
      if (child.exitCode === null && child.signalCode === null) {
        const exited = new Promise((resolve) => child.once("exit", resolve));
        child.kill("SIGTERM");
        await exited;
      }
      await rm(tempDir, { recursive: true, force: true });
    },
  };
  try {
    await waitFor(async () => {
      try {
        return (await fetch(server.url)).status === 200;
      } catch {
        return false;
      }
    }, `the player page (server output: ${output})`);
  } catch (error) {
    await server.stop();
    throw error;
  }
  return server;
}
