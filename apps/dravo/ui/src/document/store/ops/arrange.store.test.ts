// Selection, shortcuts, the clipboard and arrangement over a real core:
// what each operation sends, the state after the reply, one undo giving
// the document back, unknown ids sending nothing.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand } from "../../../platform/model/generated";
import { addShape, coreHasShapeCommands, pageAgrees, rect, startStore, type Harness } from "../testing/store_harness";
import * as ops from "./arrange";
import { editSelection } from "./start_edit";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

type Three = [number, number, number];

/** Three boxes on the first slide, 914400 EMU apart: their real ids. */
async function threeBoxes(view?: Record<string, unknown>): Promise<Three> {
  const commands: DravoCommand[] = [addShape(1, rect(-1, 0, 0)), addShape(1, rect(-2, 1828800, 0)), addShape(1, rect(-3, 3657600, 914400))];
  if (view) commands.push({ type: "setViewProps", view });
  await h.fixture(...commands);
  const boxes = h.store.getState().pres!.slides[0].shapes!.filter((s) => s.name?.startsWith("Box"));
  return boxes.map((s) => s.id) as Three;
}

const shapes = () => h.store.getState().pres!.slides[0].shapes!;
const shape = (id: number) => shapes().find((s) => s.id === id)!;
const t = (x: number, y: number) => ({ x, y, w: 914400, h: 914400 });

const shapeCommands = await coreHasShapeCommands();

