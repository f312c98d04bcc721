// What the player client's and the admin console's builds share: the
// command line, the bundling of one page's script and style sheet, the
// minified body fragment, the manifest and the type check.

import { spawnSync } from "node:child_process";
import { mkdir, readFile, writeFile } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const esbuild = require("esbuild");

export function minifyHtml(html) {
  return html
    .replace(/<!--[\s\S]*?-->/g, "")
    .replace(/>\s+</g, "><")
    .trim();
}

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

function typecheck(dir, outDir, name) {
  const tsc = require.resolve("typescript/bin/tsc");
  // The build-info file beside the outputs lets an unchanged program skip most work.
  const args = ["-p", dir, "--noEmit", "--pretty", "false", "--incremental"];
  args.push("--tsBuildInfoFile", path.join(outDir, `${name}.tsbuildinfo`));
  const result = spawnSync(process.execPath, [tsc, ...args], { stdio: "inherit" });
  if (result.status !== 0) throw new Error(`Type check of web/${name} failed`);
}

/**
 * Builds one page into outDir: `script` (src/main.ts bundled and minified),
 * `style` (styles/`styleEntry` and its imports), the body fragment `page`
 * minified under the same name, and manifest.json. `served` are the asset
 * addresses the server answers, left as they are. Type-checks the sources
 * of `dir` unless `check` is false.
 */
export async function buildPage(page, outDir, check) {
  const { dir, name, script, style, styleEntry, html, served } = page;
  await mkdir(outDir, { recursive: true });
  const common = {
    bundle: true,
    minify: true,
    legalComments: "none",
    logLevel: "warning",
    external: served,
  };
  await esbuild.build({
    ...common,
    entryPoints: [path.join(dir, "src/main.ts")],
    outfile: path.join(outDir, script),
    format: "iife",
    target: ["es2019", "chrome80", "safari15", "firefox78"],
  });
  await esbuild.build({
    ...common,
    entryPoints: [path.join(dir, "styles", styleEntry)],
    outfile: path.join(outDir, style),
    target: ["chrome80", "safari15", "firefox78"],
  });
  const body = await readFile(path.join(dir, html), "utf8");
  await writeFile(path.join(outDir, html), minifyHtml(body) + "\n");
  const manifest = JSON.parse(await readFile(path.join(dir, "manifest.json"), "utf8"));
  await writeFile(path.join(outDir, "manifest.json"), JSON.stringify(manifest));
  if (check) typecheck(dir, outDir, name);
}

/** Runs `build(outDir, {typecheck})` when `moduleUrl` is the script node was started with. */
export async function runWhenMain(moduleUrl, build) {
  if (!process.argv[1] || path.resolve(process.argv[1]) !== fileURLToPath(moduleUrl)) return;
  try {
    const args = parseArgs(process.argv.slice(2));
    await build(path.resolve(args.out), { typecheck: args.typecheck });
  } catch (error) {
    console.error(error instanceof Error ? error.message : error);
    process.exit(1);
  }
}
