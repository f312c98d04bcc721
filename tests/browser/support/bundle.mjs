// Loads one browser-client module into node: esbuild bundles it to an ES
// module in memory, which is then imported, so tests can call its exports.

import { createRequire } from "node:module";
import path from "node:path";
import { kRepo } from "./browser.mjs";

const esbuild = createRequire(path.join(kRepo, "web/package.json"))("esbuild");

/** The exports of web/player/src/<entry>. */
export function loadClientModule(entry) {
  return loadModule(path.join(kRepo, "web/player/src", entry));
}

/** The exports of web/admin/src/<entry>. */
export function loadAdminModule(entry) {
  return loadModule(path.join(kRepo, "web/admin/src", entry));
}

async function loadModule(file) {
  const result = await esbuild.build({
    entryPoints: [file],
    bundle: true,
    format: "esm",
    write: false,
    logLevel: "silent",
  });
  const code = Buffer.from(result.outputFiles[0].contents).toString("base64");
  return import(`data:text/javascript;base64,${code}`);
}
