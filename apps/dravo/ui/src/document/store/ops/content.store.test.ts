// Drawing, tables, pictures and media over a real core: what each operation
// sends, the state after the reply, one undo giving the document back.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { STORAGE_KEYS } from "../../../platform/settings/names";
import { coreHasShapeCommands, startStore, type Harness, undoable as harnessUndoable } from "../testing/store_harness";
import * as drawing from "./drawing";
import * as media from "./media";
import * as tables from "./tables";
import { transposed } from "../../../render/chart/data_grid";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
const shapes = () => h.store.getState().pres!.slides[0].shapes ?? [];
const shape = (id: number) => shapes().find((s) => s.id === id)!;

const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);

const shapeCommands = await coreHasShapeCommands();

describe.runIf(shapeCommands)("drawing", () => {
  it("inserts a text box of 900000 × 369332 centred, selected and in text editing, and records the use", async () => {
    const id = await drawing.insertChoice(h.store, "textBox");
    expect(id).not.toBeNull();
    const s = shape(id!);
    expect(s.transform).toMatchObject({ x: 5646000, y: 3244334, w: 900000, h: 369332 });
    expect(h.store.getState().selection).toEqual([id]);
    expect(h.store.getState().editing).toEqual({ shape: id });
    expect(h.store.getState().recentShapes).toEqual(["textBox"]);
    expect(h.storage.items.get(STORAGE_KEYS.recentShapes)).toBe('["textBox"]');
  });

  it.each([
    ["rect", { w: 914400, h: 914400 }],
    ["lineArrow", { w: 914400, h: 0 }],
    ["roundRect", { w: 914400, h: 914400 }],
  ])("inserts %s at its default size as one undoable step", async (choice, size) => {
    let id: number | null = null;
    const sent = await undoable(async () => {
      id = await drawing.insertChoice(h.store, choice);
      expect(h.store.getState().selection).toEqual([id]);
    });
    expect(sent).toHaveLength(1);
    expect(sent[0]).toMatchObject({ type: "addShape", slide: 1, shape: { transform: size } });
  });

  it("inserts at a given box, rounded to whole EMU", async () => {
    const id = await drawing.insertChoice(h.store, "ellipse", { x: 1000.4, y: 2000.6, w: 500000, h: 400000 });
    expect(shape(id!).transform).toMatchObject({ x: 1000, y: 2001, w: 500000, h: 400000 });
  });

  it("keeps at most ten recent shapes, the latest first, without repeats", async () => {
    for (const c of ["rect", "ellipse", "triangle", "rect"]) drawing.useShape(h.store, c);
    expect(h.store.getState().recentShapes).toEqual(["rect", "triangle", "ellipse"]);
    for (let i = 0; i < 12; i++) drawing.useShape(h.store, i % 2 ? "star5" : `${["diamond", "hexagon", "octagon", "heart", "moon", "sun"][i % 6]}`);
    expect(h.store.getState().recentShapes.length).toBeLessThanOrEqual(10);
    h.storage.items.set(STORAGE_KEYS.recentShapes, '["nonsense","heart"]');
    drawing.loadRecentShapes(h.store);
    expect(h.store.getState().recentShapes).toEqual(["heart"]);
  });

  it("an unknown choice or no slide sends nothing", async () => {
    h.mark();
    expect(await drawing.insertChoice(h.store, "noSuchShape")).toBeNull();
    h.store.set({ current: null });
    expect(await drawing.insertChoice(h.store, "rect")).toBeNull();
    expect(h.requests()).toEqual([]);
    expect(h.store.getState().recentShapes).toEqual([]);
  });

  it("changes geometry and style of the selected autoshapes", async () => {
    const id = (await drawing.insertChoice(h.store, "rect"))!;
    expect(await undoable(() => drawing.changeShape(h.store, "ellipse"))).toEqual([{ type: "setGeometry", shapes: [id], geometry: "ellipse" }]);
    expect(await undoable(() => drawing.setFill(h.store, null))).toEqual([{ type: "setShapeStyle", shapes: [id], fill: { kind: "none" } }]);
    const style = await undoable(() => drawing.applyShapeStyle(h.store, { kind: "outline", accent: "accent2" }));
    expect(style).toEqual([
      {
        type: "setShapeStyle",
        shapes: [id],
        fill: { kind: "none" },
        line: { fill: { kind: "solid", value: { kind: "theme", value: { slot: "accent2", tint: 0 } } }, width: 19050, dash: "solid" },
      },
    ]);
  });
});

