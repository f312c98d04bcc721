#!/usr/bin/env node
// Development harness for the browser client: serves a player page shaped
// like the server's, the built client files, the pictures and sounds of
// resources/, and one local WebSocket test server per scenario:
//
//   /?Scenario=session   answers "Session" with "Language" and "Session" (default)
//   /?Scenario=hold      accepts the socket and never answers (the connecting view)
//   /?Scenario=close4000 .. close4003   closes with that code (4003 after "Session")
//   /?Scenario=farewell  answers "Session" with a farewell message, then drops
//   /?Scenario=drop      drops the socket before the session opens
//   /?Scenario=resume    opens the session, drops the socket once, and takes
//                        the "Reconnect" that follows (answering "RefreshTables")
//   /?Scenario=refused   points the page at a port that turns every connection away
//   /?Scenario=lobby     a lobby with lists for visitors, any login accepted,
//                        and a scripted hand at every table opened
//                        (lobbyScenario.mjs, handScripts.mjs)
//
//   node web/player/dev/server.mjs [--port 8080] [--client DIR]
//
// Without --client it bundles the client into a temporary folder and bundles
// again on every page load, so an edit shows on reload. GET /DevLog lists the
// requests the test servers received. Listens on 127.0.0.1 only.

import { createServer } from "node:http";
import { createServer as createNetServer } from "node:net";
import { mkdtemp, readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { WebSocketServer } from "ws";
import { lobbyConnection } from "./lobbyScenario.mjs";
import { kSampleParams, kSamplePlayerSettings, renderPlayerPage } from "./page.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const kRepo = path.resolve(here, "../../..");
const kHost = "127.0.0.1";
export const kSiteName = "Riverside Card Room";
export const kFarewellText = "The site password is incorrect.";

const kClientFiles = {
  clienthtm: ["client.htm", "text/html"],
  jqueryminjs: ["jquery.min.js", "application/javascript"],
  pokermincss: ["poker.min.css", "text/css"],
  pokerminjs: ["poker.min.js", "application/javascript"],
  manifest: ["manifest.json", "application/manifest+json"],
};

const kMime = {
  ".png": "image/png",
  ".gif": "image/gif",
  ".ogg": "audio/ogg",
  ".mp3": "audio/mpeg",
};

function languagePacket() {
  return {
    Command: "Language",
    Language: 0,
    Languages: 0,
    FontFamily: "Arial, sans-serif",
    LobbyButtonFull: "Fullscreen Mode",
    ConnectMessage: "Connecting ...",
  };
}

function sessionPacket(id, lobby = false) {
  const open = lobby ? "Yes" : "No";
  return {
    Command: "Session",
    ID: id,
    Site: kSiteName,
    Email: "desk@example.org",
    Web: "",
    AudioCrc: "00000000",
    ImageCrc: "00000000",
    Avatars: 64,
    BackgroundColor: "#C9BBA1",
    ReconKey: "0123456789ABCDEF0123",
    Lurking: open,
    LobbyChat: open,
    NewAccounts: open,
    AccountChanges: open,
    ChipTransfers: open,
    BalanceResets: open,
  };
}

// One WebSocket test server with a behaviour; every request it receives is
// appended to log as { scenario, packet }.
function scenarioServer(name, log, pace) {
  const wss = new WebSocketServer({ host: kHost, port: 0 });
  let sessions = 0;
  wss.on("connection", (ws) => {
    const lobby =
      name === "lobby"
        ? lobbyConnection(
            (packet) => ws.readyState === ws.OPEN && ws.send(JSON.stringify(packet)),
            () => ws.close(),
            pace,
          )
        : null;
    if (/^close400[0-2]$/.test(name)) {
      ws.close(Number(name.slice(5)));
      return;
    }
    ws.on("message", (data) => {
      let packet;
      try {
        packet = JSON.parse(String(data));
      } catch {
        packet = { unparsed: String(data) };
      }
      log.push({ scenario: name, packet });
      if (lobby && packet.Response !== "Session") return lobby(packet);
      if (packet.Response === "Reconnect" && name === "resume") {
        ws.send('{"Command":"RefreshTables"}');
        return;
      }
      if (packet.Response !== "Session" || name === "hold") return;
      if (name === "drop") {
        ws.terminate();
        return;
      }
      if (name === "close4003") {
        ws.close(4003);
      } else if (name === "farewell") {
        ws.send(JSON.stringify({ Command: "Message", Text: kFarewellText, Disconnect: "Yes" }));
        setTimeout(() => ws.terminate(), 1000);
      } else {
        sessions += 1;
        ws.send(JSON.stringify(languagePacket()));
        ws.send(JSON.stringify(sessionPacket(String(sessions).padStart(8, "0"), name === "lobby")));
        lobby?.(packet);
        if (name === "resume" && sessions === 1) setTimeout(() => ws.terminate(), 800);
        else setTimeout(() => ws.readyState === ws.OPEN && ws.send('{"Command":"Ping","Pong":"Yes"}'), 500);
      }
    });
  });
  return new Promise((resolve) => wss.on("listening", () => resolve(wss)));
}

// A port on which nothing listens (taken, then released).
// A port that turns every connection away at once, as a server that is not
// there does: the page sees its socket fail before it opens. Holding the
// port (rather than closing a probe and hoping) keeps another test's server
// from taking it meanwhile.
function refusingServer() {
  return new Promise((resolve, reject) => {
    const server = createNetServer((socket) => socket.resetAndDestroy?.() ?? socket.destroy());
    server.on("error", reject);
    server.listen(0, kHost, () => resolve(server));
  });
}

async function findResource(folder, name) {
  const manifest = JSON.parse(await readFile(path.join(folder, "manifest.json"), "utf8"));
  const wanted = name.toLowerCase();
  for (const [key, entry] of Object.entries(manifest)) {
    for (const file of entry.files ?? [entry.file]) {
      if (key.toLowerCase() === wanted || file.toLowerCase() === wanted) return path.join(folder, file);
    }
  }
  return null;
}

async function sendFile(res, file, type) {
  try {
    const body = await readFile(file);
    res.writeHead(200, { "Content-Type": type, "Cache-Control": "no-cache" });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
}

/**
 * Starts the harness. Options: port (0 = any), clientDir (built client files;
 * rebuild: bundle into it on every page load), pace (scales the pauses of the
 * scripted hands). Resolves to { url, log, close() }.
 */
export async function startDevServer({ port = 0, clientDir, rebuild = false, pace = 1 } = {}) {
  const log = [];
  const names = [
    "session",
    "hold",
    "close4000",
    "close4001",
    "close4002",
    "close4003",
    "farewell",
    "drop",
    "resume",
    "lobby",
  ];
  const servers = {};
  for (const name of names) servers[name] = await scenarioServer(name, log, pace);
  const refusing = await refusingServer();
  const refusedPort = refusing.address().port;
  const buildPlayer = rebuild ? (await import("../build.mjs")).buildPlayer : null;

  const http = createServer(async (req, res) => {
    const url = new URL(req.url ?? "/", `http://${kHost}`);
    const name = url.searchParams.get("Name") ?? "";
    const route = url.pathname.toLowerCase();
    if (route === "/") {
      const scenario = url.searchParams.get("Scenario") ?? "session";
      const wss = servers[scenario];
      if (!wss && scenario !== "refused") {
        res.writeHead(404, { "Content-Type": "text/plain" }).end(`Unknown scenario ${scenario}`);
        return;
      }
      if (buildPlayer) {
        try {
          await buildPlayer(clientDir, { typecheck: false });
        } catch (error) {
          res.writeHead(500, { "Content-Type": "text/plain" }).end(String(error));
          return;
        }
      }
      const packetPort = wss ? wss.address().port : refusedPort;
      const params = { ...kSampleParams, packetPort };
      const page = renderPlayerPage({ siteName: kSiteName, params, playerSettings: kSamplePlayerSettings });
      res.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-cache" });
      res.end(page);
    } else if (route === "/source") {
      const entry = kClientFiles[name.toLowerCase()];
      if (!entry) res.writeHead(404).end();
      else await sendFile(res, path.join(clientDir, entry[0]), `${entry[1]}; charset=utf-8`);
    } else if (route === "/image" || route === "/sound") {
      const folder = path.join(kRepo, "resources", route === "/image" ? "images" : "sounds");
      const file = await findResource(folder, name);
      if (!file) res.writeHead(404).end();
      else await sendFile(res, file, kMime[path.extname(file)] ?? "application/octet-stream");
    } else if (route === "/devlog") {
      res.writeHead(200, { "Content-Type": "application/json" }).end(JSON.stringify(log));
    } else {
      res.writeHead(404, { "Content-Type": "text/html" }).end("Invalid command");
    }
  });
  await new Promise((resolve) => http.listen(port, kHost, resolve));
  const url = `http://${kHost}:${http.address().port}/`;
  return {
    url,
    log,
    async close() {
      for (const wss of Object.values(servers)) {
        for (const client of wss.clients) client.terminate();
        await new Promise((resolve) => wss.close(resolve));
      }
      http.closeAllConnections?.();
      await new Promise((resolve) => http.close(resolve));
      await new Promise((resolve) => refusing.close(resolve));
    },
  };
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (flag) => {
    const i = args.indexOf(flag);
    return i >= 0 ? args[i + 1] : undefined;
  };
  const given = option("--client");
  const clientDir = given ? path.resolve(given) : await mkdtemp(path.join(tmpdir(), "q7-player-"));
  const server = await startDevServer({
    port: Number(option("--port") ?? 8080),
    clientDir,
    rebuild: !given,
  });
  console.log(
    `Player page: ${server.url}  (scenarios: ?Scenario=session|hold|close4000..close4003|farewell|drop|resume|refused|lobby)`,
  );
  const shutdown = () => server.close().then(() => process.exit(0));
  process.on("SIGINT", shutdown);
  process.on("SIGTERM", shutdown);
}
