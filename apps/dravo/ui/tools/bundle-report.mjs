#!/usr/bin/env node
// What the page build puts in each chunk: builds the page into a scratch
// folder and prints every chunk the editor loads before its first paint
// (the entry and what it imports statically), with its size as written and
// its largest folders and modules (their length before minifying), then the
// sizes of the chunks loaded on first use.
//
//   node tools/bundle-report.mjs [--top N] [--all]   (from apps/dravo/ui)
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const ui = fileURLToPath(new URL("..", import.meta.url));
const args = process.argv.slice(2);
const topAt = args.indexOf("--top");
const TOP = topAt >= 0 ? Number(args[topAt + 1]) : 12;
const all = args.includes("--all");

const kb = (n) => `${(n / 1024).toFixed(1).padStart(7)} KB`;
const nameOf = (id) => {
  const path = id.split("?")[0];
  const inModules = path.lastIndexOf("/node_modules/");
  return inModules >= 0 ? path.slice(inModules + 1) : relative(ui, path);
};
// A module's folder two levels down ("src/render/scene", "node_modules/konva").
const folderOf = (name) => {
  const parts = name.split("/");
  return parts[0] === "node_modules" ? parts.slice(0, parts[1]?.startsWith("@") ? 3 : 2).join("/") : parts.slice(0, Math.min(parts.length - 1, 3)).join("/");
};

let chunks = [];
const report = {
  name: "dravo-bundle-report",
  enforce: "post",
  generateBundle(_options, bundle) {
    chunks = Object.values(bundle).filter((c) => c.type === "chunk");
  },
};

const out = mkdtempSync(join(tmpdir(), "dravo-bundle-"));
try {
  process.env.DRAVO_UI_OUT_DIR = out;
  await build({ root: ui, logLevel: "warn", plugins: [report] });
} finally {
  rmSync(out, { recursive: true, force: true });
}

const byFile = new Map(chunks.map((c) => [c.fileName, c]));
const entry = chunks.find((c) => c.isEntry && c.facadeModuleId?.endsWith("index.html"));
if (!entry) throw new Error("the build has no editor entry");
const start = [];
const todo = [entry.fileName];
while (todo.length > 0) {
  const file = todo.shift();
  if (start.includes(file)) continue;
  start.push(file);
  todo.push(...(byFile.get(file)?.imports ?? []));
}

let total = 0;
console.log("Loaded before the first paint:");
for (const file of start) {
  const chunk = byFile.get(file);
  const size = Buffer.byteLength(chunk.code);
  total += size;
  console.log(`${kb(size)}  ${file}`);
  const modules = Object.entries(chunk.modules).map(([id, m]) => [nameOf(id), m.renderedLength]);
  const folders = new Map();
  for (const [name, length] of modules) folders.set(folderOf(name), (folders.get(folderOf(name)) ?? 0) + length);
  const largest = (list) => list.sort((a, b) => b[1] - a[1]).slice(0, TOP);
  if (folders.size > 1) for (const [name, length] of largest([...folders])) console.log(`             ${kb(length)}  ${name}/`);
  if (modules.length > 1) for (const [name, length] of largest(modules)) console.log(`                        ${kb(length)}  ${name}`);
}
console.log(`${kb(total)}  in all`);
const later = chunks.filter((c) => !start.includes(c.fileName) && (all || !/[\\/]locales[\\/]/.test(c.facadeModuleId ?? "")));
console.log(`\nLoaded on first use${all ? "" : " (besides the catalogues)"}:`);
for (const c of later.sort((a, b) => Buffer.byteLength(b.code) - Buffer.byteLength(a.code)))
  console.log(`${kb(Buffer.byteLength(c.code))}  ${c.fileName}`);
