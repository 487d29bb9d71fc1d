// Ink kept as shapes and rehearsed times kept as advance times, against a
// real core: one undo step each, back to the same document.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { Shape } from "../../../platform/model/generated";
import type { Stroke } from "./show";
import { addShape, rect, startStore, undoable as harnessUndoable, type Harness } from "../testing/store_harness";
import { applyTimings, keepInk } from "./show";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);
const pen = (...pts: [number, number][]): Stroke => ({ mode: "pen", color: "#0063b1", points: pts.map(([x, y]) => ({ x, y })) });
const marker = (...pts: [number, number][]): Stroke => ({ mode: "highlighter", color: "#ffb900", points: pts.map(([x, y]) => ({ x, y })) });
const shapesOf = (slide: number): Shape[] => h.store.getState().pres!.slides.find((s) => s.id === slide)!.shapes ?? [];

async function twoSlides(): Promise<[number, number]> {
  await h.fixture({ type: "addSlide", layout: "blank", after: 1 });
  const ids = h.store.getState().pres!.slides.map((s) => s.id);
  return [ids[0], ids[1]];
}

describe("keeping ink", () => {
  it("one pen stroke becomes shape \"Ink 1\" in a bare addShape, in EMU relative to its box", async () => {
    const before = shapesOf(1).length;
    const sent = await undoable(() => keepInk(h.store, new Map([[1, [pen([10, 20], [10.2, 20.1], [30, 25])]]])));
    expect(sent).toHaveLength(1);
    expect(sent[0]).toMatchObject({ type: "addShape", slide: 1, shape: { name: "Ink 1" } });
    expect(sent[0]).not.toHaveProperty("index");
    const shapes = shapesOf(1);
    expect(shapes).toHaveLength(before + 1);
    const ink = shapes[shapes.length - 1];
    expect(ink.name).toBe("Ink 1");
    expect(ink.transform).toMatchObject({ x: 95250, y: 190500, w: 190500, h: 47625 });
    expect(ink.kind).toEqual({
      kind: "auto",
      value: expect.objectContaining({
        geometry: { custom: { paths: [{ w: 190500, h: 47625, fill: false, stroke: true, commands: [{ kind: "moveTo", x: 0, y: 0 }, { kind: "lineTo", x: 190500, y: 47625 }] }] } },
      }),
    });
    expect(ink.line).toMatchObject({ fill: { kind: "solid", value: { kind: "rgb", value: "0063B1" } }, width: 28575, dash: "solid" });
    expect(ink.fill).toEqual({ kind: "none" });
  });

  it("highlighter strokes go to the bottom in stroke order, pen strokes on top; names count across slides in presentation order", async () => {
    const [a, b] = await twoSlides();
    await h.fixture(addShape(b, rect(-1, 0, 0)));
    const content = shapesOf(b).map((s) => s.name);
    const ink = new Map<number, Stroke[]>([
      [b, [marker([0, 0], [50, 0]), pen([5, 5], [9, 9]), marker([0, 10], [50, 10])]],
      [a, [pen([1, 1], [2, 2]), { mode: "pen", color: "#000000", points: [] }]],
    ]);
    const sent = await undoable(() => keepInk(h.store, ink));
    expect(sent.map((c) => [c.type, c.type === "compound" ? c.commands.length : 0])).toEqual([["compound", 4]]);
    expect(shapesOf(a).map((s) => s.name).slice(-1)).toEqual(["Ink 1"]);
    expect(shapesOf(b).map((s) => s.name)).toEqual(["Ink 2", "Ink 4", ...content, "Ink 3"]);
    expect(shapesOf(b)[0].line!.width).toBe(133350);
  });

  it("a single click leaves a dot kept as a short line of 0.5 px", async () => {
    await keepInk(h.store, new Map([[1, [pen([100, 100], [100.2, 100.1])]]]));
    const dot = shapesOf(1).find((s) => s.name === "Ink 1")!;
    expect(dot.transform).toMatchObject({ x: 952500, y: 952500, w: 4763, h: 1 });
  });

  it("no ink sends nothing", async () => {
    h.mark();
    await keepInk(h.store, new Map([[1, []]]));
    expect(h.requests()).toEqual([]);
  });
});

describe("keeping rehearsed times", () => {
  it.each([
    [4400, 4000],
    [4500, 5000],
    [200, 0],
  ])("%s ms on screen stores %s ms", async (ms, stored) => {
    await applyTimings(h.store, new Map([[1, ms]]));
    expect(h.store.getState().pres!.slides[0].transition?.advanceAfterMs).toBe(stored);
  });

  it("also turns useTimings on, in one step; slides without a time keep theirs", async () => {
    const [a, b] = await twoSlides();
    await h.fixture({ type: "setTransition", slides: [b], transition: { kind: "fade", durationMs: 700, advanceOnClick: true, advanceAfterMs: 9000 } });
    await h.fixture({ type: "setShowSettings", settings: { ...h.store.getState().pres!.showSettings, useTimings: false } });
    const sent = await undoable(() => applyTimings(h.store, new Map([[a, 3000]])));
    expect(sent).toHaveLength(1);
    expect(sent[0]).toMatchObject({ type: "compound", commands: [{ type: "setTransition", slides: [a] }, { type: "setShowSettings", settings: { useTimings: true } }] });
    const [sa, sb] = h.store.getState().pres!.slides;
    expect([sa.transition?.advanceAfterMs, sb.transition]).toEqual([3000, { kind: "fade", durationMs: 700, advanceOnClick: true, advanceAfterMs: 9000 }]);
    expect(h.store.getState().pres!.showSettings?.useTimings).toBe(true);
  });
});
