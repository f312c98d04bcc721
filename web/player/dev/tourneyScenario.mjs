// The tournament side of the development harness's "lobby" scenario: one
// running tournament in the lobby list, and its tables: the level and its
// clock, the blinds, the player's statistics with his rank, a chop vote and
// proposal; accepting or declining the chop moves the player to table 2
// (the table he leaves shows him gone), as balancing would.

import { kFamilies, tableState } from "./handScripts.mjs";

export const kTourney = "Sunday Special";

export function tournamentLobby() {
  return {
    Command: "TournamentLobby",
    Clear: "Yes",
    Count: 1,
    ID: [kTourney],
    SnG: ["No"],
    Shootout: ["No"],
    Game: ["NL Hold'em"],
    GameIndex: [2],
    Primary: ["Yes"],
    Buyin: [100],
    EntryFee: [10],
    Ticket: [""],
    Rebuy: ["+R"],
    Reentry: [""],
    TS: [6],
    PreReg: ["No"],
    Reg: [0],
    Max: [60],
    Starts: ["Playing: 9/12"],
    StartsSort: ["Playing: 00000009/0000000C"],
    StartMin: [0],
    StartTime: ["No"],
    StartCode: ["No"],
    Running: ["Yes"],
    Tables: [2],
    Password: ["No"],
    VisPerm: [""],
  };
}

/** The packets that open a table of the tournament, the hero seated or not. */
export function tourneyTablePackets(table, hero, seated) {
  const address = { Table: table, Type: "T" };
  const state = tableState(kFamilies.holdem, seated ? hero : "Gina");
  return [
    {
      Command: "OpenTable",
      ...address,
      Game: "holdem",
      Limit: "no",
      Mix: "",
      Graphic: "",
      OnColor: "",
      OffColor: "",
      Beep: "No",
      SnG: "No",
      Straddle: "No",
      Primary: "Yes",
      CanResign: "Yes",
      OnBreak: "No",
      RebuyFee: 11,
      MinChip: 1,
    },
    { Command: "Table", ...address, ...state },
    { Command: "TableBanners", ...address, Left: "NL Hold'em", Middle: "", Right: "25/50" },
    { Command: "TableMessage", ...address, Text: "" },
    { Command: "LevelTimer", ...address, Level: 3, Timer: 245, Pause: "No" },
    {
      Command: "PlayerStats",
      ...address,
      Count: 3,
      Line: ["Level:       3", "Next break:  -0:12:00", "Your rank:   3/9"],
    },
    { Command: "ICMChop", ...address, Seats: ["No", "Yes", "Yes", "No", "No", "No"], Caption: "Chop: 2/4" },
  ];
}

/** The chop proposal to the hero. */
export function chopProposal(table) {
  return {
    Command: "ICMChopCalc",
    Table: table,
    Type: "T",
    Show: "Yes",
    Payouts: ["600", "300", "100"],
    Players: ["Carol", "Alice", "Bob", "Dmitri"],
    Stacks: ["5000", "3000", "2000", "1000"],
    Chops: ["380.5", "290", "210", "119.5"],
  };
}

/** The hero's move from `from` to `to`: the new table opens, the old one lets him go. */
export function movePackets(from, to, hero) {
  return [
    ...tourneyTablePackets(to, hero, true),
    { Command: "Table", Table: from, Type: "T", ...tableState(kFamilies.holdem, "Gina") },
  ];
}
