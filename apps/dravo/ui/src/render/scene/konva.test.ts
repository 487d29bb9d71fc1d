import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

import Konva from "./konva";

const src = join(dirname(fileURLToPath(import.meta.url)), "../..");

/** The page's own modules (tests aside) with their text. */
function pageModules(dir = src): { path: string; text: string }[] {
  const out: { path: string; text: string }[] = [];
  for (const e of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, e.name);
    if (e.isDirectory()) out.push(...pageModules(path));
    else if (/\.tsx?$/.test(e.name) && !/\.test\.tsx?$/.test(e.name)) out.push({ path, text: readFileSync(path, "utf8") });
  }
  return out;
}

// The page build resolves "konva" and "react-konva" to this module's core
// and shapes: a node class the page names that is not registered draws
// nothing in the shipped page (a plain group stands in), while tests over
// the whole library would not notice.
describe("the canvas library's shapes", () => {
  const modules = pageModules();

  it("register every component the page takes from react-konva", () => {
    const named = new Set<string>();
    for (const { text } of modules)
      for (const m of text.matchAll(/import\s*\{([^}]*)\}\s*from\s*"react-konva"/g))
        for (const part of m[1].split(",")) {
          const name = part.trim().replace(/^type\s+/, "").split(/\s+as\s+/)[0];
          // The renderer itself is no component.
          if (/^[A-Z]/.test(name) && name !== "KonvaRenderer" && !part.trim().startsWith("type ")) named.add(name);
        }
    expect(named.size).toBeGreaterThan(0);
    expect([...named].filter((n) => typeof (Konva as unknown as Record<string, unknown>)[n] !== "function")).toEqual([]);
  });

  it("have every class the page reads from the library at run time", () => {
    const used = new Set<string>();
    for (const { text } of modules) {
      if (!/^import Konva from "konva";/m.test(text)) continue;
      for (const m of text.matchAll(/\bKonva\.([A-Z]\w*)/g)) used.add(m[1]);
    }
    expect(used.size).toBeGreaterThan(0);
    expect([...used].filter((n) => (Konva as unknown as Record<string, unknown>)[n] === undefined)).toEqual([]);
  });
});
