// The values the server writes into the player page before the client loads:
// `params` holds the site settings and the connection texts (the page also
// sets `pset`, the player-setting defaults, read by the settings code once it
// exists). Both are plain globals of the page; anything missing falls back to
// the server's own defaults so a partial page still connects.

declare const params: Record<string, unknown> | undefined;

export interface TPageParams {
  siteID: string;
  packetPort: number;
  sitePassword: string;
  useSSL: boolean;
  fontFamily: string;
  fontSmall: string;
  fontNormal: string;
  fontLarge: string;
  buttonRadius: string;
  gradients: boolean;
  minWidth: number;
  minHeight: number;
  connectFull: string;
  connectReg: string;
  connectRotate: string;
  connectMsg: string;
  connectError: string;
  /** Close codes 4000..4003 to their texts. */
  connectErrors: Record<number, string>;
  connectTextColor: string;
  language: number;
  guiMode: string;
  loginName: string;
  loginPassword: string;
  sessionKey: string;
  tableName: string;
  tableType: string;
  tablePassword: string;
  tableDelimiter: string;
  /** Sit & go's have a lobby tab of their own. */
  sitAndGoTab: boolean;
}

function globalObject(read: () => unknown): Record<string, unknown> {
  try {
    const value = read();
    return value !== null && typeof value === "object" ? (value as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

function text(raw: Record<string, unknown>, key: string, fallback: string): string {
  const value = raw[key];
  if (typeof value === "string") return value;
  if (typeof value === "number" || typeof value === "boolean") return String(value);
  return fallback;
}

function integer(raw: Record<string, unknown>, key: string, fallback: number): number {
  const value = Number(raw[key]);
  return Number.isFinite(value) ? Math.trunc(value) : fallback;
}

function yes(raw: Record<string, unknown>, key: string, fallback: boolean): boolean {
  const value = raw[key];
  return typeof value === "string" ? value.toLowerCase() === "yes" : fallback;
}

export function readPageParams(): TPageParams {
  const raw = globalObject(() => (typeof params === "undefined" ? undefined : params));
  const connectErrors: Record<number, string> = {};
  const errorDefaults = [
    "Same-origin policy violation",
    "Exceeded Max Websocket Connections",
    "Exceeded Max Websocket Connections per IP",
    "Exceeded Max Sessions",
  ];
  errorDefaults.forEach((fallback, i) => {
    connectErrors[4000 + i] = text(raw, `connectError${4000 + i}`, fallback);
  });
  return {
    siteID: text(raw, "siteID", ""),
    packetPort: integer(raw, "packetPort", 0),
    sitePassword: text(raw, "sitePassword", ""),
    useSSL: yes(raw, "useSSL", false),
    fontFamily: text(raw, "fontFamily", ""),
    fontSmall: text(raw, "fontSmall", "0.75em"),
    fontNormal: text(raw, "fontNormal", "0.9em"),
    fontLarge: text(raw, "fontLarge", "1.05em"),
    buttonRadius: text(raw, "buttonRadius", "0px"),
    gradients: yes(raw, "gradients", true),
    minWidth: Math.max(320, integer(raw, "minWidth", 800)),
    minHeight: Math.max(240, integer(raw, "minHeight", 600)),
    connectFull: text(raw, "connectFull", "Fullscreen Mode"),
    connectReg: text(raw, "connectReg", "Regular Mode"),
    connectRotate: text(raw, "connectRotate", "Rotate device to landscape mode"),
    connectMsg: text(raw, "connectMsg", "Connecting ..."),
    connectError: text(raw, "connectError", "Websocket Connection Error"),
    connectErrors,
    connectTextColor: text(raw, "connectTextColor", ""),
    language: integer(raw, "language", 0),
    guiMode: text(raw, "guiMode", ""),
    loginName: text(raw, "loginName", ""),
    loginPassword: text(raw, "loginPassword", ""),
    sessionKey: text(raw, "sessionKey", ""),
    tableName: text(raw, "tableName", ""),
    tableType: text(raw, "tableType", ""),
    tablePassword: text(raw, "tablePassword", ""),
    tableDelimiter: text(raw, "tableDelimiter", ""),
    sitAndGoTab: yes(raw, "sitAndGoTab", false),
  };
}
