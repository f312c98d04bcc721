// A table's public state as the "Table" packet gives it (one element per
// seat in every per-seat array), plus what the hand packets change between
// two such packets.

import { packetArray, packetText, TPacket } from "../net/Packet";

export interface TSeat {
  player: string;
  avatar: number;
  location: string;
  title: string;
  action: number;
  chips: number | null;
  timeBank: number;
  away: string;
  bet: number;
  twice: boolean;
  /** Card1..Card7: 0 none, 53 face down. */
  cards: number[];
}

export interface TTableModel {
  seats: TSeat[];
  dealer: number;
  turn: number;
  special: number;
  straddle: boolean;
  runItTwice: boolean;
  password: boolean;
  game: string;
  pots: number[];
  total: number;
  board: number[];
  board2: number[];
  closed: boolean;
}

export function emptyModel(): TTableModel {
  return {
    seats: [],
    dealer: 0,
    turn: 0,
    special: 0,
    straddle: false,
    runItTwice: false,
    password: false,
    game: "",
    pots: [],
    total: 0,
    board: [0, 0, 0, 0, 0],
    board2: [0, 0, 0, 0, 0],
    closed: false,
  };
}

function num(value: unknown): number {
  const n = Number(value);
  return Number.isFinite(n) ? n : 0;
}

function cards(value: unknown[], length: number): number[] {
  return Array.from({ length }, (_, i) => num(value[i]));
}

export function readTable(p: TPacket): TTableModel {
  const count = Math.max(0, Math.min(10, num(packetText(p, "Seats"))));
  const col = (name: string) => packetArray(p, name);
  const [players, avatars, locations, titles, actions, chips, times, away, bets, twice] = [
    "Player",
    "Avatar",
    "Location",
    "Title",
    "Action",
    "Chips",
    "Time",
    "Away",
    "Bet",
    "Twice",
  ].map(col);
  const hands = [1, 2, 3, 4, 5, 6, 7].map((i) => col(`Card${i}`));
  const seats: TSeat[] = [];
  for (let i = 0; i < count; i++) {
    const player = String(players[i] ?? "");
    seats.push({
      player,
      avatar: num(avatars[i]),
      location: String(locations[i] ?? ""),
      title: String(titles[i] ?? ""),
      action: num(actions[i]),
      chips: player && chips[i] !== "" && chips[i] !== undefined ? num(chips[i]) : null,
      timeBank: num(times[i]),
      away: String(away[i] ?? ""),
      bet: num(bets[i]),
      twice: String(twice[i] ?? "No") === "Yes",
      cards: hands.map((hand) => num(hand[i])),
    });
  }
  return {
    seats,
    dealer: num(packetText(p, "Dealer")),
    turn: num(packetText(p, "Turn")),
    special: num(packetText(p, "Special")),
    straddle: packetText(p, "Straddle") === "Yes",
    runItTwice: packetText(p, "RunItTwice") === "Yes",
    password: packetText(p, "Password") === "Yes",
    game: packetText(p, "Game"),
    pots: packetArray(p, "Pot").map(num),
    total: num(packetText(p, "Total")),
    board: cards(packetArray(p, "Board"), 5),
    board2: cards(packetArray(p, "Board2"), 5),
    closed: packetText(p, "Closed") === "Yes",
  };
}
