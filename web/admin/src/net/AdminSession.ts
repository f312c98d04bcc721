// The console's login and its life on the socket. The password never leaves
// the browser: the server sends the salt of the stored hash, the console
// answers Hash = SHA256(password + salt) and NextHash, the stored form under a
// fresh salt, which replaces the stored hash. NextHash is kept for this tab
// (sessionStorage) so that a dropped socket, or a reload of the page, can
// resume the session with "AdminReconnect" instead of asking again.

import { loginProof, storedHash } from "../../../player/src/account/Proofs";
import { AdminSocket } from "./AdminSocket";
import { messageLines, packetText, TPacket } from "./Packets";

export type TSessionState = "loggedOut" | "connecting" | "loggingIn" | "loggedIn" | "reconnecting";

export interface TSessionEvents {
  onState(state: TSessionState): void;
  /** Logged in (fresh) or resumed on a new socket. */
  onLoggedIn(userName: string, resumed: boolean): void;
  /** Logged out: by the server (with its text), by the user, or a refused resume. */
  onLoggedOut(message: string): void;
  /** A message for the login form while logging in. */
  onLoginMessage(message: string): void;
}

export interface TStoredLogin {
  userName: string;
  hash: string;
}

const kStoreKey = "q7admin.login";
// How long a resume waits for the server's answer: a stored hash that no
// longer matches gets no answer at all.
export const kResumeWaitMs = 5000;
const kRetryMs = [500, 1000, 2000, 4000, 8000];

export function loadStoredLogin(storage: Storage | null): TStoredLogin | null {
  try {
    const value = JSON.parse(storage?.getItem(kStoreKey) ?? "null");
    if (value && typeof value.userName === "string" && typeof value.hash === "string") return value;
  } catch {
    // A damaged entry is no login.
  }
  return null;
}

function storage(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

export class AdminSession {
  state: TSessionState = "loggedOut";
  userName = "";
  private password = "";
  private nextHash = "";
  private retry = 0;
  private retryTimer = 0;
  private resumeTimer = 0;

  constructor(
    readonly socket: AdminSocket,
    private readonly events: TSessionEvents,
  ) {
    socket.on("AdminLoginSalt", (p) => void this.answerSalt(p));
    socket.on("AdminLogin", (p) => this.loggedIn(packetText(p, "UserName"), false));
    socket.on("AdminReconnect", (p) => {
      this.socket.sessionId = packetText(p, "SessionID");
      this.loggedIn(packetText(p, "UserName"), true);
    });
    socket.on("AdminLogout", (p) => this.logout(messageLines(p).join("\n")));
    socket.on("AdminMessage", (p) => {
      if (this.state === "loggingIn") {
        this.setState("loggedOut");
        this.events.onLoginMessage(messageLines(p).join("\n"));
      }
    });
  }

  /** Resumes the tab's last session when it holds one; false when not. */
  resumeStored(): boolean {
    const stored = loadStoredLogin(storage());
    if (!stored) return false;
    this.userName = stored.userName;
    this.nextHash = stored.hash;
    this.setState("reconnecting");
    this.connectOrSend();
    return true;
  }

  login(userName: string, password: string): void {
    this.userName = userName.trim();
    this.password = password;
    this.socket.sessionId = "";
    this.setState("loggingIn");
    this.connectOrSend();
  }

  /** Ends the session on this side and closes the socket. */
  logout(message = ""): void {
    const wasIn = this.state !== "loggedOut";
    this.clear();
    this.setState("loggedOut");
    this.socket.close();
    if (wasIn || message) this.events.onLoggedOut(message);
  }

  // Socket events (the console wires these).
  socketOpened(): void {
    this.retry = 0;
    this.sendFirst();
  }

  socketClosed(wasOpen: boolean): void {
    this.socket.sessionId = "";
    if (this.state === "loggingIn") {
      this.setState("loggedOut");
      this.events.onLoginMessage(wasOpen ? "The connection to the server was lost" : "Cannot reach the server");
      return;
    }
    if (this.state !== "loggedIn" && this.state !== "reconnecting") return;
    this.setState("reconnecting");
    const delay = kRetryMs[Math.min(this.retry++, kRetryMs.length - 1)];
    window.clearTimeout(this.retryTimer);
    this.retryTimer = window.setTimeout(() => this.socket.open(), delay);
  }

  private connectOrSend(): void {
    if (this.socket.isOpen) this.sendFirst();
    else this.socket.open();
  }

  private sendFirst(): void {
    if (this.state === "loggingIn") {
      this.socket.send("AdminLoginRequest", { UserName: this.userName });
    } else if (this.state === "reconnecting") {
      this.socket.send("AdminReconnect", { UserName: this.userName, Hash: this.nextHash });
      window.clearTimeout(this.resumeTimer);
      this.resumeTimer = window.setTimeout(() => {
        if (this.state === "reconnecting") this.logout("Your session could not be resumed; please log in again");
      }, kResumeWaitMs);
    }
  }

  private async answerSalt(packet: TPacket): Promise<void> {
    if (this.state !== "loggingIn") return;
    this.socket.sessionId = packetText(packet, "SessionID");
    const salt = packetText(packet, "Salt");
    const user = packetText(packet, "UserName") || this.userName;
    const hash = await loginProof(this.password, salt);
    this.nextHash = await storedHash(this.password);
    this.password = "";
    this.socket.send("AdminLogin", { UserName: user, Hash: hash, NextHash: this.nextHash });
  }

  private loggedIn(userName: string, resumed: boolean): void {
    window.clearTimeout(this.resumeTimer);
    if (userName) this.userName = userName;
    try {
      storage()?.setItem(kStoreKey, JSON.stringify({ userName: this.userName, hash: this.nextHash }));
    } catch {
      // Without storage a reload asks for the password again.
    }
    this.setState("loggedIn");
    this.events.onLoggedIn(this.userName, resumed);
  }

  private clear(): void {
    window.clearTimeout(this.retryTimer);
    window.clearTimeout(this.resumeTimer);
    this.password = "";
    this.nextHash = "";
    this.socket.sessionId = "";
    try {
      storage()?.removeItem(kStoreKey);
    } catch {
      // Nothing stored.
    }
  }

  private setState(state: TSessionState): void {
    this.state = state;
    this.events.onState(state);
  }
}
