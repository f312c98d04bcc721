// Writes a player page shaped like the one the server builds for "/": the
// head with the viewport and app metas, the edge-panel styles, the `params`
// and `pset` script, jQuery and the client script, then the body whose
// loader pulls client.htm into #client_div and calls poker().

export const kSampleParams = {
  siteID: "DEV-0001",
  sitePlatform: "Win32",
  packetPort: 0,
  sitePassword: "",
  useSSL: "No",
  rabbitHunt: "No",
  sitAndGoTab: "No",
  bannerOfs: "0",
  fontFamily: "Arial, sans-serif",
  fontSmall: "0.75em",
  fontNormal: "0.9em",
  fontLarge: "1.05em",
  buttonRadius: "0px",
  gradients: "Yes",
  minWidth: 800,
  minHeight: 600,
  connectFull: "Fullscreen Mode",
  connectReg: "Regular Mode",
  connectRotate: "Rotate device to landscape mode",
  connectMsg: "Connecting ...",
  connectError: "Websocket Connection Error",
  connectError4000: "Same-origin policy violation",
  connectError4001: "Exceeded Max Websocket Connections",
  connectError4002: "Exceeded Max Websocket Connections per IP",
  connectError4003: "Exceeded Max Sessions",
  connectTextColor: "#000000",
  showNetChips: "Yes",
  language: 0,
};

export const kSamplePlayerSettings = {
  DecimalUSA: "Yes",
  LobbyChatTime: "No",
  TableChatTime: "No",
  ChatBlockAsterisk: "No",
  TimeFormat12: "No",
  BringToFront: "Yes",
  HandHelper: "Yes",
  AutoMuck: "Yes",
  Deck: "1",
  DealFaceDown: "No",
  MuteDealer: "No",
  Rules6Holdem: "No",
};

const kBackground = "#C9BBA1";

function jsValue(value) {
  // Keeps "</script>" inside a string from closing the script element.
  return JSON.stringify(value).replace(/</g, "\\u003c");
}

function escapeHtml(text) {
  return String(text).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);
}

function objectScript(name, values) {
  const lines = Object.entries(values).map(([key, value]) => `  ${key}: ${jsValue(value)}`);
  return `var ${name} = {\n${lines.join(",\n")}\n};`;
}

export function renderPlayerPage({ siteName, params, playerSettings, version = "7.30", crc = "00000000" }) {
  const source = (name) => `Source?Name=${name}&amp;Ver=${encodeURIComponent(version)}&amp;Crc=${crc}`;
  return [
    "<!DOCTYPE html>",
    '<html style="width: 100%; height: 100%; overflow: hidden;">',
    "<head>",
    `<title>${escapeHtml(siteName)}</title>`,
    '<meta charset="utf-8">',
    '<meta name="viewport" content="width=960">',
    '<meta name="mobile-web-app-capable" content="yes">',
    '<meta name="apple-mobile-web-app-capable" content="yes">',
    '<link rel="apple-touch-icon" sizes="128x128" href="Image?Name=MobileIcon">',
    '<link rel="icon" sizes="128x128" href="Image?Name=MobileIcon">',
    '<link rel="manifest" href="Source?Name=Manifest">',
    `<link rel="stylesheet" href="${source("PokerMinCss")}">`,
    "<style>",
    "body { margin: 0; padding: 0; width: 100%; height: 100%; overflow: hidden; }",
    `.edgepanel { display: none; position: absolute; background-color: ${kBackground}; }`,
    ".centerpanel { position: absolute; }",
    "#top_div { left: 0; top: 0; right: 0; height: 0px; }",
    "#left_div { left: 0; top: 0px; bottom: 0px; width: 0px; }",
    "#right_div { right: 0; top: 0px; bottom: 0px; width: 0px; }",
    "#bottom_div { left: 0; bottom: 0; right: 0; height: 0px; }",
    `#client_div { left: 0px; top: 0px; right: 0px; bottom: 0px; background-color: ${kBackground};` +
      ` background-image: url('Image?Name=Loader&Crc=${crc}'); background-position: center; background-repeat: no-repeat; }`,
    "#client_div * { font-family: inherit; }",
    "</style>",
    "<script>",
    objectScript("params", params),
    objectScript("pset", playerSettings),
    "</script>",
    `<script src="${source("JQueryMinJs")}"></script>`,
    `<script src="${source("PokerMinJs")}"></script>`,
    "</head>",
    "<body>",
    '<div id="top_div" class="edgepanel"></div>',
    '<div id="left_div" class="edgepanel"></div>',
    '<div id="client_div" class="centerpanel"></div>',
    '<div id="right_div" class="edgepanel"></div>',
    '<div id="bottom_div" class="edgepanel"></div>',
    "<script>",
    'if (!("WebSocket" in window)) alert("Error: this browser does not support WebSockets");',
    "</script>",
    "<script>",
    `$(window).on("load", function () { $("#client_div").load("${source("ClientHtm")}".replace(/&amp;/g, "&"), function () { poker(); }); });`,
    "</script>",
    "</body>",
    "</html>",
    "",
  ].join("\n");
}
