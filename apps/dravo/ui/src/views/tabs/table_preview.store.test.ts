// The style previews' cell colours against LibreOffice's picture of the
// same style: a 5 × 4 table per style and look, written by the real core,
// turned into a PDF by soffice and sampled at each cell's centre.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { PNG } from "pngjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import type { Table, TableLook } from "../../platform/model/generated";
import { builtInTableStyles } from "../../render/scene/builtin_table_styles";
import { paletteOf } from "../../render/scene/colour";
import { insertTable, selectedTable } from "../../document/store/ops/tables";
import { startStore } from "../../document/store/testing/store_harness";
import { tablePreview, PREVIEW_COLS, PREVIEW_ROWS } from "./table_styles";
import { EMU_PER_PX } from "../../render/geometry/units";

const CASES: [string, TableLook][] = [
  ["Medium Style 2 - Accent 1", { firstRow: true, bandRows: true }],
  ["Dark Style 1 - Accent 3", { firstRow: true, firstCol: true, lastRow: true, bandCols: true }],
  ["Light Style 2 - Accent 5", { firstRow: true, bandRows: true }],
  ["Themed Style 1 - Accent 6", { lastCol: true, bandRows: true }],
  ["Medium Style 3 - Accent 2", { firstRow: true, lastRow: true, lastCol: true, bandRows: true }],
  ["Dark Style 2 - Accent 1/Accent 2", { firstRow: true, lastRow: true, bandRows: true }],
];

const tools = ["soffice", "pdftoppm"].every((c) => spawnSync("sh", ["-c", `command -v ${c}`]).status === 0);
const EMU_PX = EMU_PER_PX;

interface Rendered {
  name: string;
  look: TableLook;
  png: { width: number; height: number; data: Buffer };
  frame: { x: number; y: number };
  table: Table;
  palette: ReturnType<typeof paletteOf>;
}

describe.skipIf(!tools)("table style previews against LibreOffice", () => {
  const work = mkdtempSync(join(tmpdir(), "dravo-table-preview-"));
  const rendered: Rendered[] = [];

  beforeAll(async () => {
    const made: Omit<Rendered, "png">[] = [];
    for (const [i, [name, look]] of CASES.entries()) {
      const h = await startStore();
      try {
        const pres = h.store.getState().pres!;
        h.store.set({ current: pres.slides[0].id });
        const id = (await insertTable(h.store, PREVIEW_ROWS, PREVIEW_COLS))!;
        const style = builtInTableStyles.find((s) => s.name === name)!;
        await h.store.run({ type: "setTableStyle", shape: id, styleId: style.id, look } as never);
        const shape = (h.store.getState().pres!.slides[0].shapes ?? []).find((s) => s.id === id)!;
        made.push({ name, look, frame: { x: shape.transform.x, y: shape.transform.y }, table: selectedTable(h.store)!.table, palette: paletteOf(h.store.getState().pres!.theme) });
        const saved = await h.store.client.savePptx();
        writeFileSync(join(work, `case${i}.pptx`), Buffer.from(saved.bytesBase64, "base64"));
      } finally {
        h.close();
      }
    }
    execFileSync("soffice", [
      `-env:UserInstallation=file://${join(work, "profile")}`, "--headless", "--norestore", "--convert-to", "pdf", "--outdir", work,
      ...CASES.map((_, i) => join(work, `case${i}.pptx`)),
    ], { stdio: "ignore", timeout: 240_000 });
    for (const [i, m] of made.entries()) {
      execFileSync("pdftoppm", ["-r", "96", "-png", "-singlefile", join(work, `case${i}.pdf`), join(work, `case${i}`)], { timeout: 60_000 });
      rendered.push({ ...m, png: PNG.sync.read(readFileSync(join(work, `case${i}.png`))) });
    }
  }, 300_000);
  afterAll(() => rmSync(work, { recursive: true, force: true }));

  it.each(CASES.map(([name], i) => [name, i] as const))("%s: each cell's colour is LibreOffice's", (_, i) => {
    const r = rendered[i];
    const style = builtInTableStyles.find((s) => s.name === r.name)!;
    const preview = tablePreview(style, r.look, r.palette);
    const colEdges = [0], rowEdges = [0];
    for (const c of r.table.cols) colEdges.push(colEdges.at(-1)! + c.width);
    for (const row of r.table.rows) rowEdges.push(rowEdges.at(-1)! + row.height);
    const wanted: string[] = [], seen: string[] = [];
    const inCol = (c: number) => (r.look.firstCol && c === 0) || (r.look.lastCol && c === PREVIEW_COLS - 1);
    const rowPart = (row: number) => r.look.bandRows || (r.look.firstRow && row === 0) || (r.look.lastRow && row === PREVIEW_ROWS - 1);
    for (const cell of preview.cells) {
      // Where a first or last column meets a row part, LibreOffice lets the
      // column win; the table styles' own order lets the row win.
      if (inCol(cell.col) && rowPart(cell.row)) continue;
      // A quarter into the cell, clear of the borders and the text's line.
      const px = Math.round((r.frame.x + colEdges[cell.col] + (colEdges[cell.col + 1] - colEdges[cell.col]) * 0.5) / EMU_PX);
      const py = Math.round((r.frame.y + rowEdges[cell.row] + (rowEdges[cell.row + 1] - rowEdges[cell.row]) * 0.25) / EMU_PX);
      const at = (r.png.width * py + px) * 4;
      const rgb = [0, 1, 2].map((k) => r.png.data[at + k]);
      const want = [1, 3, 5].map((k) => parseInt(cell.color.slice(k, k + 2), 16));
      const close = rgb.every((v, k) => Math.abs(v - want[k]) <= 3);
      wanted.push(`${cell.row},${cell.col} ${cell.color}`);
      seen.push(`${cell.row},${cell.col} ${close ? cell.color : "#" + rgb.map((v) => v.toString(16).padStart(2, "0").toUpperCase()).join("")}`);
    }
    expect(wanted.length).toBeGreaterThanOrEqual(15);
    expect(seen).toEqual(wanted);
  });
});
