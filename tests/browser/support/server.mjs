// Runs the real quillon7 for a browser test: ports of its own choosing (port
// 0, read back from the line it prints once they are bound), a temporary
// config and data folder, settings given on the command line, and a clean
// stop that removes the folder again.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { kRepo } from "./browser.mjs";

export const kBinary =
  process.env.Q7_BINARY || path.join(kRepo, "build", "quillon7");

/** The port bound for `server` ("HTTP", "WS", ...) in the server's "Listening on ..." line, or 0. */
export function listeningPort(output, server) {
  const line = output.match(/^Listening on (.*)\.$/m);
  const found =
    line && line[1].match(new RegExp(`(?:^|, )${server} port (\\d+)`));
  return found ? Number(found[1]) : 0;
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
 * Starts the server with `settings` ({ Key: "Value" }, AutoStart on),
 * `extraArgs` (such as "--demo") and `configLines` (manager settings such as
 * "AdminHash=..." for the config file) and resolves once the player page
 * answers.
 */
export async function startServer(settings = {}, extraArgs = [], configLines = []) {
  assert.ok(existsSync(kBinary), `no server binary at ${kBinary}`);
  const tempDir = await mkdtemp(path.join(tmpdir(), "q7-browser-"));
  const config = path.join(tempDir, "quillon7.conf");
  const dataDir = path.join(tempDir, "data");
  await writeFile(config, ["HTTPPort=0", "WSPort=0", ...configLines].join("\n") + "\n");
  const args = ["--config", config, "--data", dataDir];
  for (const [key, value] of Object.entries({ AutoStart: "Yes", ...settings }))
    args.push("--setting", `${key}=${value}`);
  args.push(...extraArgs);
  const child = spawn(kBinary, args, { stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  child.stdout.on("data", (data) => (output += data));
  child.stderr.on("data", (data) => (output += data));
  let stdout = "";
  child.stdout.on("data", (data) => (stdout += data));
  const server = {
    httpPort: 0,
    wsPort: 0,
    dataDir,
    url: "",
    output: () => output,
    /** The event log so far (Logs/Event<date>.txt). */
    async eventLog() {
      const folder = path.join(dataDir, "Logs");
      let text = "";
      for (const file of existsSync(folder) ? await readdir(folder) : []) {
        if (file.startsWith("Event"))
          text += await readFile(path.join(folder, file), "utf8");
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
    await waitFor(
      () => stdout.includes("is running"),
      `the server to start (server output: ${output})`,
    );
    server.httpPort = listeningPort(stdout, "HTTP");
    server.wsPort = listeningPort(stdout, "WS");
    assert.ok(
      server.httpPort && server.wsPort,
      `no ports reported (server output: ${output})`,
    );
    server.url = `http://127.0.0.1:${server.httpPort}/`;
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
