// The page's floors, held: every module under src/ lives on one floor
// (platform, render, document, views, app, from the bottom up) and imports
// only from its own floor or the floors below it; inside a floor, two
// folders never import each other, directly or round a longer loop; inside
// a folder, two modules never do either. Prints every import that breaks
// this, naming the importing file, and exits 1; exits 0 when there is none.
//
//   node tools/check-layers.mjs [--src DIR] [--map FILE.json]
//
// --src: the tree to check (default: src next to this tool).
// --map: a JSON object of top folder (or top file) -> floor, for a tree whose
// top folders are not the floors themselves; a mapped folder is also the
// folder the cycle check counts.
import { existsSync, readFileSync, readdirSync, statSync } from "node:fs";
import { dirname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

export const FLOORS = ["platform", "render", "document", "views", "app"];

const SOURCE = /\.(ts|tsx|js|jsx|mjs)$/;
// Static imports and re-exports (with or without bindings, types too: a
// type from above ties a floor to it as much as a value does), and dynamic
// imports of a literal path.
const IMPORT = /(?:^|[\s;}])(?:import|export)\s+(?:type\s+)?(?:[\w*{}\s,$]+?\s+from\s+)?["']([^"']+)["']|\bimport\s*\(\s*["']([^"']+)["']\s*\)/g;
const TRY = ["", ".ts", ".tsx", ".js", ".jsx", ".mjs", "/index.ts", "/index.tsx"];

function walk(dir, out = []) {
  for (const name of readdirSync(dir).sort()) {
    const p = join(dir, name);
    if (statSync(p).isDirectory()) walk(p, out);
    else if (SOURCE.test(name) && !name.endsWith(".d.ts")) out.push(p);
  }
  return out;
}

