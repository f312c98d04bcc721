// Lobby packets for the development harness: a ring game list, the logins
// and a line of lobby chat, with hostile text in names and chat so the
// client can be seen to show it as text.

export const kHostile = `<img src=x onerror="window.__q7xss=1">&amp;<b>bold</b>`;

export const kRingGames = [
  ["Riverside NL", "No Limit Hold'em", 2, 9, 0.5, 1, 0, 40, 100, 6, 2, "No"],
  ["Omaha Lounge", "Pot Limit Omaha Hi-Lo", 12, 6, 1, 2, 0, 80, 200, 3, 0, "No"],
  ["Stud Corner", "Limit Stud", 40, 8, 2, 4, 0.5, 40, 200, 4, 1, "No"],
  ["Razz Den", "Limit Razz", 39, 8, 1, 2, 0.25, 20, 100, 0, 0, "Yes"],
  ["Big Six", "No Limit Omaha-6", 25, 6, 5, 10, 0, 500, 1000, 6, 3, "No"],
  ["Courchevel Club", "Pot Limit Courchevel", 32, 6, 1, 2, 0, 100, 200, 2, 0, "No"],
  ["Five Alive", "Pot Limit Omaha-5", 16, 6, 0.25, 0.5, 0, 20, 50, 5, 0, "No"],
  ["Heads Up", "No Limit Hold'em", 2, 2, 25, 50, 0, 2000, 5000, 1, 0, "Perm"],
];

export function ringGameLobby() {
  const col = (i) => kRingGames.map((g) => g[i]);
  return {
    Command: "RingGameLobby",
    Clear: "Yes",
    Count: kRingGames.length,
    ID: col(0),
    Game: col(1),
    GameIndex: col(2),
    Primary: kRingGames.map(() => "Yes"),
    Seats: col(3),
    StartCode: kRingGames.map(() => "No"),
    StakesLo: col(4),
    StakesHi: col(5),
    Ante: col(6),
    BuyinMin: col(7),
    BuyinMax: col(8),
    Players: col(9),
    Waiting: col(10),
    Password: col(11),
    VisPerm: kRingGames.map(() => ""),
  };
}

export function logins() {
  const players = ["Bob", "Carol", "Dmitri", kHostile.slice(0, 12), "Erin", "Farouk"];
  return {
    Command: "Logins",
    Clear: "Yes",
    Total: players.length,
    Player: players,
    RealName: players.map(() => ""),
    Location: ["Oslo", "Lyon", "Riga", kHostile, "Cork", "Tunis"],
    Login: players.map((_, i) => `2026-12-13 1${i}:0${i}:00`),
  };
}

export function playerInfo(table) {
  return {
    Command: "PlayerInfo",
    Table: table,
    Type: "R",
    Count: 3,
    Player: ["Bob", "Carol", kHostile.slice(0, 12)],
    Chips: [98.5, 140, 60],
    Net: [-1.5, 40, -40],
  };
}

export function waiting(table) {
  return { Command: "Waiting", Table: table, Type: "R", Count: 2, Wait: ["Erin", "Farouk"] };
}

export function lobbyChat() {
  return [
    { Command: "LobbyChat", Player: "Carol", Text: "Good luck at the tables tonight!", Color: "#7fd0ff", Title: "" },
    { Command: "LobbyChat", Player: "Mallory", Text: kHostile, Color: "red;background:url(x)", Title: "" },
  ];
}