describe.runIf(shapeCommands)("arrangement operations on a real core", () => {
  type Case = {
    name: string;
    selection?: (b: Three) => number[];
    view?: Record<string, unknown>;
    /** View properties only the page's copy holds (the core refuses them). */
    pageView?: Record<string, unknown>;
    run: (b: Three) => Promise<unknown>;
    sent: (b: Three) => unknown[];
    after?: (b: Three) => void;
  };
  const cases: Case[] = [
    {
      name: "delete the selection",
      selection: ([a, b]) => [a, b],
      run: () => ops.deleteSelection(h.store),
      sent: ([a, b]) => [{ type: "deleteShapes", ids: [a, b] }],
      after: ([a]) => {
        expect(shapes().some((s) => s.id === a)).toBe(false);
        expect(h.store.getState().selection).toEqual([]);
      },
    },
    {
      name: "zOrder on the selection",
      selection: ([a]) => [a],
      run: () => ops.zOrder(h.store, "bringToFront"),
      sent: ([a]) => [{ type: "zOrder", shapes: [a], op: "bringToFront" }],
      after: ([a]) => expect(shapes().at(-1)!.id).toBe(a),
    },
    {
      name: "moveShapeToZ steps one place at a time, as one compound",
      run: ([a]) => ops.moveShapeToZ(h.store, a, 99),
      sent: ([a]) => [{ type: "compound", commands: [1, 2].map(() => ({ type: "zOrder", shapes: [a], op: "bringForward" })) }],
      after: ([a]) => expect(shapes().at(-1)!.id).toBe(a),
    },
    {
      name: "group selects the new group",
      selection: ([a, b]) => [b, a],
      run: () => ops.group(h.store),
      sent: ([a, b]) => [{ type: "group", shapes: [a, b], newId: -1 }],
      after: () => {
        const sel = h.store.getState().selection;
        expect(sel).toHaveLength(1);
        expect(shape(sel[0]).kind.kind).toBe("group");
      },
    },
    {
      name: "align to the selection with two or more shapes",
      selection: ([a, b]) => [a, b],
      run: () => ops.align(h.store, "top"),
      sent: ([a, b]) => [{ type: "align", shapes: [a, b], mode: "top", to: "selection" }],
    },
    {
      name: "align a single shape to the slide",
      selection: ([, , c]) => [c],
      run: () => ops.align(h.store, "top"),
      sent: ([, , c]) => [{ type: "align", shapes: [c], mode: "top", to: "slide" }],
      after: ([, , c]) => expect(shape(c).transform.y).toBe(0),
    },
    {
      name: "distribute three",
      selection: (b) => [...b],
      run: () => ops.distribute(h.store, "horizontal"),
      sent: (b) => [{ type: "distribute", shapes: [...b], axis: "horizontal" }],
    },
    {
      name: "hiding takes the shapes out of the selection",
      selection: ([a, b]) => [a, b],
      run: ([a]) => ops.setShapesHidden(h.store, [a], true),
      sent: ([a]) => [{ type: "setShapesHidden", shapes: [a], hidden: true }],
      after: ([a, b]) => {
        expect(h.store.getState().selection).toEqual([b]);
        expect(shape(a).hidden).toBe(true);
      },
    },
    {
      name: "setAllHidden sends only the shapes that differ and clears the selection",
      selection: ([a]) => [a],
      run: () => ops.setAllHidden(h.store, true),
      sent: () => [{ type: "setShapesHidden", shapes: shapes().map((s) => s.id), hidden: true }],
      after: () => expect(h.store.getState().selection).toEqual([]),
    },
    {
      name: "renameShape trims",
      run: ([a]) => ops.renameShape(h.store, a, "  Logo "),
      sent: ([a]) => [{ type: "setName", shape: a, name: "Logo" }],
      after: ([a]) => expect(shape(a).name).toBe("Logo"),
    },
    {
      name: "setAltText",
      run: ([a]) => ops.setAltText(h.store, a, "A red box"),
      sent: ([a]) => [{ type: "setAltText", shape: a, alt: "A red box" }],
      after: ([a]) => expect(shape(a).alt).toBe("A red box"),
    },
    {
      name: "setTransforms",
      run: ([a]) => ops.setTransforms(h.store, [[a, t(100, 200)]]),
      sent: ([a]) => [{ type: "setTransform", shapes: [[a, t(100, 200)]] }],
      after: ([a]) => expect(shape(a).transform).toMatchObject({ x: 100, y: 200 }),
    },
    {
      name: "nudge by pixels",
      selection: ([a, b]) => [a, b],
      run: () => ops.nudge(h.store, 1, -2),
      sent: ([a, b]) => [{ type: "setTransform", shapes: [[a, t(9525, -19050)], [b, t(1838325, -19050)]] }],
    },
    {
      name: "nudge to the next grid line when snapping",
      view: { snapToGrid: true, gridSpacing: 609600 },
      selection: ([, b]) => [b],
      run: () => ops.nudge(h.store, 1, 0),
      sent: ([, b]) => [{ type: "setTransform", shapes: [[b, t(2438400, 0)]] }],
    },
    {
      name: "a grid below one EMU is no grid: the plain step",
      pageView: { snapToGrid: true, gridSpacing: 0.5 },
      selection: ([a]) => [a],
      run: () => ops.nudge(h.store, 1, 0),
      sent: ([a]) => [{ type: "setTransform", shapes: [[a, t(9525, 0)]] }],
    },
    {
      name: "nudge with shift ignores the grid",
      view: { snapToGrid: true, gridSpacing: 609600 },
      selection: ([a]) => [a],
      run: () => ops.nudge(h.store, 0, 1, { shift: true }),
      sent: ([a]) => [{ type: "setTransform", shapes: [[a, t(0, 9525)]] }],
    },
    {
      name: "rotate left stays within 0..359",
      selection: ([a]) => [a],
      run: () => ops.rotateOrFlip(h.store, "left"),
      sent: ([a]) => [{ type: "setTransform", shapes: [[a, { ...t(0, 0), rotationDeg: 270 }]] }],
      after: ([a]) => expect(shape(a).transform.rotationDeg).toBe(270),
    },
    {
      name: "flipH",
      selection: ([a]) => [a],
      run: () => ops.rotateOrFlip(h.store, "flipH"),
      sent: ([a]) => [{ type: "setTransform", shapes: [[a, { ...t(0, 0), flipH: true }]] }],
    },
    {
      name: "setAspectLocked",
      run: ([a, b]) => ops.setAspectLocked(h.store, [a, b], true),
      sent: ([a, b]) => [{ type: "setLockAspect", shapes: [a, b], locked: true }],
      after: ([a]) => expect(ops.aspectLocked(shape(a))).toBe(true),
    },
    {
      name: "duplicate adds offset copies and selects them",
      selection: ([a]) => [a],
      run: () => ops.duplicateSelection(h.store),
      sent: () => [{ type: "addShape", slide: 1, shape: { ...rect(-1, 182880, 182880), transform: t(182880, 182880) } }],
      after: ([a]) => {
        const sel = h.store.getState().selection;
        expect(sel).toHaveLength(1);
        expect(sel[0]).not.toBe(a);
        expect(shape(sel[0]).transform).toMatchObject({ x: 182880, y: 182880 });
      },
    },
  ];

  it.each(cases)("$name", async (c) => {
    const boxes = await threeBoxes(c.view);
    if (c.pageView) {
      const pres = h.store.getState().pres!;
      h.store.set({ pres: { ...pres, view: { ...pres.view, ...c.pageView } } });
    }
    if (c.selection) await ops.select(h.store, c.selection(boxes));
    const before = await h.document();
    h.mark();
    await c.run(boxes);
    const sent = h.sent();
    const expected = c.sent(boxes);
    expect(sent).toEqual(expected);
    expect(h.store.getState().toasts).toEqual([]);
    c.after?.(boxes);
    if (!c.pageView) expect(await pageAgrees(h)).toBe("");
    await h.store.undo();
    expect(await h.document()).toBe(before);
  });

  it("ungroup selects the former members and undoes in one step", async () => {
    const [a, b] = await threeBoxes();
    await ops.select(h.store, [a, b]);
    await ops.group(h.store);
    const before = await h.document();
    h.mark();
    expect(await ops.ungroup(h.store)).toBe(true);
    expect(h.sent()).toEqual([{ type: "ungroup", group: expect.any(Number) }]);
    expect([...h.store.getState().selection].sort()).toEqual([a, b].sort());
    await h.store.undo();
    expect(await h.document()).toBe(before);
  });

  it("regroup groups the last ungrouped members again while two of them are left", async () => {
    const [a, b, c] = await threeBoxes();
    expect(ops.canRegroup(h.store)).toBe(false);
    await ops.select(h.store, [a, b, c]);
    await ops.group(h.store);
    await ops.ungroup(h.store);
    expect(ops.canRegroup(h.store)).toBe(true);
    await ops.select(h.store, [c]);
    await ops.deleteSelection(h.store);
    h.mark();
    expect(await ops.regroup(h.store)).toBe(true);
    expect(h.sent()).toEqual([{ type: "group", shapes: [a, b], newId: expect.any(Number) }]);
    const [g] = h.store.getState().selection;
    expect(shape(g).kind).toMatchObject({ kind: "group", value: { children: [{ id: a }, { id: b }] } });
    expect(ops.canRegroup(h.store)).toBe(false);
    await ops.ungroup(h.store);
    await ops.select(h.store, [a]);
    await ops.deleteSelection(h.store);
    expect(ops.canRegroup(h.store)).toBe(false);
  });

  it("copy and paste: each further paste onto the source slide is offset further; nothing while editing", async () => {
    const [a] = await threeBoxes();
    await ops.select(h.store, [a]);
    expect(ops.copy(h.store)).toBe(true);
    expect(h.store.getState().clipboard).toBe("shapes");
    expect(await ops.paste(h.store)).toBe(true);
    const first = h.store.getState().selection[0];
    expect(await ops.paste(h.store)).toBe(true);
    const second = h.store.getState().selection[0];
    expect([shape(first).transform.x, shape(second).transform.x]).toEqual([182880, 365760]);
    h.store.set({ editing: { shape: second } });
    h.mark();
    expect(await ops.paste(h.store)).toBe(false);
    expect(ops.copy(h.store)).toBe(false);
    expect(h.requests()).toEqual([]);
  });

  it("cut is copy then delete, and fails without a selection", async () => {
    const [a] = await threeBoxes();
    h.mark();
    expect(await ops.cut(h.store)).toBe(false);
    await ops.select(h.store, [a]);
    expect(await ops.cut(h.store)).toBe(true);
    expect(h.sent()).toEqual([{ type: "deleteShapes", ids: [a] }]);
    expect(h.store.getState().clipboard).toBe("shapes");
  });

  it("select modes, select all and deselect's order of precedence", async () => {
    const [a, b, c] = await threeBoxes();
    await ops.select(h.store, [a]);
    await ops.select(h.store, [b, a], "add");
    expect(h.store.getState().selection).toEqual([a, b]);
    await ops.select(h.store, [a, c], "toggle");
    expect(h.store.getState().selection).toEqual([b, c]);
    h.mark();
    expect(await ops.selectAll(h.store)).toBe(true);
    expect(h.store.getState().selection).toEqual(shapes().map((s) => s.id));
    h.store.set({ pathDraw: true, drawMode: "rect" });
    await ops.deselect(h.store);
    expect([h.store.getState().pathDraw, h.store.getState().drawMode]).toEqual([false, "rect"]);
    await ops.deselect(h.store);
    expect(h.store.getState().drawMode).toBeNull();
    expect(h.store.getState().selection).toHaveLength(shapes().length);
    await ops.deselect(h.store);
    expect(h.store.getState().selection).toEqual([]);
    expect(await editSelection(h.store)).toBe(false);
    expect(h.requests()).toEqual([]);
  });

  it("unknown ids and empty selections send and change nothing", async () => {
    await threeBoxes();
    const state = h.store.getState();
    h.mark();
    await ops.renameShape(h.store, 999, "x");
    await ops.setAltText(h.store, 999, "x");
    await ops.setTransforms(h.store, [[999, t(0, 0)]]);
    await ops.setShapesHidden(h.store, [999], true);
    await ops.moveShapeToZ(h.store, 999, 0);
    await ops.setAspectLocked(h.store, [], true);
    await ops.select(h.store, []);
    for (const op of [ops.deleteSelection, ops.duplicateSelection, ops.group, ops.ungroup, ops.copy, ops.cut, ops.paste]) expect(await op(h.store)).toBe(false);
    expect(await ops.nudge(h.store, 1, 0)).toBe(false);
    await ops.zOrder(h.store, "bringForward");
    await ops.distribute(h.store, "vertical");
    expect(h.requests()).toEqual([]);
    expect(h.store.getState().pres).toBe(state.pres);
  });

  it("nudges and turns pressed before the first answer each count", async () => {
    const [a] = await threeBoxes();
    await ops.select(h.store, [a]);
    h.mark();
    await Promise.all([1, 2, 3].map(() => ops.nudge(h.store, 1, 0)));
    await Promise.all([ops.rotateOrFlip(h.store, "right"), ops.rotateOrFlip(h.store, "right")]);
    expect(h.sent()).toEqual([
      ...[1, 2, 3].map((n) => ({ type: "setTransform", shapes: [[a, t(n * 9525, 0)]] })),
      ...[90, 180].map((rotationDeg) => ({ type: "setTransform", shapes: [[a, { ...t(3 * 9525, 0), rotationDeg }]] })),
    ]);
    expect(shape(a).transform).toMatchObject({ x: 3 * 9525, y: 0, rotationDeg: 180 });
    expect(await pageAgrees(h)).toBe("");
  });

  it("a refused command keeps the state and shows one toast", async () => {
    const [a] = await threeBoxes();
    await ops.select(h.store, [a]);
    const before = h.store.getState();
    const r = await h.store.run({ type: "setName", shape: 424242, name: "x" });
    expect(r).toBeNull();
    const after = h.store.getState();
    expect(after.toasts).toHaveLength(1);
    expect({ ...after, toasts: [] }).toEqual({ ...before, toasts: [] });
  });
});
