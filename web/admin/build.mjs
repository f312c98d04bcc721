#!/usr/bin/env node
// Builds the admin console into one folder, as the server embeds it:
//   admin.min.js   (src/main.ts bundled and minified; defines the global admin())
//   admin.min.css  (styles/admin.css and its imports)
//   admin.htm      (the body fragment, comments and indentation removed)
//   manifest.json  (the web-app manifest)
// and type-checks the sources (a type error fails the build).
//
//   node build.mjs --out DIR [--no-typecheck]

import { spawnSync } from "node:child_process";
import { mkdir, readFile, writeFile } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { minifyHtml } from "../player/build.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const esbuild = require("esbuild");

// The console's own asset addresses stay as they are: the server answers them.
const kServedPrefixes = ["AdminImage?*", "AdminSource?*"];

function parseArgs(argv) {
  const args = { out: "", typecheck: true };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--out") args.out = argv[++i] ?? "";
    else if (argv[i] === "--no-typecheck") args.typecheck = false;
    else throw new Error(`Unknown argument ${argv[i]}`);
  }
  if (!args.out) throw new Error("Usage: node build.mjs --out DIR [--no-typecheck]");
  return args;
}

function typecheck(outDir) {
  const tsc = require.resolve("typescript/bin/tsc");
  const args = ["-p", here, "--noEmit", "--pretty", "false", "--incremental"];
  args.push("--tsBuildInfoFile", path.join(outDir, "admin.tsbuildinfo"));
  const result = spawnSync(process.execPath, [tsc, ...args], { stdio: "inherit" });
  if (result.status !== 0) throw new Error("Type check of web/admin failed");
}

/** Builds every console file into outDir. */
export async function buildAdmin(outDir, { typecheck: check = true } = {}) {
  await mkdir(outDir, { recursive: true });
  const common = {
    bundle: true,
    minify: true,
    legalComments: "none",
    logLevel: "warning",
    external: kServedPrefixes,
  };
  await esbuild.build({
    ...common,
    entryPoints: [path.join(here, "src/main.ts")],
    outfile: path.join(outDir, "admin.min.js"),
    format: "iife",
    target: ["es2019", "chrome80", "safari15", "firefox78"],
  });
  await esbuild.build({
    ...common,
    entryPoints: [path.join(here, "styles/admin.css")],
    outfile: path.join(outDir, "admin.min.css"),
    target: ["chrome80", "safari15", "firefox78"],
  });
  const html = await readFile(path.join(here, "admin.htm"), "utf8");
  await writeFile(path.join(outDir, "admin.htm"), minifyHtml(html) + "\n");
  const manifest = JSON.parse(await readFile(path.join(here, "manifest.json"), "utf8"));
  await writeFile(path.join(outDir, "manifest.json"), JSON.stringify(manifest));
  if (check) typecheck(outDir);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    const args = parseArgs(process.argv.slice(2));
    await buildAdmin(path.resolve(args.out), { typecheck: args.typecheck });
  } catch (error) {
    console.error(error instanceof Error ? error.message : error);
    process.exit(1);
  }
}
