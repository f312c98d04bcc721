// The account requests of a session: log in (salt, proof, next hash), create
// and change the account, ask for a validation or password-reset code, log
// out. Each request resolves with the server's answer; an answer that never
// comes (the socket dropped) resolves as a connection error after a while.

import { packetText, TPacket, TPacketValue } from "../net/Packet";
import { Session } from "../net/Session";
import { loginProof, storedHash } from "./Proofs";

export interface TLoginInfo {
  player: string;
  avatar: number;
  realName: string;
  location: string;
  gender: string;
  email: string;
  /** Custom1..Custom5 as the server sent them ("" when not sent). */
  custom: string[];
}

/** The profile fields of "NewAccount" and "ChangeAccount". */
export interface TAccountFields {
  player: string;
  realName: string;
  location: string;
  email: string;
  gender: string;
  avatar: number;
  custom: string[];
}

const kAnswerTimeoutMs = 20000;

interface TWaiter {
  commands: string[];
  resolve: (packet: TPacket | null) => void;
  timer: ReturnType<typeof setTimeout>;
}

export function loginInfo(packet: TPacket): TLoginInfo {
  return {
    player: packetText(packet, "Player"),
    avatar: Number(packetText(packet, "Avatar")) || 0,
    realName: packetText(packet, "RealName"),
    location: packetText(packet, "Location"),
    gender: packetText(packet, "Gender"),
    email: packetText(packet, "Email"),
    custom: [1, 2, 3, 4, 5].map((i) => packetText(packet, `Custom${i}`)),
  };
}

export class AccountClient {
  private waiter: TWaiter | null = null;
  private current: TLoginInfo | null = null;

  constructor(
    private readonly session: Session,
    private readonly connectionError: () => string,
  ) {
    for (const command of ["LoginSalt", "Login", "ValidateAccount", "LogoutRequest", "Message"]) {
      session.connection.on(command, (packet) => this.answer(command, packet));
    }
  }

  /** The logged-in player's profile, null while anonymous. */
  get info(): TLoginInfo | null {
    return this.current;
  }

  /** A reload took its session back: the player of the kept login answer. */
  restore(packet: TPacket | null): void {
    this.current = packet ? loginInfo(packet) : null;
  }

  /** The session ended or a fresh one began: nobody is logged in. */
  reset(): void {
    this.current = null;
    this.finishWait(null);
  }

  /** Logs in; resolves "" on success, else the text to show. */
  async login(player: string, password: string, valCode: string): Promise<string> {
    const salted = await this.ask("LoginRequest", { Player: player }, ["LoginSalt", "Login"]);
    if (!salted) return this.connectionError();
    if (packetText(salted, "Command") === "Login") return loginErrorText(salted);
    const salt = packetText(salted, "Salt");
    const nextHash = await storedHash(password);
    const fields = { Player: player, Hash: await loginProof(password, salt), NextHash: nextHash, ValCode: valCode };
    return this.sendLogin(fields, nextHash);
  }

  /** Logs in with a key the operator's web site issued; resolves like login. */
  loginWithKey(player: string, sessionKey: string): Promise<string> {
    return this.sendLogin({ Player: player, SessionKey: sessionKey }, sessionKey);
  }

  // "Login" itself; seed is what the server keeps for the reconnection proof.
  private async sendLogin(fields: Record<string, TPacketValue>, seed: string): Promise<string> {
    const answer = await this.ask("Login", fields, ["Login"]);
    if (!answer) return this.connectionError();
    if (packetText(answer, "Status") !== "Ok") return loginErrorText(answer);
    this.current = loginInfo(answer);
    this.session.loginPacket = answer;
    await this.session.setLogin(this.current.player, seed);
    return "";
  }

  /** Creates an account; resolves "" when the server took it, else the error text. */
  async create(fields: TAccountFields, password: string): Promise<string> {
    const request = { ...accountRequest(fields), Player: fields.player, Hash: await storedHash(password) };
    const answer = await this.ask("NewAccount", request, ["ValidateAccount", "Login"]);
    if (!answer) return this.connectionError();
    return packetText(answer, "Command") === "ValidateAccount" ? "" : loginErrorText(answer);
  }

  /**
   * Changes the logged-in account (an empty password keeps the current one).
   * Resolves true when the server took it; either way the server's own
   * message says what happened.
   */
  async change(fields: TAccountFields, password: string): Promise<boolean> {
    const request: Record<string, TPacketValue> = accountRequest(fields);
    if (password) request.Hash = await storedHash(password);
    const answer = await this.ask("ChangeAccount", request, ["ValidateAccount", "Message"]);
    if (!answer || packetText(answer, "Command") !== "ValidateAccount") return false;
    // The reconnection seed stays the one shared at login.
    if (this.current) this.current = { ...this.current, ...fields, player: this.current.player };
    return true;
  }

  /** Asks for the pending validation code again; the server answers with a message. */
  resendCode(player: string): boolean {
    return this.session.request("ResendValCode", { Player: player });
  }

  /** Asks for a password-reset code by mail; the server answers with a message. */
  resetPassword(player: string): boolean {
    return this.session.request("ResetPassword", { Player: player });
  }

  /** "Ok", or the warning to confirm (seats and waiting lists the logout leaves). */
  async logoutCheck(): Promise<string | null> {
    const answer = await this.ask("LogoutRequest", {}, ["LogoutRequest"]);
    return answer ? packetText(answer, "Message") : null;
  }

  /** Ends the session; a fresh one opens when the server has closed this one. */
  logout(): void {
    this.session.expectLogout();
    if (!this.session.request("Logout")) this.session.connection.close();
  }

  private ask(response: string, fields: Record<string, TPacketValue>, commands: string[]): Promise<TPacket | null> {
    this.finishWait(null);
    if (!this.session.request(response, fields)) return Promise.resolve(null);
    return new Promise((resolve) => {
      const timer = setTimeout(() => this.finishWait(null), kAnswerTimeoutMs);
      this.waiter = { commands, resolve, timer };
    });
  }

  private answer(command: string, packet: TPacket): void {
    if (this.waiter?.commands.includes(command)) this.finishWait(packet);
  }

  private finishWait(packet: TPacket | null): void {
    const waiter = this.waiter;
    if (!waiter) return;
    this.waiter = null;
    clearTimeout(waiter.timer);
    waiter.resolve(packet);
  }
}

function loginErrorText(packet: TPacket): string {
  return packetText(packet, "Text") || packetText(packet, "Message");
}

function accountRequest(fields: TAccountFields): Record<string, TPacketValue> {
  const request: Record<string, TPacketValue> = {
    RealName: fields.realName,
    Location: fields.location,
    Email: fields.email,
    Gender: fields.gender,
    Avatar: fields.avatar,
  };
  fields.custom.forEach((value, i) => (request[`Custom${i + 1}`] = value));
  return request;
}