describe.runIf(shapeCommands)("tables", () => {
  it("insertTable selects the table's real id", async () => {
    const id = await tables.insertTable(h.store, 3, 4);
    expect(id).toBeGreaterThan(0);
    expect(h.store.getState().selection).toEqual([id]);
    const t = tables.selectedTable(h.store)!;
    expect([t.shape, t.table.rows.length, t.table.cols.length]).toEqual([id, 3, 4]);
    expect(tables.cellRange(h.store)).toEqual({ r0: 0, c0: 0, r1: 2, c1: 3 });
  });

  it("counts below one or no slide insert nothing", async () => {
    h.mark();
    expect(await tables.insertTable(h.store, 0, 4)).toBeNull();
    expect(await tables.insertTable(h.store, 2, Number.NaN)).toBeNull();
    expect(h.requests()).toEqual([]);
  });

  it("styles, look, preview and cell properties act on the selected table and its cell range", async () => {
    const id = (await tables.insertTable(h.store, 2, 2))!;
    tables.previewTableStyle(h.store, "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}");
    expect(h.store.getState().tablePreview).toBe("{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}");
    const look = tables.selectedTable(h.store)!.table.look ?? {};
    expect(await undoable(() => tables.setTableStyle(h.store, "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"))).toEqual([
      { type: "setTableStyle", shape: id, styleId: "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}", look },
    ]);
    expect(h.store.getState().tablePreview).toBeNull();
    const flip = !(tables.selectedTable(h.store)!.table.look?.bandCols ?? false);
    const sent = await undoable(() => tables.setTableLook(h.store, "bandCols", flip));
    expect(sent).toEqual([{ type: "setTableStyle", shape: id, styleId: "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}", look: { ...look, bandCols: flip } }]);
    h.store.set({ cellSel: { shape: id, range: { r0: 0, c0: 1, r1: 1, c1: 1 } } });
    expect(await undoable(() => tables.setCellVert(h.store, "rotate90"))).toEqual([
      { type: "setTableCellProps", shape: id, row: 0, col: 1, rowSpan: 2, colSpan: 1, patch: { vert: "rotate90" } },
    ]);
    const cleared = await undoable(() => tables.clearTable(h.store));
    expect(cleared).toHaveLength(1);
  });

  it.each([
    ["insertRows below a two-row range", () => tables.insertRows(h.store), (id: number) => [{ type: "compound", commands: [{ type: "insertTableRow", shape: id, index: 2 }, { type: "insertTableRow", shape: id, index: 2 }] }], [5, 3]],
    ["insertCols right of one column", () => tables.insertCols(h.store), (id: number) => [{ type: "insertTableCol", shape: id, index: 2 }], [3, 4]],
    ["deleteRows of the range", () => tables.deleteRows(h.store), (id: number) => [{ type: "compound", commands: [{ type: "deleteTableRow", shape: id, index: 1 }, { type: "deleteTableRow", shape: id, index: 0 }] }], [1, 3]],
    ["deleteCols of the range", () => tables.deleteCols(h.store), (id: number) => [{ type: "deleteTableCol", shape: id, index: 1 }], [3, 2]],
    ["mergeCells over the range", () => tables.mergeCells(h.store), (id: number) => [{ type: "mergeTableCells", shape: id, row: 0, col: 1, rowSpan: 2, colSpan: 1 }], [3, 3]],
    ["setCellShading", () => tables.setCellShading(h.store, null), (id: number) => [{ type: "setTableCellProps", shape: id, row: 0, col: 1, rowSpan: 2, colSpan: 1, patch: { fill: null } }], [3, 3]],
  ] as const)("%s", async (_name, op, sent, size) => {
    const id = (await tables.insertTable(h.store, 3, 3))!;
    h.store.set({ cellSel: { shape: id, range: { r0: 0, c0: 1, r1: 1, c1: 1 } } });
    expect(await undoable(() => op())).toEqual(sent(id));
    h.store.set({ selection: [id] });
    const t = tables.selectedTable(h.store)!.table;
    expect([t.rows.length, t.cols.length]).toEqual(size);
  });

  it("deleting every row deletes the table", async () => {
    const id = (await tables.insertTable(h.store, 2, 2))!;
    expect(await undoable(() => tables.deleteRows(h.store))).toEqual([{ type: "deleteShapes", ids: [id] }]);
  });

  it("splitCellGrid refuses a single cell into one part", async () => {
    const id = (await tables.insertTable(h.store, 2, 2))!;
    h.store.set({ cellSel: { shape: id, range: { r0: 0, c0: 0, r1: 0, c1: 0 } } });
    h.mark();
    await tables.splitCellGrid(h.store, 1, 1);
    expect(h.requests()).toEqual([]);
    expect(await undoable(() => tables.splitCellGrid(h.store, 2, 1))).toEqual([
      { type: "splitTableCellGrid", shape: id, row: 0, col: 0, rows: 2, cols: 1 },
    ]);
  });
});

