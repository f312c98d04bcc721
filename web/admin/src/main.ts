// The console's entry: the page calls admin() with the address of the body
// fragment once it has loaded; params (the WebSocket port and whether the page
// came over TLS) is set by the page.

import { Console, TConsoleParams } from "./Console";

declare global {
  interface Window {
    admin: (fragmentAddress: string) => void;
    params?: Partial<TConsoleParams>;
  }
}

window.admin = (fragmentAddress: string) => {
  const root = document.getElementById("client_div");
  if (!root) return;
  const params: TConsoleParams = {
    wsPort: Number(window.params?.wsPort) || 0,
    useSSL: String(window.params?.useSSL ?? "No"),
  };
  const begin = (html: string) => {
    root.innerHTML = html;
    const host = root.querySelector<HTMLElement>(".q7a-root") ?? root;
    new Console(host, params).start();
  };
  fetch(fragmentAddress)
    .then((response) => (response.ok ? response.text() : ""))
    .then(begin, () => begin(""));
};
