// Scripted hands for the development harness: the packets a table sends
// while one hand of each game family is played, with the server's pauses
// between them. The browser's player sits in seat 1; the other seats play
// themselves. The script stops when the player must act (a "Buttons"
// packet) and goes on with his answer.

import { createHash, randomBytes } from "node:crypto";

export const kFamilies = {
  holdem: { game: "holdem", limit: "no", name: "No Limit Hold'em", hole: 2, table: "Riverside NL" },
  omaha: { game: "omaha", limit: "pot", name: "Pot Limit Omaha Hi-Lo", hole: 4, table: "Omaha Lounge" },
  omaha5: { game: "omaha5", limit: "pot", name: "Pot Limit Omaha-5", hole: 5, table: "Five Alive" },
  omaha6: { game: "omaha6", limit: "no", name: "No Limit Omaha-6", hole: 6, table: "Big Six" },
  courchevel: {
    game: "omaha5",
    limit: "pot",
    name: "Pot Limit Courchevel",
    hole: 5,
    table: "Courchevel Club",
    courchevel: true,
  },
  stud: { game: "stud", limit: "fixed", name: "Limit Stud", hole: 7, table: "Stud Corner", stud: true },
  razz: { game: "razz", limit: "fixed", name: "Limit Razz", hole: 7, table: "Razz Den", stud: true },
};

const kOthers = ["Bob", "Carol", "Dmitri", "Erin", "Farouk"];

/** Card code from rank (2..14) and suit (0 clubs .. 3 spades). */
const card = (rank, suit) => (rank - 2) * 4 + suit + 1;

// Fixed cards so screenshots are the same every time.
const kHoles = [
  [card(14, 3), card(13, 3), card(12, 1), card(11, 2), card(10, 0), card(9, 3), card(5, 1)],
  [card(9, 2), card(9, 1), card(8, 0), card(7, 0), card(4, 3), card(3, 2), card(2, 2)],
  [card(6, 0), card(5, 0), card(4, 1), card(3, 1), card(2, 1), card(14, 0), card(13, 1)],
  [card(12, 3), card(12, 2), card(11, 0), card(10, 1), card(8, 2), card(7, 3), card(6, 3)],
];
const kBoard = [card(14, 2), card(10, 3), card(7, 1), card(4, 0), card(2, 3)];

/** The hand helper's two values masked as the server does. */
export function maskRanks(seed, high, low) {
  const part = (value) => {
    const salt = randomBytes(8).toString("hex").toUpperCase();
    const key = parseInt(
      createHash("sha256")
        .update(seed + salt, "utf8")
        .digest("hex")
        .slice(0, 8),
      16,
    );
    return [salt, ((value ^ key) >>> 0).toString(16).toUpperCase().padStart(8, "0")];
  };
  const [HSalt, HRank] = part(high);
  const [LSalt, LRank] = part(low);
  return { HSalt, LSalt, HRank, LRank, SixPlus: "No" };
}

export function maskCards(seed, codes) {
  const salt = randomBytes(8).toString("hex").toUpperCase();
  const digest = createHash("sha256")
    .update(seed + salt, "utf8")
    .digest("hex")
    .toUpperCase();
  const fields = { Salt: salt };
  for (let i = 1; i <= 6; i++) {
    const key = parseInt(digest.slice(2 * i - 2, 2 * i), 16);
    fields[`Card${i}`] = (((codes[i - 1] ?? 0) ^ key) & 0xff).toString(16).toUpperCase().padStart(2, "0");
  }
  return fields;
}

export function tableState(family, hero, { chips = [100, 96, 100, 140] } = {}) {
  const seats = family.stud ? 8 : 6;
  const players = [hero, ...kOthers].slice(0, 4);
  const per = (fn, empty) => Array.from({ length: seats }, (_, i) => (i < players.length ? fn(i) : empty));
  const state = {
    Password: "No",
    Seats: seats,
    Dealer: 4,
    Special: 0,
    Turn: 0,
    Straddle: "No",
    RunItTwice: "Yes",
    Game: family.game,
    Avatar: per((i) => [12, 3, 27, 44][i], ""),
    AvatarCrc: per(() => "0", ""),
    Player: per((i) => players[i], ""),
    Title: per(() => "", ""),
    Level: per(() => "", ""),
    Custom: per(() => "", ""),
    RealName: per(() => "", ""),
    Gender: per(() => "", ""),
    Location: per(() => "", ""),
    Action: per(() => 0, 0),
    Chips: per((i) => chips[i], ""),
    Time: per(() => 30, 0),
    Away: per(() => "", ""),
    Bet: per(() => 0, ""),
    Twice: per(() => "No", "No"),
    Bounty: per(() => 0, 0),
  };
  for (let c = 1; c <= 7; c++) state[`Card${c}`] = per(() => 0, "");
  state.Pot = [0, 0, 0, 0, 0, 0, 0, 0, 0];
  state.Total = 0;
  state.Board = [0, 0, 0, 0, 0];
  state.Board2 = [0, 0, 0, 0, 0];
  return state;
}

