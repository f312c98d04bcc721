// The "lobby" scenario of the development harness: a site that lets
// visitors watch (lists before login), logs anybody in (the password is not
// checked), and plays one scripted hand at any table the browser opens, the
// game family chosen by the table's name. Answers the account requests the
// lobby's menus send with sample values.

import { handSteps, kFamilies, openTablePackets } from "./handScripts.mjs";
import { lobbyChat, logins, playerInfo, ringGameLobby, waiting } from "./lobbyPackets.mjs";
import { chopProposal, kTourney, movePackets, tournamentLobby, tourneyTablePackets } from "./tourneyScenario.mjs";

function familyOf(table) {
  return Object.keys(kFamilies).find((name) => kFamilies[name].table === table) ?? "holdem";
}

/**
 * Handles one socket; send(packet) writes to it. pace scales the hand's
 * pauses (tests play faster than people). Returns the request handler.
 */
export function lobbyConnection(send, close, pace = 1) {
  const state = { player: "", seed: "", finish: null, timers: [] };
  const play = (steps) => {
    let at = 0;
    for (const [ms, packet] of steps) {
      if (packet === "WAIT") return;
      at += ms * pace;
      state.timers.push(setTimeout(() => send(packet), at));
    }
  };
  const answers = {
    Session: () => {
      send(ringGameLobby());
      send(tournamentLobby());
      send(logins());
      lobbyChat().forEach(send);
    },
    Reconnect: (p) => {
      state.player = String(p.Player ?? "");
      send(ringGameLobby());
      send({ Command: "RefreshTables" });
    },
    LoginRequest: (p) => send({ Command: "LoginSalt", Player: p.Player, Salt: "0A1B2C3D" }),
    Login: (p) => {
      state.player = String(p.Player ?? "");
      state.seed = String(p.NextHash ?? p.SessionKey ?? "");
      send({
        Command: "Login",
        Status: "Ok",
        Player: state.player,
        PlayerKey: "00112233445566778899",
        Avatar: 12,
        AvatarFile: "No",
        AvatarCrc: "0",
        Permissions: "",
        Email: "player@example.org",
      });
      send({ Command: "PlayerSettings", Settings: {} });
      send({ Command: "TablesSitting", Tables: [] });
      send({ Command: "TablesWaiting", Tables: [] });
      send(ringGameLobby());
    },
    LogoutRequest: () => send({ Command: "LogoutRequest", Message: "Ok" }),
    Logout: () => close(),
    GameSelected: (p) => {
      send(playerInfo(p.Table));
      send(waiting(p.Table));
    },
    TableInfo: (p) =>
      send({
        Command: "TableInfo",
        Table: p.Table,
        Type: "R",
        Target: "Lobby",
        Desc: "",
        Count: 2,
        Line: [`Table name:  ${p.Table}`, "Seats:       6"],
      }),
    Balance: () =>
      send({ Command: "Balance", Available: 1250.5, Available2: 0, InPlay: 100, InPlay2: 0, Total: 1350.5, Total2: 0 }),
    News: () => send({ Command: "News", Text: "Welcome to the <b>new</b> card room!<br>Second line" }),
    LobbyChat: (p) => send({ Command: "LobbyChat", Player: state.player, Text: p.Text, Color: "#FFFFFF", Title: "" }),
    Chat: (p) =>
      send({
        Command: "Chat",
        Table: p.Table,
        Type: "R",
        Player: state.player,
        Text: p.Text,
        Color: "#FFFFFF",
        Title: "",
        Chips: "No",
      }),
    OpenTable: (p) => {
      if (p.Type === "T") {
        // The hero plays at table 1; a chop is proposed to him at once.
        const table = String(p.Table);
        const seated = state.player !== "" && table === `${kTourney} - Table 1`;
        tourneyTablePackets(table, state.player, seated).forEach(send);
        if (seated) state.timers.push(setTimeout(() => send(chopProposal(table)), 300 * pace));
        return;
      }
      const family = familyOf(p.Table);
      const hero = state.player || "Alice";
      openTablePackets(family, hero).forEach(send);
      if (!state.player) return;
      const hand = handSteps(family, hero, state.seed);
      state.finish = hand.finish;
      play(hand.steps);
    },
    Button: (p) => {
      if (state.finish) play(state.finish(p.Amount));
      state.finish = null;
    },
    CloseTable: (p) => {
      if (p.Type !== "T") state.timers.forEach(clearTimeout);
    },
    // Whatever the answer, the hero is moved to table 2 next.
    ICMChopSelect: () => movePackets(`${kTourney} - Table 1`, `${kTourney} - Table 2`, state.player).forEach(send),
  };
  return (packet) => answers[packet.Response]?.(packet);
}
