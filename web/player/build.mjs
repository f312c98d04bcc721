#!/usr/bin/env node
// Builds the browser client into one folder, as the server embeds it:
//   poker.min.js   (src/main.ts bundled and minified; defines the global poker())
//   poker.min.css  (styles/poker.css and its imports)
//   client.htm     (the skeleton, comments and indentation removed)
//   manifest.json  (the web-app manifest)
//   jquery.min.js  (the jQuery release the page loads first)
// and type-checks the sources (a type error fails the build).
//
//   node build.mjs --out DIR [--no-typecheck]

import { copyFile } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, runWhenMain } from "../buildkit.mjs";

const require = createRequire(import.meta.url);

const kPage = {
  dir: path.dirname(fileURLToPath(import.meta.url)),
  name: "player",
  script: "poker.min.js",
  style: "poker.min.css",
  styleEntry: "poker.css",
  html: "client.htm",
  // The page's own asset addresses stay as they are: the server answers them.
  served: ["Image?*", "Sound?*", "Source?*"],
};

/** Builds every client file into outDir. */
export async function buildPlayer(outDir, { typecheck = true } = {}) {
  await buildPage(kPage, outDir, typecheck);
  await copyFile(require.resolve("jquery/dist/jquery.min.js"), path.join(outDir, "jquery.min.js"));
}

await runWhenMain(import.meta.url, buildPlayer);
