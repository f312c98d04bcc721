// A scripted admin server for the console's browser tests, answering on the
// page's WebSocket through Playwright's routeWebSocket: the login with the
// rotating hash (a wrong hash is refused and counted), reconnects with the
// stored hash, and a small world of accounts, ring games, tournaments,
// sessions, logs, lists and settings that the commands read and change.
// Every command received is kept in `seen` for the test to check.

import { createHash, randomBytes } from "node:crypto";

export const kPassword = "correct horse";

export function sha256Hex(text) {
  return createHash("sha256").update(text, "utf8").digest("hex").toUpperCase();
}

export function storedHashOf(password, salt = randomBytes(4).toString("hex").toUpperCase()) {
  return `${salt}-${sha256Hex(sha256Hex(password + salt))}`;
}

const kAccountFields = ["Player", "Online", "Creator", "Balance", "Email"];
const kRingFields = ["Name", "Game", "Seats", "Status", "SB", "BB"];
const kTrnyFields = ["Name", "Game", "Seats", "Status", "BuyIn"];

function ringProperties(game) {
  return {
    Key: ["GameID", "GameType", "Seats", "SmallBlind", "BigBlind", "Note"],
    Prop: ["Name", "Game", "Seats", "Small blind", "Big blind", "Note"],
    Val: [game.Name, game.Game, game.Seats, game.SB, game.BB, ""],
    Edit: ["Yes", "Yes", "Yes", "Yes", "Yes", "No"],
    Type: ["ptStr", "ptPick", "ptInt", "ptCur", "ptCur", "ptMemo"],
    Pick: ["", "No Limit Hold'em|Pot Limit Omaha|Razz", "", "", "", ""],
    Help: ["The table's name.", "The game played.", "Seats at the table: 2 to 10.", "", "", "A note for administrators."],
  };
}