describe("pictures and media", () => {
  it("insertPicture selects the new picture; picture commands act on selected pictures only", async () => {
    let id: number | null = null;
    const sent = await undoable(async () => {
      id = await media.insertPicture(h.store, "image/png", PNG);
      expect(h.store.getState().selection).toEqual([id]);
    });
    expect(sent).toEqual([{ type: "insertPicture", slide: 1, contentType: "image/png", bytesBase64: PNG, newId: -1 }]);
    expect(shape(id!).kind.kind).toBe("picture");
    h.store.set({ selection: [id!] });
    expect(await undoable(() => media.resetPictureSize(h.store))).toEqual([{ type: "resetPictureSize", shapes: [id] }]);
    h.store.set({ selection: [2] });
    h.mark();
    await media.setPictureProps(h.store, { transparency: 0.5 });
    await media.replacePicture(h.store, 2, "image/png", PNG);
    expect(h.requests()).toEqual([]);
  });

  it("insertMedia selects the clip and shows the Playback tab; nothing in master view", async () => {
    h.store.set({ masterView: { kind: "master" } });
    h.mark();
    expect(await media.insertMedia(h.store, "video/mp4", "AAAA")).toBeNull();
    expect(h.requests()).toEqual([]);
    h.store.set({ masterView: null });
    const id = await media.insertMedia(h.store, "video/mp4", "AAAA");
    expect(id).toBeGreaterThan(0);
    expect([h.store.getState().selection, h.store.getState().ribbonTab]).toEqual([[id], "playback"]);
    expect(media.selectedMedia(h.store).map((s) => s.id)).toEqual([id]);
    expect(await undoable(() => media.setMediaProps(h.store, { loop: true }))).toEqual([{ type: "setMediaProps", shapes: [id], patch: { loop: true } }]);
  });

  it("inserts a chart of a preset as one step, selected, with the Chart Design tab", async () => {
    let id: number | null = null;
    const sent = await undoable(async () => {
      id = await media.insertChart(h.store, "barStacked");
      expect([h.store.getState().selection, h.store.getState().ribbonTab]).toEqual([[id], "chartDesign"]);
    });
    expect(sent).toEqual([{ type: "insertChart", slide: 1, kind: { type: "bar", direction: "bar", grouping: "stacked" }, newId: expect.any(Number) }]);
  });

  it("inserts a combo preset as a clustered column chart, then turns its last series into a line on the secondary axis", async () => {
    h.mark();
    const id = await media.insertChart(h.store, "comboColLineSecondary");
    const sent = h.sent() as { type: string; kind?: unknown; chart?: { series: { kind?: unknown; axis?: string }[] } }[];
    expect(sent.map((c) => c.type)).toEqual(["insertChart", "updateChart"]);
    expect(sent[0].kind).toEqual({ type: "bar", direction: "column", grouping: "clustered" });
    const series = sent[1].chart!.series;
    expect(series.length).toBeGreaterThan(1);
    expect(series.at(-1)).toMatchObject({ kind: { type: "line" }, axis: "secondary" });
    expect(series.slice(0, -1).every((s) => (s.kind as { type: string }).type === "bar" && s.axis === undefined)).toBe(true);
    const chart = shape(id!).kind;
    expect(chart.kind === "chart" && chart.value.chart.series?.at(-1)?.axis).toBe("secondary");
  });

  it.each([
    ["an unknown preset", "radarFilled", null],
    ["master view", "colClustered", { kind: "master" as const }],
  ])("inserts no chart for %s", async (_, preset, masterView) => {
    h.store.set({ masterView });
    h.mark();
    expect(await media.insertChart(h.store, preset)).toBeNull();
    expect(h.requests()).toEqual([]);
  });

  it("transposes chart data", () => {
    expect(
      transposed({
        categories: ["Q1", "Q2"],
        series: [
          { name: "A", values: [1, 2] },
          { name: "B", values: [3, null] },
        ],
      }),
    ).toEqual({ categories: ["A", "B"], series: [{ name: "Q1", values: [1, 3] }, { name: "Q2", values: [2, null] }] });
  });
});
