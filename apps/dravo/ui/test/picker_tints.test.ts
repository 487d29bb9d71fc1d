// The theme grid's 60 cells against the document core's own tint: the
// picker shows what a document renders for the same theme colour.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { describe, expect, it } from "vitest";

import { applyTint, DEFAULT_THEME, themeCells } from "../src/views/pickers/color";
import { buildDir } from "./harness.mjs";

const tool = join(buildDir, "bin", "dravo-tool");

describe("theme grid tints", () => {
  it("equal the core's tint for every cell", () => {
    const mismatches = themeCells()
      .map(({ slot, tint }) => {
        const base = DEFAULT_THEME[slot];
        const core = execFileSync(tool, ["color", "tint", base, String(tint)], { encoding: "utf8" }).trim();
        return { slot, tint, page: applyTint(base, tint), core };
      })
      .filter((c) => c.page !== c.core);
    expect(mismatches).toEqual([]);
  });
});