/** The world and the handler; `attach(page)` routes the page's admin socket here. */
export function adminPeer() {
  const world = {
    adminHash: storedHashOf(kPassword),
    badLogins: 0,
    sessions: 0,
    accounts: new Map([
      ["alice", { Player: "alice", Online: "Yes", Creator: "", Balance: "1,500.00", Email: "alice@example.org" }],
      ["bob", { Player: "bob", Online: "No", Creator: "Administrator", Balance: "20.00", Email: "bob@example.org" }],
      ["carol", { Player: "carol", Online: "No", Creator: "", Balance: "310.25", Email: "<img src=x onerror=alert(1)>" }],
    ]),
    ring: new Map([
      ["Main Street", { Name: "Main Street", Game: "No Limit Hold'em", Seats: "9", Status: "Playing", SB: "1", BB: "2" }],
      ["Omaha Lounge", { Name: "Omaha Lounge", Game: "Pot Limit Omaha", Seats: "6", Status: "Offline", SB: "2", BB: "5" }],
    ]),
    accountLayout: null,
    hands: new Map([
      [
        "1207",
        [
          "Hand #1207-3 - 2026-12-13 21:04:11",
          "Game: No Limit Hold'em (1 - 2) - Table: Main Street",
          "Seat 1: alice (150)",
          "Seat 2: bob (42.50)",
          "alice posts small blind 1",
          "bob posts big blind 2",
          "** Hole Cards ** [alice: Ah Kd] [bob: <b>7c</b> 2s]",
          "alice raises to 6",
          "bob folds",
          "alice wins Pot (4)",
        ].join("\r\n"),
      ],
    ]),
    profiles: new Map([["Cashier", '{"acctBalance":"ReadWrite","logEvent":"Read"}']]),
  };
  const seen = [];
  const sockets = [];

  const send = (ws, packet) => ws.send(JSON.stringify(packet));
  const message = (ws, ...lines) => send(ws, { Command: "AdminMessage", Message: lines });
  const rows = (fields, records) => {
    const packet = { Count: records.length };
    records.forEach((r, i) => (packet[`Values${i + 1}`] = fields.map((f) => r[f] ?? "")));
    return packet;
  };
  const accountsGrid = () => {
    const layout = world.accountLayout ?? kAccountFields.map((f) => `${f}|${f === "Email" ? "No" : "Yes"}|125`);
    const names = layout.map((l) => l.split("|")[0]);
    return {
      Fields: names,
      Numbers: names.map((n) => (n === "Balance" ? "Yes" : "No")),
      Show: layout.map((l) => l.split("|")[1]),
      Widths: layout.map((l) => l.split("|")[2] ?? "125"),
    };
  };

  function handle(ws, state, packet) {
    seen.push(packet);
    const c = packet.Command;
    if (c === "AdminLoginRequest") {
      state.id = `A-${String(++world.sessions).padStart(8, "0")}`;
      if (String(packet.UserName).toLowerCase() !== "administrator") return message(ws, `User name ${packet.UserName} not found`);
      return send(ws, { Command: "AdminLoginSalt", SessionID: state.id, UserName: "Administrator", Salt: world.adminHash.split("-")[0] });
    }
    if (c === "AdminLogin") {
      if (world.badLogins >= 3) return message(ws, "Bad password maximum reached. Try again after 5 minutes.");
      if (!packet.Hash || !packet.NextHash) return message(ws, "Invalid password hash");
      if (sha256Hex(packet.Hash) !== world.adminHash.split("-")[1]) {
        world.badLogins++;
        return message(ws, "Password is incorrect");
      }
      world.adminHash = packet.NextHash;
      state.user = "Administrator";
      return send(ws, { Command: "AdminLogin", UserName: "Administrator" });
    }
    if (c === "AdminReconnect") {
      if (String(packet.Hash).split("-")[1] !== world.adminHash.split("-")[1]) return; // silence, as the server
      state.id = `A-${String(++world.sessions).padStart(8, "0")}`;
      state.user = "Administrator";
      return send(ws, { Command: "AdminReconnect", SessionID: state.id, UserName: "Administrator" });
    }
    if (!state.user || packet.SessionID !== state.id) return;
    switch (c) {
      case "ServerInfo":
        return send(ws, { Command: "ServerInfo", SessionID: state.id, Version: "7.30", Is64Bit: "No", LogMax: 500 });
      case "StatusUpdate":
        return send(ws, {
          Command: "StatusUpdate", Running: "Yes", Logins: 3, FilledSeats: 5, RunningRing: 1, RunningTrny: 0,
          Memory: 49370112, Threads: 17, CPU: 2.5, UpSeconds: 3725, UpTime: "0 days 01:02:05",
        });
      case "AccountsInit":
        return send(ws, { Command: "AccountsInit", ...accountsGrid(), Custom: ["", "", "", "", ""], ...rows(accountsGrid().Fields, [...world.accounts.values()]) });
      case "AccountsGrid":
        world.accountLayout = packet.Fields;
        return send(ws, { Command: "AccountsGrid", ...accountsGrid() });
      case "RingGamesInit":
        return send(ws, {
          Command: "RingGamesInit", Fields: kRingFields, Numbers: ["No", "No", "Yes", "No", "Yes", "Yes"],
          Show: kRingFields.map(() => "Yes"), Widths: ["160", "160", "70", "90", "70", "70"], Custom: [],
          ...rows(kRingFields, [...world.ring.values()]),
        });
      case "RingGamesEditRequest": {
        const name = packet.Action === "Edit" ? packet.Tables[0] : "";
        const game = world.ring.get(name) ?? { Name: "Ring Game #3", Game: "No Limit Hold'em", Seats: "9", SB: "1", BB: "2" };
        return send(ws, { Command: "RingGamesEditRequest", Action: packet.Action, Tables: packet.Tables ?? [], ...ringProperties(game) });
      }
      case "RingGamesEdit": {
        const values = Object.fromEntries(packet.Keys.map((k, i) => [k, packet.Values[i]]));
        if (values.Seats !== undefined && !(Number(values.Seats) >= 2 && Number(values.Seats) <= 10))
          return message(ws, "Seat count must be from 2 to 10");
        const name = packet.Action === "Edit" ? packet.Tables[0] : values.GameID;
        const game = { ...(world.ring.get(name) ?? { Name: name, Status: "Offline" }) };
        if (values.Seats) game.Seats = values.Seats;
        if (values.GameType) game.Game = values.GameType;
        world.ring.set(name, game);
        send(ws, { Command: "RingGamesEditOk" });
        for (const s of sockets) if (s.state.user) send(s.ws, { Command: "RingGamesUpdate", GameID: name, Action: "Ref", Values: game });
        return;
      }
      case "RingGamesView":
        if (packet.Action === "Open") {
          send(ws, { Command: "RingGamesPlaying", Table: packet.Table, Count: 2, Players: ["alice", "bob"], Chips: [150, 42.5], Nets: [50, -7.5] });
          send(ws, { Command: "RingGamesWaiting", Table: packet.Table, Count: 1, Players: ["carol"] });
        }
        return;
      case "TournamentsInit":
        return send(ws, {
          Command: "TournamentsInit", Fields: kTrnyFields, Numbers: ["No", "No", "Yes", "No", "Yes"], Show: kTrnyFields.map(() => "Yes"),
          Widths: kTrnyFields.map(() => "125"), Custom: [],
          ...rows(kTrnyFields, [{ Name: "Sunday Special", Game: "No Limit Hold'em", Seats: "9", Status: "Registering", BuyIn: "10.00" }]),
        });
      case "ConnectionsInit":
        return send(ws, {
          Command: "ConnectionsInit", Headers: ["SessionID", "Status", "Player", "Lang", "IP", "Connect"], Numbers: ["No", "No", "No", "Yes", "No", "No"],
          Count: 2, Values1: ["00000001", "Logged in", "alice", "0", "10.0.0.7", "2026-12-13 20:01"], Values2: ["00000002", "Lobby", "", "0", "10.0.0.9", "2026-12-13 20:05"],
        });
      case "AdminConnectionsInit":
        return send(ws, {
          Command: "AdminConnectionsInit", Headers: ["SessionID", "Admin", "IP", "Proxy", "Connect", "Login", "LastAct"], Numbers: ["No", "No", "No", "No", "No", "No", "No"],
          Count: 1, Values1: [state.id, "Administrator", "127.0.0.1", "", "2026-12-13 21:00", "2026-12-13 21:00", "2026-12-13 21:01"],
        });
      case "BlacklistInit":
        return send(ws, { Command: "BlacklistInit", ID: ["00000001"], Date: ["2026-12-01 10:00"], Player: ["mallory"], IP: ["203.0.113.*"], PC: [""], Match: ["Any"], Note: ["Chargebacks"] });
      case "EMailListsInit":
        return send(ws, { Command: "EMailListsInit", Names: ["Newsletter", "VIP"], List0: ["alice@example.org", "bob@example.org"], List1: ["carol@example.org"] });
      case "EventLogInit":
        return send(ws, { Command: "EventLogInit", Count: 2, Log: ["2026-12-13 21:00:00 | Admin | AdminLogin from A-00000001", "2026-12-13 21:00:01 | Table | Main Street started"] });
      case "ErrorLogInit":
        return send(ws, { Command: "ErrorLogInit", Count: 1, Log: ["2026-12-13 20:00:00 | SendMail error: connection refused"] });
      case "SystemInit":
        return send(ws, {
          Command: "SystemInit", Count: 3, Key: ["SiteName", "AdminTimeout", "SMTPPassword"], Value: ["Riverside Card Room", "0", "********"],
          Desc: ["Site name", "Admin timeout", "SMTP password"], Help: ["The site's name.", "Minutes.", ""], LiveEdit: ["Yes", "Yes", "Yes"], SMEdit: ["Yes", "Yes", "Yes"], Rights: ["Yes", "Yes", "Yes"],
        });
      case "AdminRightsInit":
        return send(ws, {
          Command: "AdminRightsInit",
          SysKey: ["sysStartButton", "sysSiteName"], SysProp: ["Toolbar: Start", "Site Information: Site name"],
          RingKey: ["ringAddButton", "ringSeats"], RingProp: ["Toolbar: Add", "Seats"],
          TrnyKey: [], TrnyProp: [],
          AcctKey: ["acctBalance", "acctEmail"], AcctProp: ["Balance", "Email"],
          ConnKey: [], ConnProp: [], LogKey: ["logError", "logEvent"], LogProp: ["Error Log", "Event Log"], LangKey: [], LangProp: [],
        });
      case "AdminRightsProfiles": {
        const names = [...world.profiles.keys()].sort();
        const packet = { Command: "AdminRightsProfiles", Profiles: names };
        names.forEach((name, i) => (packet[`Rights${i + 1}`] = world.profiles.get(name)));
        return send(ws, packet);
      }
      case "AdminRightsSet":
        if (packet.Rights === "") world.profiles.delete(packet.Profile);
        else world.profiles.set(packet.Profile, packet.Rights);
        return undefined;
      case "VacuumDatabases":
        if (!packet.Databases?.length) return message(ws, "No databases specified");
        return message(ws, ...packet.Databases.map((name) => `${name} successfully vacuumed`));
      case "AccountsTransactions":
        return send(ws, {
          Command: "AccountsTransactions", Count: 2, Date: ["2026-12-13 20:00:01", "2026-12-13 20:05:09"], Player: ["alice", "alice"],
          Currency: ["Primary", "Primary"], Change: ["100.00", "-20.00"], Balance: ["1,520.00", "1,500.00"], Source: ["Admin: Administrator", "Ring: Main Street"],
        });
      case "AccountsPermission":
        if (packet.Action === "Find")
          return send(ws, { Command: "AccountsPermission", Action: "Find", Permission: packet.Permission, Accounts: ["bob", "dave"] });
        if (!/^[A-Za-z0-9]{1,15}$/.test(packet.Permission))
          return message(ws, `Permission token "${packet.Permission}" is invalid (15 alphanumeric characters max)`);
        return message(ws, `Accounts affected: ${packet.Accounts.length} of ${packet.Accounts.length}`);
      case "TournamentsPick":
        return send(ws, { Command: "TournamentsPick", Tournaments: ["Sunday Special", "Monday Turbo"] });
      case "TournamentsRegister":
        return message(ws, `Players registered: ${packet.Accounts.length}`);
      case "HandHistory":
      case "HandHistoryExport": {
        const text = world.hands.get(packet.Hand);
        if (!text) return message(ws, `Hand not found: ${packet.Hand}`);
        const shown = packet.Command === "HandHistory" ? text : `Tracker layout, hero ${packet.Hero || "no hero"}\r\n${text}`;
        return send(ws, { Command: packet.Command, Hand: packet.Hand, Text: shown });
      }
      case "SystemThreads":
        return send(ws, { Command: "SystemThreads", Count: 2, ID: ["4101", "4102"], Name: ["QL_Log", "QL_Ring (Main Street)"] });
      default:
        return undefined;
    }
  }

  return {
    world,
    seen,
    sockets,
    /** Routes the page's admin socket to this peer. */
    async attach(page) {
      await page.routeWebSocket(/\/admin$/, (ws) => {
        const entry = { ws, state: { id: "", user: "" } };
        sockets.push(entry);
        ws.onMessage((text) => handle(ws, entry.state, JSON.parse(String(text))));
        ws.onClose(() => sockets.splice(sockets.indexOf(entry), 1));
      });
    },
    /** Sends a packet to every logged-in console. */
    broadcast(packet) {
      for (const { ws, state } of sockets) if (state.user) send(ws, packet);
    },
    seenCommands: (name) => seen.filter((p) => p.Command === name),
  };
}
