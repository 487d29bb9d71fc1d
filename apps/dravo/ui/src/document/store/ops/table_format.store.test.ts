// The table tabs' cell formatting over a real core: borders drawn with the
// pen, alignment in the cells and evened-out rows and columns, each one
// undoable step.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { Line, Table } from "../../../platform/model/generated";
import { startStore, undoable as harnessUndoable, type Harness } from "../testing/store_harness";
import { distributeTable, setCellAlignment, setCellBorders, setPen, type BorderKind } from "./table_format";
import { insertTable, selectedTable } from "./tables";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
  const slide = h.store.getState().pres!.slides[0].id;
  h.store.set({ current: slide });
});
afterEach(() => h.close());

const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);
const table = (): Table => selectedTable(h.store)!.table;

/** Which edges of each cell carry a visible line: "t", "b", "l", "r" in that order. */
function edges(t: Table): string[][] {
  const seen = (l: Line | null | undefined) => !!l && l.fill?.kind === "solid";
  return t.cells.map((row) =>
    row.map((c) => {
      const b = c.borders ?? {};
      return (seen(b.top) ? "t" : "") + (seen(b.bottom) ? "b" : "") + (seen(b.left) ? "l" : "") + (seen(b.right) ? "r" : "");
    }),
  );
}

describe("borders drawn with the pen", () => {
  it("draws with the pen's weight, dash and colour", async () => {
    await insertTable(h.store, 3, 3);
    setPen(h.store, { width: 3175, dash: "dot", color: { kind: "rgb", value: "C00000" } });
    const sent = await undoable(() => setCellBorders(h.store, "top"));
    expect(sent).toHaveLength(1);
    expect(table().cells[0][1].borders?.top).toEqual({ fill: { kind: "solid", value: { kind: "rgb", value: "C00000" } }, width: 3175, dash: "dot" });
  });

  it.each<[BorderKind, string[][]]>([
    ["outside", [["tl", "t", "tr"], ["l", "", "r"], ["bl", "b", "br"]]],
    ["inside", [["br", "blr", "bl"], ["tbr", "tblr", "tbl"], ["tr", "tlr", "tl"]]],
    ["insideH", [["b", "b", "b"], ["tb", "tb", "tb"], ["t", "t", "t"]]],
    ["insideV", [["r", "lr", "l"], ["r", "lr", "l"], ["r", "lr", "l"]]],
    ["all", [["tblr", "tblr", "tblr"], ["tblr", "tblr", "tblr"], ["tblr", "tblr", "tblr"]]],
    ["left", [["l", "", ""], ["l", "", ""], ["l", "", ""]]],
  ])("%s over the whole table in one step", async (kind, want) => {
    await insertTable(h.store, 3, 3);
    await undoable(() => setCellBorders(h.store, kind));
    expect(edges(table())).toEqual(want);
  });

  it("acts on the cell selection only, and No border clears what All drew", async () => {
    const id = (await insertTable(h.store, 3, 3))!;
    h.store.set({ cellSel: { shape: id, range: { r0: 1, c0: 1, r1: 2, c1: 2 } } });
    await setCellBorders(h.store, "all");
    expect(edges(table())).toEqual([["", "", ""], ["", "tblr", "tblr"], ["", "tblr", "tblr"]]);
    await undoable(() => setCellBorders(h.store, "none"));
    expect(edges(table()).flat().every((e) => e === "")).toBe(true);
    expect(table().cells[1][1].borders?.left?.fill).toEqual({ kind: "none" });
  });
});

describe("alignment and sizes in the cells", () => {
  it("centres the text of every cell of the range in one step, and sends nothing when it already is", async () => {
    const id = (await insertTable(h.store, 2, 2))!;
    h.store.set({ cellSel: { shape: id, range: { r0: 0, c0: 0, r1: 1, c1: 0 } } });
    const sent = await undoable(() => setCellAlignment(h.store, "center"));
    expect(sent).toHaveLength(1);
    const aligned = table().cells.map((row) => row.map((c) => (c.text.paragraphs ?? []).map((p) => p.props?.alignment ?? null)));
    expect(aligned).toEqual([[["center"], [null]], [["center"], [null]]]);
    h.mark();
    await setCellAlignment(h.store, "center");
    expect(h.sent()).toEqual([]);
  });

  it("evens out the rows and the columns, keeping the table's size", async () => {
    const id = (await insertTable(h.store, 3, 2))!;
    const t0 = table();
    const heights = [t0.rows[0].height + 300000, t0.rows[1].height, t0.rows[2].height + 1];
    const widths = [t0.cols[0].width - 500000, t0.cols[1].width + 500000];
    await h.fixture({ type: "setTableGrid", shape: id, rowHeights: heights, colWidths: widths } as never);
    h.store.set({ current: h.store.getState().pres!.slides[0].id, selection: [id] });
    await undoable(() => distributeTable(h.store, "rows"));
    const rows = table().rows.map((r) => r.height);
    expect(new Set(rows.map((x) => Math.abs(x - rows[0]) <= 1)).size).toBe(1);
    expect(rows.reduce((a, b) => a + b)).toBe(heights.reduce((a, b) => a + b));
    await undoable(() => distributeTable(h.store, "cols"));
    expect(table().cols.map((c) => c.width)).toEqual([t0.cols[0].width, t0.cols[1].width]);
    h.mark();
    await distributeTable(h.store, "cols");
    expect(h.sent()).toEqual([]);
  });
});
