#!/usr/bin/env node
// Builds the admin console into one folder, as the server embeds it:
//   admin.min.js   (src/main.ts bundled and minified; defines the global admin())
//   admin.min.css  (styles/admin.css and its imports)
//   admin.htm      (the body fragment, comments and indentation removed)
//   manifest.json  (the web-app manifest)
// and type-checks the sources (a type error fails the build).
//
//   node build.mjs --out DIR [--no-typecheck]

import path from "node:path";
import { fileURLToPath } from "node:url";
import { buildPage, runWhenMain } from "../buildkit.mjs";

const kPage = {
  dir: path.dirname(fileURLToPath(import.meta.url)),
  name: "admin",
  script: "admin.min.js",
  style: "admin.min.css",
  styleEntry: "admin.css",
  html: "admin.htm",
  // The console's own asset addresses stay as they are: the server answers them.
  served: ["AdminImage?*", "AdminSource?*"],
};

/** Builds every console file into outDir. */
export async function buildAdmin(outDir, { typecheck = true } = {}) {
  await buildPage(kPage, outDir, typecheck);
}

await runWhenMain(import.meta.url, buildAdmin);