// Comments out, so that an import written in a comment counts for nothing;
// strings are kept (the paths are in them).
function stripComments(text) {
  return text.replace(/\/\*[\s\S]*?\*\//g, " ").replace(/(^|[^:"'`\\])\/\/.*$/gm, "$1");
}

function resolveImport(from, spec) {
  const base = resolve(dirname(from), spec.replace(/\?.*$/, ""));
  for (const t of TRY) {
    const p = base + t;
    if (existsSync(p) && statSync(p).isFile()) return p;
  }
  return null;
}

// Floor and folder of a path relative to src, or null for a module outside
// every floor (main.tsx at the top of a tree not yet moved, say).
function placeOf(rel, map) {
  const parts = rel.split(sep);
  const top = parts[0];
  if (map) {
    const key = parts.length === 1 ? top.replace(SOURCE, "") : top;
    const floor = map[key] ?? map[top];
    return floor ? { floor, folder: top } : null;
  }
  if (!FLOORS.includes(top)) return null;
  // A module at the top of a floor is a folder of its own.
  const folder = parts.length > 2 ? `${top}/${parts[1]}` : `${top}/${parts[1].replace(SOURCE, "")}`;
  return { floor: top, folder };
}

/// Every breach in the tree: { file, line, target, kind, text }.
export function checkLayers(srcDir, map = null) {
  const src = resolve(srcDir);
  const problems = [];
  const unplaced = [];
  // folder -> folder -> first importing file, per floor.
  const edges = new Map();
  // module -> module -> first import, between modules of one folder.
  const inner = new Map();
  for (const file of walk(src)) {
    const rel = relative(src, file);
    const here = placeOf(rel, map);
    if (!here) {
      if (rel.includes(sep)) unplaced.push(rel);
      continue;
    }
    const text = stripComments(readFileSync(file, "utf8"));
    for (const m of text.matchAll(IMPORT)) {
      const spec = m[1] ?? m[2];
      if (!spec.startsWith(".")) continue;
      const target = resolveImport(file, spec);
      if (!target || !target.startsWith(src + sep)) continue;
      const there = placeOf(relative(src, target), map);
      if (!there) continue;
      const line = text.slice(0, m.index + m[0].search(/import|export/)).split("\n").length;
      const up = FLOORS.indexOf(there.floor) > FLOORS.indexOf(here.floor);
      if (up) {
        problems.push({
          file: rel, line, target: relative(src, target), kind: "up",
          text: `${rel}:${line}: imports ${spec} (${there.floor}/ is above ${here.floor}/)`,
        });
      } else if (there.floor === here.floor) {
        const [graph, from, to] = there.folder === here.folder
          ? [inner, rel, relative(src, target)]
          : [edges, here.folder, there.folder];
        if (from === to) continue;
        if (!graph.has(from)) graph.set(from, new Map());
        const out = graph.get(from);
        if (!out.has(to)) out.set(to, { file: rel, line, spec });
      }
    }
  }
  for (const rel of unplaced) {
    problems.push({ file: rel, line: 0, target: "", kind: "unplaced", text: `${rel}: not on any floor (${FLOORS.join(", ")})` });
  }
  // Types count here too: a module that needs another's types cannot be
  // read, moved or tested without it, whatever the compiler erases.
  for (const [graph, kind] of [[edges, "cycle"], [inner, "module-cycle"]]) {
    for (const cycle of cycles(graph)) {
      const ring = [...cycle, cycle[0]].join(" -> ");
      for (let i = 0; i < cycle.length; i++) {
        const e = graph.get(cycle[i]).get(cycle[(i + 1) % cycle.length]);
        problems.push({
          file: e.file, line: e.line, target: cycle[(i + 1) % cycle.length], kind,
          text: `${e.file}:${e.line}: imports ${e.spec}, closing the loop ${ring}`,
        });
      }
    }
  }
  return problems;
}

// One shortest loop through each group of nodes (folders, or modules of one
// folder) that reach each other
// (strongly connected components, then a breadth-first walk back to the
// start inside the component).
function cycles(edges) {
  const nodes = new Set(edges.keys());
  for (const out of edges.values()) for (const n of out.keys()) nodes.add(n);
  let index = 0;
  const idx = new Map(), low = new Map(), stack = [], on = new Set(), groups = [];
  const visit = (v) => {
    idx.set(v, index); low.set(v, index); index++;
    stack.push(v); on.add(v);
    for (const w of edges.get(v)?.keys() ?? []) {
      if (!idx.has(w)) { visit(w); low.set(v, Math.min(low.get(v), low.get(w))); }
      else if (on.has(w)) low.set(v, Math.min(low.get(v), idx.get(w)));
    }
    if (low.get(v) === idx.get(v)) {
      const g = [];
      let w;
      do { w = stack.pop(); on.delete(w); g.push(w); } while (w !== v);
      if (g.length > 1) groups.push(g);
    }
  };
  for (const n of [...nodes].sort()) if (!idx.has(n)) visit(n);
  const found = [];
  for (const g of groups) {
    const inside = new Set(g);
    // Every node of the group sits on some loop; name one loop per node not
    // yet covered, so that each import to undo is shown.
    const covered = new Set();
    for (const start of g.sort()) {
      if (covered.has(start)) continue;
      const prev = new Map([[start, null]]);
      const queue = [start];
      let end = null;
      while (queue.length && !end) {
        const v = queue.shift();
        for (const w of edges.get(v)?.keys() ?? []) {
          if (!inside.has(w)) continue;
          if (w === start) { end = v; break; }
          if (!prev.has(w)) { prev.set(w, v); queue.push(w); }
        }
      }
      const loop = [];
      for (let v = end; v !== null; v = prev.get(v)) loop.unshift(v);
      loop.forEach((v) => covered.add(v));
      found.push(loop);
    }
  }
  return found;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const opt = (name) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : undefined;
  };
  const src = opt("--src") ?? join(dirname(fileURLToPath(import.meta.url)), "..", "src");
  const mapFile = opt("--map");
  const map = mapFile ? JSON.parse(readFileSync(mapFile, "utf8")) : null;
  const problems = checkLayers(src, map);
  for (const p of problems) process.stdout.write(p.text + "\n");
  if (problems.length) {
    process.stdout.write(`${problems.length} import(s) break the floors (${FLOORS.join(" < ")})\n`);
    process.exit(1);
  }
}
