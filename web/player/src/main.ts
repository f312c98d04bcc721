// Entry point. The player page defines `params`, loads client.htm into
// #client_div and then calls the global poker().

import { readPageParams } from "./Params";
import { packetUrl } from "./net/Connection";
import { Session } from "./net/Session";
import { ConnectScreen } from "./screens/Connect";
import { FullscreenButton } from "./ui/FullscreenButton";
import { Stage } from "./ui/Stage";
import { machineId } from "./util/MachineId";

let started = false;

function poker(): void {
  if (started) return;
  started = true;
  const host = document.getElementById("client_div") ?? document.body;
  const params = readPageParams();
  const stage = new Stage(host, {
    designWidth: params.minWidth,
    designHeight: params.minHeight,
    fontFamily: params.fontFamily,
    buttonRadius: params.buttonRadius,
  });
  new FullscreenButton(stage.toolbar, params.connectFull, params.connectReg);

  const connect = new ConnectScreen(
    document.title,
    { connecting: params.connectMsg, rotate: params.connectRotate },
    () => window.location.reload(),
  );
  stage.show(connect.element);
  document.documentElement.classList.add("q7-started");

  const url = packetUrl(window.location, params.packetPort, params.useSSL);
  const session = new Session(url, params, machineId(), (state) => {
    switch (state.kind) {
      case "connecting":
      case "open":
        connect.showConnecting(params.connectMsg);
        break;
      case "ready":
        if (session.texts.font) stage.setFont(session.texts.font);
        connect.showReady(state.site);
        break;
      case "closed":
        connect.showError(state.text);
        break;
    }
  });
  session.start();
}

(window as unknown as { poker: () => void }).poker = poker;