/** The packets that open the table for the browser. */
export function openTablePackets(familyName, hero) {
  const family = kFamilies[familyName];
  const address = { Table: family.table, Type: "R" };
  return [
    {
      Command: "OpenTable",
      ...address,
      Game: family.game,
      Limit: family.limit,
      Mix: "",
      Graphic: "",
      OnColor: "",
      OffColor: "",
      Beep: "No",
      SnG: "No",
      Straddle: "Yes",
      Primary: "Yes",
      CanResign: "No",
      OnBreak: "No",
      RebuyFee: 0,
      MinChip: 0.25,
    },
    { Command: "Table", ...address, ...tableState(family, hero) },
    {
      Command: "TableInfo",
      ...address,
      Target: "Table",
      Desc: "A friendly table",
      Count: 3,
      Line: [`Table name:   ${family.table}`, `Game:         ${family.name}`, "Seats:        6"],
    },
    { Command: "TableBanners", ...address, Left: family.name, Middle: "", Right: "1/2" },
    { Command: "TableMessage", ...address, Text: "" },
    { Command: "Straddle", ...address, Check: "No" },
  ];
}

/**
 * One hand as [pause ms, packet] steps; a step with the packet "WAIT" stops
 * until the player answers. seed unmasks the player's cards.
 */
export function handSteps(familyName, hero, seed) {
  const family = kFamilies[familyName];
  const a = { Table: family.table, Type: "R" };
  const steps = [];
  const add = (ms, packet) => steps.push([ms, { ...packet, ...a, Command: packet.Command }]);
  const chips = [100, 96, 100, 140];
  const act = (seat, sound, ms, action, bet) => {
    chips[seat - 1] -= bet;
    add(ms, {
      Command: "ActionChips",
      Sound: sound,
      Time: 1500,
      Chips: chips[seat - 1],
      Seat: seat,
      Action1: action,
      Action2: "",
    });
    if (bet) add(0, { Command: "Bet", Bet: bet, Seat: seat });
  };
  add(0, { Command: "TableHeader", Hand: "1007" });
  add(0, { Command: "Dealer", Dealer: 4 });
  add(0, { Command: "SitOut", Show: "Yes" });
  act(1, "bet", 300, family.stud ? "Post Ante" : "Post SB", family.stud ? 0.5 : 1);
  act(2, "bet", 300, family.stud ? "Post Ante" : "Post BB", family.stud ? 0.5 : 2);
  add(300, { Command: "Deal", Seats: "1234" });
  const hero1 = kHoles[0].slice(0, family.stud ? 2 : family.hole);
  add(0, { Command: "ECards", Hand: "1007", ...maskCards(seed, hero1), Show: "No" });
  if (family.stud) {
    add(300, {
      Command: "Street",
      Street: 3,
      Cards: [kHoles[0][2], kHoles[1][2], kHoles[2][2], kHoles[3][2], 0, 0, 0, 0],
    });
    add(400, {
      Command: "Street",
      Street: 4,
      Cards: [kHoles[0][3], kHoles[1][3], kHoles[2][3], kHoles[3][3], 0, 0, 0, 0],
    });
  }
  if (family.courchevel) add(300, { Command: "PreFlop", Board1: kBoard[0] });
  // A pair of aces, king, ten and seven (razz: an 8-5-4-3-A low).
  add(0, {
    Command: "HandHelper",
    ...maskRanks(seed, family.game === "razz" ? 0 : 0x2eeda7, family.game === "razz" ? 0x185431 : 0),
  });
  add(300, { Command: "HotSeat", Seat: 3 });
  add(0, { Command: "TimeLeft", Seat: 3, Time: 20, Beep: "No" });
  act(3, "check", 600, "Call", 2);
  add(0, { Command: "HotSeat", Seat: 4 });
  act(4, "check", 600, "Fold", 0);
  add(0, { Command: "Cards", Seat: 4, Card1: 0, Card2: 0, Card3: 0, Card4: 0, Card5: 0, Card6: 0, Card7: 0 });
  add(0, { Command: "Chat", Player: "Dealer", Text: "Erin folds", Color: "#C0C0C0", Title: "", Chips: "No" });
  add(0, {
    Command: "Chat",
    Player: "Mallory",
    Text: `<script>window.__q7xss=2</script> nice hand`,
    Color: "#FFFFFF",
    Title: "",
    Chips: "No",
  });
  add(300, { Command: "BetCollection", Pot: 0, Seat1: 1, Seat2: 2, Seat3: 2 });
  add(0, { Command: "Total", Total: 5 });
  if (!family.stud)
    add(600, {
      Command: "Flop",
      Stage: 0,
      Courchevel: family.courchevel ? "Yes" : "No",
      Board1: kBoard[0],
      Board2: kBoard[1],
      Board3: kBoard[2],
    });
  else add(600, { Command: "Street", Street: 5, Cards: [kHoles[0][4], kHoles[1][4], kHoles[2][4], 0, 0, 0, 0, 0] });
  if (!family.stud) add(600, { Command: "Turn", Stage: 0, Board4: kBoard[3] });
  else add(600, { Command: "Street", Street: 6, Cards: [kHoles[0][5], kHoles[1][5], kHoles[2][5], 0, 0, 0, 0, 0] });
  add(300, { Command: "HotSeat", Seat: 1 });
  add(0, { Command: "TimeLeft", Seat: 1, Time: 25, Beep: "No" });
  const fixed = family.limit === "fixed";
  add(0, {
    Command: "Buttons",
    Button1: "Fold",
    Button2: "Check",
    Button3: "Bet",
    Button4: "",
    Preflop: "No",
    BringIn: 0,
    Call: 0,
    MinRaise: fixed ? 4 : 2,
    MaxRaise: fixed ? 4 : 94,
    IncRaise: fixed ? 0 : 92,
    Multiple: 0.25,
    BB: 2,
    Bet: 0,
    Pot: 5,
    TimeBank: 30,
  });
  steps.push([0, "WAIT"]);
  return { steps, finish: (amount) => finishSteps(family, a, amount, chips) };
}

