// Entry point. The player page defines `params`, loads client.htm into
// #client_div and then calls the global poker().

import { Lobby } from "./Lobby";
import { readPageParams } from "./Params";
import { packetUrl } from "./net/Connection";
import { Session } from "./net/Session";
import { ConnectScreen } from "./screens/Connect";
import { DialogLayer } from "./ui/Dialog";
import { FullscreenButton } from "./ui/FullscreenButton";
import { applyViewport, isMobile, loadSettings } from "./ui/Settings";
import { Stage } from "./ui/Stage";
import { machineId } from "./util/MachineId";

let started = false;

function poker(): void {
  if (started) return;
  started = true;
  const host = document.getElementById("client_div") ?? document.body;
  const params = readPageParams();
  const settings = loadSettings();
  // The page may ask for an interface (GUIMode); else the player's choice.
  if (params.guiMode === "mobile" || params.guiMode === "desktop") settings.ui = params.guiMode;
  const mobile = isMobile(settings);
  applyViewport(mobile);
  const stage = new Stage(host, {
    mobile,
    designWidth: params.minWidth,
    designHeight: params.minHeight,
    fontFamily: params.fontFamily,
    buttonRadius: params.buttonRadius,
  });
  const fullscreen = new FullscreenButton(stage.toolbar, params.connectFull, params.connectReg);

  const connect = new ConnectScreen(
    document.title,
    { connecting: params.connectMsg, rotate: params.connectRotate },
    () => window.location.reload(),
  );
  stage.show(connect.element);
  document.documentElement.classList.add("q7-started");

  const url = packetUrl(window.location, params.packetPort, params.useSSL);
  let lobby: Lobby | null = null;
  const session = new Session(url, params, machineId(), (state) => lobby?.onState(state));
  lobby = new Lobby(stage, new DialogLayer(stage.root), connect, session, params, settings, () =>
    fullscreen.element.click(),
  );
  session.start();
}

(window as unknown as { poker: () => void }).poker = poker;