function finishSteps(family, a, amount, chips) {
  const steps = [];
  const add = (ms, packet) => steps.push([ms, { ...packet, ...a, Command: packet.Command }]);
  const bet = Math.max(0, Number(amount) || 0);
  add(0, { Command: "Clear" });
  add(0, { Command: "TimeLeft", Seat: 1, Time: 0, Beep: "No" });
  chips[0] -= bet;
  add(0, {
    Command: "ActionChips",
    Sound: bet ? "bet" : "check",
    Time: 1500,
    Chips: chips[0],
    Seat: 1,
    Action1: bet ? "Bet" : "Check",
    Action2: "",
  });
  if (bet) add(0, { Command: "Bet", Bet: bet, Seat: 1 });
  add(500, {
    Command: "ActionChips",
    Sound: "check",
    Time: 1500,
    Chips: chips[1] - bet,
    Seat: 2,
    Action1: bet ? "Call" : "Check",
    Action2: "",
  });
  if (bet) add(0, { Command: "Bet", Bet: bet, Seat: 2 });
  add(500, {
    Command: "ActionChips",
    Sound: "check",
    Time: 1500,
    Chips: chips[2],
    Seat: 3,
    Action1: "Fold",
    Action2: "",
  });
  add(0, { Command: "Cards", Seat: 3, Card1: 0, Card2: 0, Card3: 0, Card4: 0, Card5: 0, Card6: 0, Card7: 0 });
  if (bet) add(300, { Command: "BetCollection", Pot: 0, Seat1: bet, Seat2: bet });
  if (!family.stud) add(600, { Command: "River", Stage: 0, Board5: kBoard[4] });
  const shown = (i) => kHoles[i].slice(0, family.hole);
  const cardsOf = (i) => Object.fromEntries([1, 2, 3, 4, 5, 6, 7].map((c) => [`Card${c}`, shown(i)[c - 1] ?? 0]));
  add(600, { Command: "Cards", Seat: 1, ...cardsOf(0) });
  add(300, { Command: "Cards", Seat: 2, ...cardsOf(1) });
  const pot = 5 + 2 * bet;
  add(600, { Command: "PotAward", Pot: 0, Board: 1, Seat1: pot });
  add(0, { Command: "Total", Total: 0 });
  add(0, { Command: "ActionChips", Sound: "pot", Time: 0, Chips: chips[0] + pot, Seat: 1, Action1: "", Action2: "" });
  add(0, {
    Command: "History",
    Hand: "1007",
    Text: ["Hand #1007 - " + family.name, "Seat 1 wins " + pot, `Mallory says <b>${"&lt;"}hi&gt;</b>`],
  });
  add(0, { Command: "TableMessage", Text: "Next hand in a moment" });
  return steps;
}
