// The editing stage in Chromium over a real dravo-core: every gesture is
// one recorded command (or none), undone in one step back to the same
// presentation text.
import type { Browser, Page } from "playwright-core";
import { PNG as PngFile } from "pngjs";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";

import { CoreProcess as Core } from "./harness.mjs";
import { entryCaller, refusal, startEntryPage, stopEntryPage } from "./entry_page";
import { EMU_PER_PX } from "../src/render/geometry/units";

const EMU = EMU_PER_PX;

let browser: Browser;
let page: Page;
let core: Core;
/** Every "apply" command the page sent since the last mark. */
let applied: Record<string, unknown>[] = [];
/** Refuses the next "apply" of a chosen type. */
const refuse = refusal();

beforeAll(async () => {
  ({ browser, page, core } = await startEntryPage({ entry: "stage-entry.tsx", name: "StagePage", binding: "__stageDispatch", viewport: { width: 1400, height: 900 }, rootStyle: "position:absolute;left:40px;top:30px", onApply: (command: Record<string, unknown>) => {
    applied.push(command);
    return refuse.answer(command);
  } }));
});
afterAll(() => stopEntryPage({ browser, core }));
beforeEach(() => {
  refuse.clear();
});

type Box = { x: number; y: number; w: number; h: number };
const rect = (id: number, b: Box, extra: Record<string, unknown> = {}) => ({
  id,
  name: `Box ${id}`,
  transform: { x: b.x * EMU, y: b.y * EMU, w: b.w * EMU, h: b.h * EMU, rotationDeg: 0 },
  kind: { kind: "auto", value: { geometry: "rect" } },
  fill: { kind: "solid", value: { kind: "rgb", value: "4472C4" } },
  ...extra,
});

const call = entryCaller(() => page, "StagePage");
const settle = async () => {
  await call("settled");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
};

/** Mounts a slide of those shapes at scale 1 (1280 × 720) and starts recording. */
async function mount(shapes: unknown[], options: { commands?: unknown[]; touch?: boolean; scale?: number } = {}) {
  const scale = options.scale ?? 1;
  await call("mount", shapes, options.commands ?? [], 1280 * scale, 720 * scale, scale, options.touch ?? false);
  await settle();
  applied = [];
}

const ORIGIN = { x: 40, y: 30 };
const client = (x: number, y: number, scale = 1) => ({ x: ORIGIN.x + x * scale, y: ORIGIN.y + y * scale });

async function dragPath(from: { x: number; y: number }, to: { x: number; y: number }, opts: { steps?: number; during?: () => Promise<void> } = {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  const steps = opts.steps ?? 10;
  for (let i = 1; i <= steps; i++) await page.mouse.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
  await opts.during?.();
  await page.mouse.up();
  await settle();
}

type Shape = { id: number; transform: { x: number; y: number; w: number; h: number; rotationDeg?: number } };
const shapes = () => call<Shape[]>("shapes");
const transformOf = async (id: number) => (await shapes()).find((s) => s.id === id)!.transform;
const stageAttr = (name: string) => page.getByTestId("editor-stage").getAttribute(name);

/** Undoes the gesture's one step and expects the core's presentation text as it was before. */
async function undoneTo(before: string) {
  await call("undo");
  await settle();
  expect(await call<string>("presentationText")).toBe(before);
}

describe("selection and transforms", () => {
  const three = [rect(11, { x: 100, y: 100, w: 100, h: 100 }), rect(12, { x: 300, y: 100, w: 100, h: 100 }), rect(13, { x: 500, y: 100, w: 100, h: 100 })];

  it("drags three selected shapes with one setTransform and undoes it in one step; a click sends nothing", async () => {
    await mount(three);
    await call("selectShapes", [11, 12, 13]);
    await settle();
    const before = await call<string>("presentationText");
    await page.mouse.click(client(350, 150).x, client(350, 150).y);
    await settle();
    expect(applied).toEqual([]);
    expect((await call<{ selection: number[] }>("state")).selection).toEqual([11, 12, 13]);

    await dragPath(client(350, 150), client(400, 180));
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    const entries = applied[0].shapes as [number, Box][];
    expect(entries.map(([id, t]) => [id, t.x, t.y])).toEqual([
      [11, 150 * EMU, 130 * EMU],
      [12, 350 * EMU, 130 * EMU],
      [13, 550 * EMU, 130 * EMU],
    ]);
    expect((await transformOf(12)).x).toBe(350 * EMU);
    await undoneTo(before);
  });

  it("selects with shift-click and the marquee", async () => {
    await mount(three);
    const at = client(150, 150);
    await page.mouse.click(at.x, at.y);
    await page.keyboard.down("Shift");
    await page.mouse.click(client(350, 150).x, client(350, 150).y);
    await page.mouse.click(at.x, at.y);
    await page.keyboard.up("Shift");
    await settle();
    expect((await call<{ selection: number[] }>("state")).selection).toEqual([12]);
    // A marquee around the last two; the first only touched.
    await dragPath(client(180, 50), client(650, 250));
    expect((await call<{ selection: number[] }>("state")).selection).toEqual([12, 13]);
    expect(applied).toEqual([]);
  });

  // The rotation anchor stands 50 px above the box: turn it about the centre.
  async function rotateBy(deg: number) {
    const c = { x: 400, y: 300 };
    const r = 50 + 50;
    const from = client(c.x, c.y - r);
    const a = (deg * Math.PI) / 180;
    await dragPath(from, client(c.x + r * Math.sin(a), c.y - r * Math.cos(a)), { steps: 12 });
  }

  it.each([
    [47, 45],
    [51, 51],
    [-3, null],
  ])("a turn by %s° is stored as %s", async (deg, stored) => {
    await mount([rect(21, { x: 300, y: 250, w: 200, h: 100 })]);
    await call("selectShapes", [21]);
    await settle();
    const before = await call<string>("presentationText");
    await rotateBy(deg);
    if (stored === null) {
      expect(applied).toEqual([]);
      return;
    }
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    const t = await transformOf(21);
    expect(t.rotationDeg).toBeCloseTo(stored, 0);
    for (const v of [t.x, t.y, t.w, t.h]) expect(Number.isInteger(v)).toBe(true);
    expect(Math.round(t.rotationDeg! * 1000)).toBe(t.rotationDeg! * 1000);
    await undoneTo(before);
  });

  it.each([
    [true, false, 2],
    [true, true, null],
    [false, false, null],
    [false, true, 2],
  ])("a corner resize with lockAspect %s and Shift %s keeps the ratio %s", async (lock, shift, ratio) => {
    await mount([rect(31, { x: 300, y: 250, w: 200, h: 100 }, lock ? { lockAspect: true } : {})]);
    await call("selectShapes", [31]);
    await settle();
    if (shift) await page.keyboard.down("Shift");
    await dragPath(client(500, 350), client(600, 360));
    if (shift) await page.keyboard.up("Shift");
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    const t = await transformOf(31);
    if (ratio !== null) expect(t.w / t.h).toBeCloseTo(ratio, 2);
    else expect([Math.round(t.w / EMU), Math.round(t.h / EMU)]).toEqual([300, 110]);
  });

  it("opens the text of a group's child on a double-click, keeping the group selected", async () => {
    // Children are placed in the group's own frame.
    const child = { ...rect(152, { x: 0, y: 0, w: 100, h: 100 }), kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "Hi" }] }] } } } };
    const other = rect(153, { x: 200, y: 0, w: 100, h: 100 });
    const group = { id: 151, name: "Group", transform: { x: 300 * EMU, y: 250 * EMU, w: 300 * EMU, h: 100 * EMU, rotationDeg: 0 },
      kind: { kind: "group", value: { children: [child, other] } } };
    await mount([group]);
    await page.mouse.dblclick(client(350, 300).x, client(350, 300).y);
    await settle();
    expect(await call("state")).toMatchObject({ selection: [151], editing: { shape: 152 } });
    expect(applied).toEqual([]);
  });

  it("offers four corner anchors for an 80 × 200 selection in touch mode", async () => {
    await mount([rect(41, { x: 300, y: 250, w: 80, h: 200 })], { touch: true });
    await call("selectShapes", [41]);
    await settle();
    expect(await stageAttr("data-touch")).toBe("true");
    expect((await call<{ anchors: string[] }>("transformer")).anchors).toEqual(["top-left", "top-right", "bottom-left", "bottom-right"]);
  });

  it("leaves model and stage as they were, with one toast, when the core refuses the gesture", async () => {
    await mount([rect(51, { x: 300, y: 250, w: 100, h: 100 })]);
    await call("selectShapes", [51]);
    await settle();
    const before = await call<string>("presentationText");
    const toasts = (await call<{ toasts: string[] }>("state")).toasts.length;
    refuse.next("setTransform");
    await dragPath(client(350, 300), client(420, 330));
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    expect((await call<{ toasts: string[] }>("state")).toasts).toHaveLength(toasts + 1);
    expect(await call<string>("presentationText")).toBe(before);
    expect(await transformOf(51)).toMatchObject({ x: 300 * EMU, y: 250 * EMU });
    expect(await stageAttr("data-selection-box")).toBe([300 * EMU, 250 * EMU, 100 * EMU, 100 * EMU, 0].join(","));
  });

  it("fits the transformer's box to the selection again after a turn of two shapes, upright", async () => {
    await mount(three.slice(0, 2));
    await call("selectShapes", [11, 12]);
    await settle();
    // The rotation anchor stands 50 px above the middle of the box's top edge; the box turns about (250, 150).
    await dragPath(client(250, 50), client(350, 50));
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    expect((await transformOf(11)).rotationDeg).toBe(45);
    const fitted = async () => {
      const { rotation, box, nodes } = await call<{ rotation: number; box: Box; nodes: Box }>("transformerBox");
      expect(rotation).toBe(0);
      for (const k of ["x", "y", "w", "h"] as const) expect(Math.abs(box[k] - nodes[k])).toBeLessThan(0.5);
    };
    await fitted();
    // Then moved by the first, now centred near (179, 79): the box follows them to their new place.
    await dragPath(client(180, 80), client(220, 190));
    expect(applied.map((c) => c.type)).toEqual(["setTransform", "setTransform"]);
    await fitted();
  });

  it("shows a dragged shape under the pointer while it moves, the first drag and the next", async () => {
    await mount(three);
    // What the page shows at a slide point: the shape's blue or the paper's white.
    const seen = async (x: number, y: number) => {
      const at = client(x, y);
      const { data } = PngFile.sync.read(await page.screenshot({ clip: { x: at.x, y: at.y, width: 1, height: 1 } }));
      return data[2]! > 150 && data[0]! < 150 ? "shape" : data[0]! > 240 && data[1]! > 240 && data[2]! > 240 ? "paper" : `${data[0]},${data[1]},${data[2]}`;
    };
    const moves: string[][] = [];
    await dragPath(client(150, 150), client(150, 450), { during: async () => void moves.push([await seen(150, 450), await seen(150, 150)]) });
    await dragPath(client(150, 450), client(150, 620), { during: async () => void moves.push([await seen(150, 620), await seen(150, 450)]) });
    expect(moves).toEqual([["shape", "paper"], ["shape", "paper"]]);
    expect(await seen(150, 620)).toBe("shape");
  });

  it("shows the selection's frame round the selected shape only, and none once a click lands on the paper", async () => {
    await mount(three);
    // Whether the frame's accent shows round a shape's top-left corner.
    const framed = async (x: number, y: number) => {
      const at = client(x - 10, y - 10);
      const { data } = PngFile.sync.read(await page.screenshot({ clip: { x: at.x, y: at.y, width: 20, height: 20 } }));
      for (let i = 0; i < data.length; i += 4) if (data[i]! < 40 && data[i + 1]! > 130 && data[i + 1]! < 190 && data[i + 2]! > 220) return true;
      return false;
    };
    const frames = () => Promise.all([framed(100, 100), framed(500, 100)]);
    expect(await frames()).toEqual([false, false]);
    const first = client(150, 150);
    await page.mouse.click(first.x, first.y);
    await expect.poll(frames).toEqual([true, false]);
    const paper = client(300, 500);
    await page.mouse.click(paper.x, paper.y);
    await expect.poll(frames).toEqual([false, false]);
    // Another shape: its frame, and nothing left of the first one's.
    const third = client(550, 150);
    await page.mouse.click(third.x, third.y);
    await expect.poll(frames).toEqual([false, true]);
  });

  // What the first frame shows on the top layer: drawn in the selection frame's accent, or in a drawing guide's grey.
  const accent = ([r, g, b, a]: number[]) => a! > 100 && r! < 40 && g! > 130 && g! < 190 && b! > 220;
  const guideGrey = ([r, g, b, a]: number[]) => a! > 50 && Math.abs(r! - 166) < 30 && Math.abs(g! - r!) < 8 && Math.abs(b! - r!) < 8;
  it.each([
    // round the middle of the frame's top edge, between its handles
    ["the frame of a shape selected", three, [], [12], { x: 325, y: 100 }, accent],
    ["a drawing guide", [], [{ type: "setViewProps", view: { guides: [{ orient: "vertical", pos: 6096000 }], showGuides: true } }], [], { x: 640, y: 300 }, guideGrey],
  ])("shows %s before the stage first draws in that first frame", async (_, shapes, commands, ids, at, drawn) => {
    const frame = await call<{ shown: boolean; colours: number[][] }>("firstFrame", shapes, commands, ids, at.x, at.y);
    expect(frame.shown).toBe(true);
    expect(frame.colours.some(drawn)).toBe(true);
  });

  it("draws a dragged shape back in its place among the others", async () => {
    await mount(three);
    await dragPath(client(350, 150), client(360, 420));
    await settle();
    expect((await call<number[]>("drawnOrder")).filter((id) => id > 10)).toEqual([11, 12, 13]);
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
  });
});

describe("a slide shown a moment ago", () => {
  // What the page shows at a slide point: the shape's blue or the paper's white.
  const seen = async (x: number, y: number) => {
    const at = client(x, y);
    const { data } = PngFile.sync.read(await page.screenshot({ clip: { x: at.x, y: at.y, width: 1, height: 1 } }));
    return data[2]! > 150 && data[0]! < 150 ? "shape" : data[0]! > 240 && data[1]! > 240 && data[2]! > 240 ? "paper" : `${data[0]},${data[1]},${data[2]}`;
  };
  const shown = (x: number, y: number) => expect.poll(() => seen(x, y));

  it("comes back as it is now: moved while shown, then undone while another slide was", async () => {
    await mount([rect(301, { x: 100, y: 100, w: 100, h: 100 })]);
    const first = (await call<number>("currentSlide"))!;
    // A blank slide shown, then the first again at once.
    const second = await call<number>("addBlankSlide");
    await call("showSlide", first);
    await shown(150, 150).toBe("shape");
    // Its shape dragged away.
    await dragPath(client(150, 150), client(650, 450));
    await shown(650, 450).toBe("shape");
    await shown(150, 150).toBe("paper");
    // The blank slide, the drag undone behind it, and the first slide at once.
    await call("showSlide", second);
    await call("undo");
    if ((await call<number>("currentSlide")) !== first) await call("showSlide", first);
    await settle();
    await shown(150, 150).toBe("shape");
    await shown(650, 450).toBe("paper");
    expect((await call<number[]>("drawnOrder")).filter((id) => id > 10)).toEqual([301]);
  });
});

describe("snapping", () => {
  const pair = [rect(61, { x: 600, y: 400, w: 100, h: 100 }), rect(62, { x: 100, y: 100, w: 60, h: 40 })];

  it.each([
    [3, true],
    [5, false],
  ])("a centre %s screen px off the other's snaps: %s", async (off, snaps) => {
    await mount(pair);
    // Shape 62's centre (130, 120) goes to (650 + off, 200): x centre near 61's centre 650.
    let guides: string | null = null;
    await dragPath(client(130, 120), client(650 + off, 200), { during: async () => { guides = await stageAttr("data-guides"); } });
    expect(guides).toBe(snaps ? "1" : "0");
    const t = await transformOf(62);
    expect(t.x).toBe(Math.round((snaps ? 620 : 620 + off) * EMU));
    expect(await stageAttr("data-guides")).toBe("0");
  });

  it("snaps to equal spacing", async () => {
    await mount([rect(71, { x: 100, y: 400, w: 100, h: 100 }), rect(72, { x: 300, y: 400, w: 100, h: 100 }), rect(73, { x: 900, y: 100, w: 100, h: 100 })]);
    let spacing: string | null = null;
    await dragPath(client(950, 150), client(548, 451), { during: async () => { spacing = await stageAttr("data-spacing-guides"); } });
    expect(spacing).toBe("1");
    expect((await transformOf(73)).x).toBe(500 * EMU);
  });

  it.each([
    ["the grid", { snapToGrid: true, snapToShapes: false, gridSpacing: 76200 }, false, 104 * EMU],
    ["Alt held", { snapToGrid: true, snapToShapes: true, gridSpacing: 76200 }, true, 103 * EMU],
    ["a grid spacing below one EMU", { snapToGrid: true, showGrid: true, snapToShapes: false, gridSpacing: 0 }, false, 103 * EMU],
  ])("moves the left edge with %s", async (_, view, alt, x) => {
    await mount([rect(81, { x: 50, y: 50, w: 100, h: 100 })]);
    await call("setView", view);
    await settle();
    applied = [];
    if (alt) await page.keyboard.down("Alt");
    await dragPath(client(100, 100), client(153, 100 + 0));
    if (alt) await page.keyboard.up("Alt");
    const t = await transformOf(81);
    expect(t.x).toBe(x);
    for (const v of [t.x, t.y, t.w, t.h]) expect(Number.isFinite(v)).toBe(true);
  });
});

describe("handles", () => {
  const rounded = (extra: Record<string, unknown> = {}) => ({
    ...rect(91, { x: 300, y: 250, w: 200, h: 100 }),
    kind: { kind: "auto", value: { geometry: "roundRect" } },
    ...extra,
  });
  const handleAt = async () => (await call<{ x: number; y: number }[]>("nodesNamed", "adjust-handle"))[0];

  it("stops the rounded rectangle's handle at its largest radius, in one undoable step", async () => {
    await mount([rounded()]);
    await call("selectShapes", [91]);
    await call("outlines");
    await settle();
    expect(await stageAttr("data-adjust-handles")).toBe("1");
    const before = await call<string>("presentationText");
    const h = await handleAt();
    expect(h.x).toBeCloseTo(300 + 16.667, 1);
    await dragPath({ x: ORIGIN.x + h.x, y: ORIGIN.y + h.y }, { x: ORIGIN.x + h.x + 300, y: ORIGIN.y + h.y });
    expect(applied).toEqual([{ type: "setGeometry", shapes: [91], adjust: { adj: 50000 } }]);
    await settle();
    expect((await handleAt()).x).toBeCloseTo(350, 1);
    await undoneTo(before);
  });

  it("steps the keyboard focus through the handles and moves the focused one on the slide", async () => {
    // A turned, mirrored rounded rectangle: arrow right moves the handle right on the slide.
    await mount([rounded({ transform: { x: 300 * EMU, y: 250 * EMU, w: 200 * EMU, h: 100 * EMU, rotationDeg: 90, flipH: true } })]);
    await call("selectShapes", [91]);
    await call("outlines");
    await settle();
    expect(await call("stepHandle", 1)).toBe(true);
    expect(await stageAttr("data-handle-focus")).toBe("0");
    expect(await call("stepHandle", 1)).toBe(true);
    expect(await stageAttr("data-handle-focus")).toBeNull();
    await call("stepHandle", -1);
    // Turned by 90° with the horizontal mirror, the handle's track runs up
    // the slide as the radius grows: a move right leaves the value, a move
    // down of 10 px takes a tenth of the short side off it.
    await call("keyAction", "nudgeRight10");
    await settle();
    expect(applied).toEqual([]);
    await call("keyAction", "nudgeDown10");
    await settle();
    expect(applied).toEqual([{ type: "setGeometry", shapes: [91], adjust: { adj: 6667 } }]);
  });

  const connector = (id: number, from: { x: number; y: number }, to: { x: number; y: number }) => ({
    id,
    name: `Connector ${id}`,
    transform: { x: from.x * EMU, y: from.y * EMU, w: (to.x - from.x) * EMU, h: (to.y - from.y) * EMU, rotationDeg: 0 },
    kind: { kind: "connector", value: { kind: "straight" } },
    line: { fill: { kind: "solid", value: { kind: "rgb", value: "000000" } }, width: 12700, dash: "solid" },
  });

  it.each([
    ["an elbow connector moves its bend", "elbow", 1],
    ["a straight connector has none", "straight", 0],
  ])("the bend handle: %s", async (_, kind, count) => {
    const c = { ...connector(97, { x: 100, y: 100 }, { x: 300, y: 200 }), kind: { kind: "connector", value: { kind, ...(kind === "elbow" ? { bends: 2 } : {}) } } };
    await mount([c]);
    await call("selectShapes", [97]);
    await settle();
    const handles = await call<{ x: number; y: number }[]>("nodesNamed", "elbow-handle");
    expect(handles).toHaveLength(count);
    if (count === 0) return;
    expect([Math.round(handles[0].x), Math.round(handles[0].y)]).toEqual([200, 150]);
    await dragPath(client(200, 150), client(250, 190));
    expect(applied).toEqual([{ type: "setConnector", shape: 97, patch: { adjust: { adj1: 75000 } } }]);
  });

  it.each([
    [10, true],
    [15, false],
  ])("drops a connector end %s px from a site: attached %s; the real core takes it in one step", async (off, attaches) => {
    // The target's right-side site stands at (700, 325).
    await mount([rect(95, { x: 600, y: 300, w: 100, h: 50 }), connector(96, { x: 100, y: 100 }, { x: 300, y: 200 })]);
    await call("selectShapes", [96]);
    await settle();
    const before = await call<string>("presentationText");
    const toasts = (await call<{ toasts: string[] }>("state")).toasts.length;
    await call("outlines");
    await dragPath(client(300, 200), client(700 + off, 325));
    expect(applied.map((c) => c.type)).toEqual(["compound"]);
    const [move, patch] = (applied[0].commands as Record<string, unknown>[]);
    const t = (move.shapes as [number, Record<string, number>][])[0][1];
    for (const v of [t.x, t.y, t.w, t.h]) expect(Number.isInteger(v)).toBe(true);
    expect(patch).toEqual({ type: "setConnector", shape: 96, patch: { end: attaches ? { shape: 95, site: 3 } : null } });
    expect((await call<{ toasts: string[] }>("state")).toasts).toHaveLength(toasts);
    expect(t.w).toBe(attaches ? 600 * EMU : (600 + off) * EMU);
    await undoneTo(before);
  });
});

describe("drawing", () => {
  const added = () => applied.filter((c) => c.type === "addShape").map((c) => c.shape as Record<string, unknown> & { transform: Record<string, number>; kind: { kind: string; value: Record<string, unknown> } });
  const modes = () => call<{ drawMode: string | null; pathDraw: boolean }>("modes");

  it.each([
    ["a click with the rectangle", "rect", [400, 300], [400, 300], false, { x: 400 * EMU, y: 300 * EMU, w: 914400, h: 914400 }],
    ["a drag up and left with Shift", "rect", [400, 300], [300, 250], true, { x: 300 * EMU, y: 200 * EMU, w: 100 * EMU, h: 100 * EMU }],
    ["a click with the line", "line", [400, 300], [400, 300], false, { x: 400 * EMU, y: 300 * EMU, w: 914400, h: 0 }],
  ])("%s inserts one shape and disarms", async (_, choice, from, to, shift, frame) => {
    await mount([]);
    await call("arm", choice);
    await settle();
    expect(await stageAttr("data-draw-mode")).toBe(choice);
    if (shift) await page.keyboard.down("Shift");
    await dragPath(client(from[0], from[1]), client(to[0], to[1]), { steps: from[0] === to[0] ? 1 : 8 });
    if (shift) await page.keyboard.up("Shift");
    expect(applied.map((c) => c.type)).toEqual(["addShape"]);
    expect(added()[0].transform).toMatchObject(frame);
    expect((await modes()).drawMode).toBeNull();
  });

  it("draws a connector from a site of one shape to a site of another, attached at both ends", async () => {
    // Right-side site of A at (200, 125); left-side site of B at (600, 325).
    await mount([rect(101, { x: 100, y: 100, w: 100, h: 50 }), rect(102, { x: 600, y: 300, w: 100, h: 50 })]);
    await call("outlines");
    await call("arm", "lineArrow");
    await settle();
    const before = await call<string>("presentationText");
    await dragPath(client(203, 127), client(596, 322));
    const shape = added()[0];
    expect(shape.kind.value).toMatchObject({ start: { shape: 101, site: 3 }, end: { shape: 102, site: 1 } });
    expect(shape.transform).toMatchObject({ x: 200 * EMU, y: 125 * EMU, w: 400 * EMU, h: 200 * EMU });
    for (const v of Object.values(shape.transform)) if (typeof v === "number") expect(Number.isInteger(v)).toBe(true);
    await undoneTo(before);
  });

  const clickAt = async (x: number, y: number) => {
    const c = client(x, y);
    await page.mouse.click(c.x, c.y);
  };

  it.each([
    ["a click back on the first point closes and fills it", async () => { await clickAt(100, 100); await clickAt(300, 100); await clickAt(300, 300); await clickAt(101, 101); }, true],
    ["a double-click leaves it open", async () => { await clickAt(100, 100); await clickAt(300, 100); await clickAt(300, 300); await clickAt(300, 300); }, false],
  ])("a freeform of three clicks: %s", async (_, gesture, closed) => {
    await mount([]);
    await call("arm", "freeform");
    await settle();
    await gesture();
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["addShape"]);
    const shape = added()[0];
    const path = ((shape.kind.value.geometry as { custom: { paths: { fill: boolean; commands: { kind: string }[] }[] } }).custom.paths)[0];
    expect(path.fill).toBe(closed);
    expect(path.commands.at(-1)!.kind === "close").toBe(closed);
    expect((shape.fill as { kind: string }).kind).toBe(closed ? "solid" : "none");
    expect(shape.transform).toMatchObject({ x: 100 * EMU, y: 100 * EMU, w: 200 * EMU, h: 200 * EMU });
  });

  it("discards a freeform of one click on Enter and disarms", async () => {
    await mount([]);
    await call("arm", "freeform");
    await settle();
    await clickAt(200, 200);
    await page.keyboard.press("Enter");
    await settle();
    expect(applied).toEqual([]);
    expect((await modes()).drawMode).toBeNull();
  });

  it("draws nothing for a clicked scribble and stays armed", async () => {
    await mount([]);
    await call("arm", "scribble");
    await settle();
    await clickAt(200, 200);
    await settle();
    expect(applied).toEqual([]);
    expect((await modes()).drawMode).toBe("scribble");
  });

  it.each([
    ["without a move between them", false],
    ["after a move to the release point", true],
  ])("makes a custom motion path of a press and a release 128 px further right %s", async (_, moved) => {
    await mount([rect(111, { x: 100, y: 100, w: 100, h: 100 })]);
    await call("selectShapes", [111]);
    expect(await call("armPath")).toBe(true);
    await settle();
    const layer = page.getByTestId("custom-path-draw");
    await layer.waitFor();
    const from = client(300, 300);
    const to = client(428, 300);
    if (moved) {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 1 });
      await page.mouse.up();
    } else {
      await layer.dispatchEvent("pointerdown", { clientX: from.x, clientY: from.y, button: 0, pointerId: 7, bubbles: true });
      await layer.dispatchEvent("pointerup", { clientX: to.x, clientY: to.y, button: 0, pointerId: 7, bubbles: true });
    }
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["compound"]);
    const add = (applied[0].commands as { animation: { path?: string; shape: number } }[])[0];
    expect(add.animation).toMatchObject({ shape: 111, path: "M 0 0 L 0.1 0 E" });
    expect((await modes()).pathDraw).toBe(false);
  });
});

describe("edit points", () => {
  it("shows a rectangle's four corners and stores a moved corner in one step", async () => {
    await mount([rect(121, { x: 300, y: 250, w: 200, h: 100 })]);
    await call("selectShapes", [121]);
    await call("outlines");
    expect(await call("editPoints", true)).toBe(true);
    await settle();
    const corners = await call<{ x: number; y: number }[]>("nodesNamed", "edit-point");
    expect(corners.map((c) => [Math.round(c.x), Math.round(c.y)])).toEqual([[300, 250], [500, 250], [500, 350], [300, 350]]);
    expect((await call<{ nodes: number }>("transformer")).nodes).toBe(0);
    const before = await call<string>("presentationText");
    await dragPath(client(300, 250), client(280, 230));
    expect(applied.map((c) => c.type)).toEqual(["compound"]);
    expect((applied[0].commands as { type: string }[]).map((c) => c.type)).toEqual(["setGeometry", "setTransform"]);
    expect(await transformOf(121)).toMatchObject({ x: 280 * EMU, y: 230 * EMU, w: 220 * EMU, h: 120 * EMU });
    await undoneTo(before);
  });

  it.each([
    ["Delete Point on a corner", "ep-delete", 3],
    ["Curved Segment on a corner", "ep-segment", 4],
    ["Open Path", "ep-close", 4],
  ])("%s from the vertex's menu is one step", async (_, entry, corners) => {
    await mount([rect(123, { x: 300, y: 250, w: 200, h: 100 })]);
    await call("selectShapes", [123]);
    await call("outlines");
    expect(await call("editPoints", true)).toBe(true);
    await settle();
    await page.mouse.click(client(500, 250).x, client(500, 250).y, { button: "right" });
    await page.getByTestId(`context-${entry}`).click();
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["compound"]);
    const path = ((applied[0].commands as { geometry?: { custom: { paths: { commands: { kind: string }[] }[] } } }[])[0].geometry!.custom.paths[0]);
    expect(path.commands.filter((c) => c.kind !== "close").length).toBe(corners);
    expect(path.commands.at(-1)!.kind === "close").toBe(entry !== "ep-close");
    if (entry === "ep-segment") expect(path.commands.some((c) => c.kind === "cubicTo")).toBe(true);
  });

  it("refuses a donut, whose outline has two parts", async () => {
    await mount([{ ...rect(122, { x: 300, y: 250, w: 200, h: 200 }), kind: { kind: "auto", value: { geometry: "donut" } } }]);
    await call("selectShapes", [122]);
    await call("outlines");
    expect(await call("editPoints", true)).toBe(false);
    expect(await stageAttr("data-edit-points")).toBeNull();
  });
});

// A 1 × 1 PNG.
const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";

describe("cropping", () => {
  const picture = { type: "insertPicture", slide: "$slide", contentType: "image/png", bytesBase64: PNG, newId: -1,
    transform: { x: 300 * EMU, y: 200 * EMU, w: 200 * EMU, h: 100 * EMU, rotationDeg: 0 } };
  async function startCrop() {
    await mount([], { commands: [picture] });
    const id = (await call<{ id: number; kind: { kind: string } }[]>("shapes")).find((s) => s.kind.kind === "picture")!.id;
    await call("selectShapes", [id]);
    expect(await call("crop")).toBe(true);
    await settle();
    return id;
  }
  const handle = async (id: string) => {
    const b = (await page.getByTestId(`crop-handle-${id}`).boundingBox())!;
    return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
  };

  it("takes half the width off the left and keeps it with Enter in one step", async () => {
    const id = await startCrop();
    const before = await call<string>("presentationText");
    const from = await handle("l");
    await dragPath(from, { x: from.x + 100, y: from.y });
    expect(await page.getByTestId("crop-overlay").getAttribute("data-crop")).toBe("0.5,0,0,0");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied).toEqual([{ type: "cropPicture", shape: id, crop: { left: 0.5, top: 0, right: 0, bottom: 0 },
      transform: { x: 400 * EMU, y: 200 * EMU, w: 100 * EMU, h: 100 * EMU } }]);
    await undoneTo(before);
  });

  it("shows the picture with its colour adjustments and without its shadow", async () => {
    await mount([], { commands: [picture] });
    const id = (await call<{ id: number; kind: { kind: string } }[]>("shapes")).find((s) => s.kind.kind === "picture")!.id;
    const shadow = { color: { kind: "rgb", value: "000000" }, alpha: 0.5, blur: 38100, distance: 38100, directionDeg: 45 };
    await call("run", { type: "setPictureProps", shapes: [id], patch: { recolor: { kind: "grayscale" }, brightness: 0.2, shadow } });
    await call("selectShapes", [id]);
    expect(await call("crop")).toBe(true);
    await settle();
    const filters = await page.getByTestId("crop-overlay").locator("img").evaluateAll((imgs) => imgs.map((i) => (i as HTMLImageElement).style.filter));
    expect(filters).toEqual(["grayscale(1) brightness(1.2)", "grayscale(1) brightness(1.2)"]);
  });

  it("stops the right handle when 1 % of the picture is left", async () => {
    await startCrop();
    const from = await handle("r");
    await dragPath(from, { x: from.x - 400, y: from.y });
    expect(await page.getByTestId("crop-overlay").getAttribute("data-crop")).toBe("0,0,0.99,0");
  });

  it.each([
    ["Escape after a drag", true, "Escape"],
    ["Enter without a change", false, "Enter"],
  ])("sends nothing for %s", async (_, drag, key) => {
    await startCrop();
    if (drag) {
      const from = await handle("t");
      await dragPath(from, { x: from.x, y: from.y + 30 });
    }
    await page.keyboard.press(key);
    await settle();
    expect(applied).toEqual([]);
    expect(await page.getByTestId("crop-overlay").count()).toBe(0);
  });
});

describe("picture placeholders", () => {
  const holder = (id: number, x: number, text?: string) => ({
    ...rect(id, { x, y: 200, w: 200, h: 150 }),
    placeholder: "picture",
    kind: { kind: "auto", value: { geometry: "rect", ...(text ? { text: { paragraphs: [{ runs: [{ text }] }] } } : {}) } },
  });

  it("shows the button only over an empty one and puts the chosen picture in it in one step", async () => {
    await mount([holder(181, 100), holder(182, 600, "x")]);
    expect(await page.getByTestId("ph-picture-182").count()).toBe(0);
    const before = await call<string>("presentationText");
    const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByTestId("ph-picture-181").click()]);
    await chooser.setFiles({ name: "dot.png", mimeType: "image/png", buffer: Buffer.from(PNG, "base64") });
    await expect.poll(() => applied.map((c) => c.type)).toEqual(["insertPicture"]);
    expect(applied[0]).toMatchObject({ placeholder: 181, contentType: "image/png", bytesBase64: PNG });
    expect(applied.filter((c) => c.type !== "insertPicture")).toEqual([]);
    await settle();
    await undoneTo(before);
  });
});

describe("motion paths", () => {
  it("drags a vertex of the selected path into one updateAnimation", async () => {
    const animation = { id: 0, shape: 131, kind: "path", effect: "pathCustom", trigger: "onClick", durationMs: 2000, path: "M 0 0 L 0.1 0 E" };
    await mount([rect(131, { x: 300, y: 300, w: 100, h: 100 })], { commands: [{ type: "addAnimation", slide: "$slide", animation, newId: -5 }] });
    const id = (await call<{ id: number }[]>("animations"))[0].id;
    await call("showAnimations");
    await call("pickAnimation", id);
    await settle();
    // The path runs from the centre (350, 350) to 128 px right of it.
    const before = await call<string>("presentationText");
    applied = [];
    await dragPath(client(478, 350), client(478, 386));
    expect(applied).toEqual([{ type: "updateAnimation", id, patch: { path: "M 0 0 L 0.1 0.05 E" } }]);
    await undoneTo(before);
  });
});

describe("animation badges", () => {
  const fade = (shape: number, trigger: string, newId: number) => ({
    type: "addAnimation", slide: "$slide", newId,
    animation: { id: 0, shape, kind: "entrance", effect: "fade", trigger, durationMs: 500, delayMs: 0 },
  });
  // Shape 181 turned a quarter: its box is 100 wide and 200 high about the centre (400, 300).
  const turned = rect(181, { x: 300, y: 250, w: 200, h: 100 }, { transform: { x: 300 * EMU, y: 250 * EMU, w: 200 * EMU, h: 100 * EMU, rotationDeg: 90 } });
  const atEdge = rect(182, { x: 10, y: 500, w: 100, h: 100 });
  const badgeList = () => page.getByTestId("anim-badge").evaluateAll((els) => els.map((e) => {
    const r = e.getBoundingClientRect();
    const css = getComputedStyle(e);
    return { text: e.textContent, label: e.getAttribute("aria-label"), x: r.left, y: r.top, w: r.width, h: r.height, font: css.fontSize, bg: css.backgroundColor };
  }));

  it("stand 22 px left of each animated shape's turned box, one per click, and a press selects the animation without a drag", async () => {
    await call("showHome");
    await mount([turned, atEdge], { commands: [fade(181, "onClick", -1), fade(181, "withPrevious", -2), fade(181, "onClick", -3), fade(182, "onClick", -4)] });
    expect(await page.getByTestId("anim-badge").count()).toBe(0);
    await call("showAnimations");
    await settle();
    const shown = await badgeList();
    expect(shown.map((b) => [b.text, b.label])).toEqual([["1", "Animation 1"], ["2", "Animation 2"], ["3", "Animation 3"]]);
    const [one, two, three] = shown;
    // Left of the turned box (x 350, y 200), the second under the first; at the canvas edge for the shape 10 px in.
    expect([one!.x, one!.y]).toEqual([client(350 - 22, 200).x, client(350, 200).y]);
    expect(two!.x).toBe(one!.x);
    expect(two!.y).toBeGreaterThanOrEqual(one!.y + one!.h);
    expect([three!.x, three!.y]).toEqual([client(0, 500).x, client(0, 500).y]);
    for (const b of shown) {
      expect(Math.min(b.w, b.h)).toBeGreaterThanOrEqual(20);
      expect(b.font).toBe("11px");
      expect(b.bg).toBe("rgb(255, 255, 255)");
    }

    // A press that moves on starts no marquee and no drag.
    const ids = (await call<{ id: number }[]>("animations")).map((a) => a.id);
    await dragPath({ x: two!.x + 10, y: two!.y + 10 }, { x: two!.x + 200, y: two!.y + 120 });
    expect(await call("animSelection")).toBe(ids[2]);
    expect((await call<{ selection: number[] }>("state")).selection).toEqual([181]);
    expect(applied).toEqual([]);
    const after = await badgeList();
    expect(after.map((b) => b.bg !== "rgb(255, 255, 255)")).toEqual([false, true, false]);
    expect(await page.getByTestId("anim-badge").nth(1).getAttribute("aria-pressed")).toBe("true");

    await call("showHome");
    await settle();
    expect(await page.getByTestId("anim-badge").count()).toBe(0);
  });
});

describe("touch", () => {
  it("selects on a tap and opens the text on a second tap of the selected shape", async () => {
    const boxWithText = { ...rect(161, { x: 300, y: 250, w: 200, h: 100 }), kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "Tap" }] }] } } } };
    await mount([boxWithText], { touch: true });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    const c = client(400, 300);
    const tapAt = async () => {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: c.x, y: c.y, id: 0 }] });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await settle();
    };
    try {
      await tapAt();
      expect(await call("state")).toMatchObject({ selection: [161], editing: null });
      await page.waitForTimeout(400);
      await tapAt();
      expect(await call("state")).toMatchObject({ selection: [161], editing: { shape: 161 } });
    } finally {
      await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: false });
      await cdp.detach();
    }
    expect(applied).toEqual([]);
  });
});

describe("pinch", () => {
  it.each([
    ["a turn of 88° lands on 90", 88, 1, 90, 200],
    ["a shrink below 5 % stops at 5 %", 0, 0.01, 0, 10],
  ])("%s", async (_, turn, factor, rotation, width) => {
    await mount([rect(141, { x: 300, y: 250, w: 200, h: 100 })], { touch: true });
    await call("selectShapes", [141]);
    await settle();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    try {
      const c = client(400, 300);
      const at = (deg: number, r: number) => {
        const a = (deg * Math.PI) / 180;
        return [
          { x: c.x - r * Math.cos(a), y: c.y - r * Math.sin(a), id: 0 },
          { x: c.x + r * Math.cos(a), y: c.y + r * Math.sin(a), id: 1 },
        ];
      };
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0, 60) });
      for (let i = 1; i <= 8; i++) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at((turn * i) / 8, 60 * (1 + (factor - 1) * (i / 8))) });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await settle();
    } finally {
      await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: false });
      await cdp.detach();
    }
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    const t = await transformOf(141);
    expect(t.rotationDeg ?? 0).toBe(rotation);
    expect(t.w).toBe(width * EMU);
    // The centre stays under the fingers' middle.
    expect(Math.round(t.x + t.w / 2)).toBe(400 * EMU);
  });
});

describe("a pinch that starts while a finger drags the shape", () => {
  it("stops the drag without a step of its own: the drag and the pinch are one setTransform, undone at once", async () => {
    await mount([rect(191, { x: 300, y: 250, w: 200, h: 100 })], { touch: true });
    await call("selectShapes", [191]);
    await settle();
    const before = await call<string>("presentationText");
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    const touch = (type: string, points: { x: number; y: number }[]) =>
      cdp.send("Input.dispatchTouchEvent", { type: type as "touchStart", touchPoints: points.map((q, id) => ({ ...q, id })) });
    try {
      const c = client(400, 300);
      await touch("touchStart", [c]);
      for (let i = 1; i <= 8; i++) await touch("touchMove", [{ x: c.x + 5 * i, y: c.y }]);
      const dragged = { x: c.x + 40, y: c.y };
      // The finger drags the shape before the second one comes.
      await expect.poll(async () => (await call<{ nodes: { x: number } }>("transformerBox")).nodes.x).toBeGreaterThan(330);
      await touch("touchStart", [dragged, { x: dragged.x + 60, y: dragged.y }]);
      for (let i = 1; i <= 4; i++) await touch("touchMove", [dragged, { x: dragged.x + 60 + 15 * i, y: dragged.y }]);
      await touch("touchEnd", []);
      await settle();
    } finally {
      await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: false });
      await cdp.detach();
    }
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    // Dragged 40 px right, then spread to twice its width.
    expect((await transformOf(191)).w).toBe(400 * EMU);
    await undoneTo(before);
  });
});

describe("drawing guides", () => {
  const withGuide = { type: "setViewProps", view: { guides: [{ orient: "vertical", pos: 6096000 }], showGuides: true, snapToShapes: true, gridSpacing: 76200 } };
  const guides = async () => ((JSON.parse(await call<string>("presentationText")) as { view?: { guides?: unknown[] } }).view?.guides ?? []);

  it("labels a guide dragged an inch right of the centre with 1.00", async () => {
    await mount([], { commands: [withGuide] });
    expect(await stageAttr("data-drawing-guides")).toBe("1");
    let label: string | null = null;
    await dragPath(client(640, 650), client(736, 650), { during: async () => { label = await page.getByTestId("guide-label").textContent(); } });
    expect(label).toBe("1.00");
    expect(await guides()).toEqual([{ orient: "vertical", pos: 736 * EMU }]);
  });

  it.each([
    ["dropped left of the slide deletes it", false, -20, []],
    ["Ctrl-dropped at 200 px keeps it and adds a copy there", true, 200, [{ orient: "vertical", pos: 6096000 }, { orient: "vertical", pos: 200 * EMU }]],
  ])("a guide %s, in one step", async (_, ctrl, x, after) => {
    await mount([], { commands: [withGuide] });
    const before = await call<string>("presentationText");
    if (ctrl) await page.keyboard.down("Control");
    await dragPath(client(640, 650), client(x, 650));
    if (ctrl) await page.keyboard.up("Control");
    expect(applied.map((c) => c.type)).toEqual(["setViewProps"]);
    expect(await guides()).toEqual(after);
    await undoneTo(before);
  });
});

describe("context menus", () => {
  it("opens the shape menu on a right-click and runs its entry in one step", async () => {
    await mount([rect(171, { x: 300, y: 250, w: 100, h: 100 }), rect(172, { x: 320, y: 270, w: 100, h: 100 })]);
    const before = await call<string>("presentationText");
    await page.mouse.click(client(310, 260).x, client(310, 260).y, { button: "right" });
    await page.getByTestId("context-menu").waitFor();
    expect((await call<{ selection: number[] }>("state")).selection).toEqual([171]);
    expect(await page.getByTestId("context-group").isDisabled()).toBe(true);
    await page.getByTestId("context-bringToFront").click();
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["zOrder"]);
    await undoneTo(before);
  });

  it("opens the slide menu on empty slide area, with the view items", async () => {
    await mount([]);
    await page.mouse.click(client(1200, 700).x, client(1200, 700).y, { button: "right" });
    await page.getByTestId("context-menu").waitFor();
    expect(await page.getByTestId("context-gridlines").textContent()).toContain("Gridlines");
    await page.getByTestId("context-gridlines").click();
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setViewProps"]);
  });

  it("disarms an armed draw mode on a right-click and shows no menu", async () => {
    await mount([]);
    await call("arm", "rect");
    await settle();
    await page.mouse.click(client(600, 300).x, client(600, 300).y, { button: "right" });
    await settle();
    expect((await call<{ drawMode: string | null }>("modes")).drawMode).toBeNull();
    expect(await page.getByTestId("context-menu").count()).toBe(0);
  });

  it("offers the guide menu on a drawing guide and colours it", async () => {
    await mount([], { commands: [{ type: "setViewProps", view: { guides: [{ orient: "horizontal", pos: 3429000 }], showGuides: true, snapToShapes: true, gridSpacing: 76200 } }] });
    await page.mouse.click(client(100, 360).x, client(100, 360).y, { button: "right" });
    await page.getByTestId("context-menu").waitFor();
    expect(await page.getByTestId("context-guideColor-default").textContent()).toContain("Colour: Grey (default) ✓");
    await page.getByTestId("context-guideColor-1E6FD9").click();
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setViewProps"]);
    expect((applied[0].view as { guides: unknown[] }).guides).toEqual([{ orient: "horizontal", pos: 3429000, color: "1E6FD9" }]);
  });
});

describe("the slide layer drawn where it changed", () => {
  const text = (t: string) => ({ props: {}, paragraphs: [{ runs: [{ text: t, props: { size: 2400 } }] }] });
  const solid = (value: string) => ({ kind: "solid", value: { kind: "rgb", value } });
  const slideShapes = [
    { ...rect(181, { x: 200, y: 150, w: 240, h: 120 }), kind: { kind: "auto", value: { geometry: "rect", text: text("Alpha beta") } } },
    { ...rect(182, { x: 380, y: 200, w: 200, h: 160 }, { line: { fill: solid("C00000"), width: 9 * EMU, dash: "solid" } }), kind: { kind: "auto", value: { geometry: "ellipse" } } },
    rect(183, { x: 700, y: 300, w: 180, h: 90 }, { transform: { x: 700 * EMU, y: 300 * EMU, w: 180 * EMU, h: 90 * EMU, rotationDeg: 30 } }),
    { ...rect(184, { x: 150, y: 450, w: 400, h: 0 }, { line: { fill: solid("000000"), width: 5 * EMU, dash: "dash" } }), kind: { kind: "connector", value: { kind: "straight", tail: { kind: "triangle" } } } },
  ];
  // The rasteriser walks an edge that crosses the clip from the clip's edge,
  // so a few pixels of such an edge can come out a few levels apart from a
  // whole draw; a shape left behind or missing differs by far more.
  const sameAsWholeDraw = async () => {
    await settle();
    const r = await call<{ differing: number; painted: number; most: number }>("slideLayerAgainstWholeDraw");
    expect(r.painted).toBeGreaterThan(0);
    expect(r.most, JSON.stringify(r)).toBeLessThanOrEqual(8);
    expect(r.differing, JSON.stringify(r)).toBeLessThanOrEqual(400);
  };
  it.each<[string, (slide: number) => Record<string, unknown>[]]>([
    ["a shape moved over another", () => [{ type: "setTransform", shapes: [[181, { x: 330 * EMU, y: 230 * EMU, w: 240 * EMU, h: 120 * EMU, rotationDeg: 0 }]] }]],
    ["a fill and an outline changed", () => [{ type: "setShapeStyle", shapes: [182], fill: solid("70AD47"), line: { fill: solid("0070C0"), width: 2 * EMU, dash: "solid" } }]],
    ["a shape brought to the front", () => [{ type: "zOrder", shapes: [181], op: "bringToFront" }]],
    ["a shape hidden, then shown", () => [{ type: "setShapesHidden", shapes: [183], hidden: true }, { type: "setShapesHidden", shapes: [183], hidden: false }]],
    ["a shape deleted", () => [{ type: "deleteShapes", ids: [182] }]],
    ["text changed", () => [{ type: "setTextBody", shape: 181, body: text("Gamma") }]],
    ["a turned shape moved and turned again", () => [{ type: "setTransform", shapes: [[183, { x: 650 * EMU, y: 320 * EMU, w: 180 * EMU, h: 90 * EMU, rotationDeg: 75 }]] }]],
    ["a dashed line with an arrowhead moved", () => [{ type: "setTransform", shapes: [[184, { x: 170 * EMU, y: 470 * EMU, w: 380 * EMU, h: 40 * EMU, rotationDeg: 0 }]] }]],
  ])("%s: the pixels are those of a whole draw", async (_name, commands) => {
    await mount(slideShapes);
    await call("outlines");
    await sameAsWholeDraw();
    for (const command of commands(await call<number>("currentSlide"))) {
      await call("run", command);
      await sameAsWholeDraw();
    }
    await call("undo");
    await sameAsWholeDraw();
  });

  it("at another zoom, a shape moved and recoloured", async () => {
    await mount(slideShapes, { scale: 0.63 });
    await call("outlines");
    await sameAsWholeDraw();
    await call("run", { type: "setTransform", shapes: [[182, { x: 150 * EMU, y: 120 * EMU, w: 200 * EMU, h: 160 * EMU, rotationDeg: 10 }]] });
    await sameAsWholeDraw();
    await call("run", { type: "setShapeStyle", shapes: [181], fill: solid("FFC000") });
    await sameAsWholeDraw();
  });

  it("a shape dragged with the pointer leaves no trace", async () => {
    await mount(slideShapes);
    await call("outlines");
    await sameAsWholeDraw();
    await dragPath(client(300, 180), client(520, 330), { steps: 6, during: sameAsWholeDraw });
    await sameAsWholeDraw();
  });
});

describe("table cells", () => {
  // A 3 × 3 table at (100, 100) with 200 × 50 px cells; the cell at (0, 1) spans two rows and two columns.
  const COL = 200, ROW = 50;
  const tableShape = (id: number, rows = 3, cols = 3) => ({
    id,
    name: `Table ${id}`,
    transform: { x: 100 * EMU, y: 100 * EMU, w: cols * COL * EMU, h: rows * ROW * EMU, rotationDeg: 0 },
    kind: {
      kind: "table",
      value: {
        rows: Array.from({ length: rows }, () => ({ height: ROW * EMU })),
        cols: Array.from({ length: cols }, () => ({ width: COL * EMU })),
        cells: Array.from({ length: rows }, (_, r) =>
          Array.from({ length: cols }, (_, c) => ({ text: { paragraphs: [{ runs: [{ text: `${r}${c}` }] }] } }))),
      },
    },
  });
  const merged = (id: number) => [{ type: "mergeTableCells", shape: id, row: 0, col: 1, rowSpan: 2, colSpan: 2 }];
  const cellPoint = (row: number, col: number) => client(100 + col * COL + COL / 2, 100 + row * ROW + ROW / 2);
  type Cells = { cellSel: { shape: number; range: { r0: number; c0: number; r1: number; c1: number } } | null; editing: { shape: number; cell?: { row: number; col: number }; text?: string; start?: number; end?: number } | null; selection: number[] };
  const cells = () => call<Cells>("cells");
  const tinted = () => page.locator('[data-testid="table-cell"][aria-selected="true"]').evaluateAll((l) => l.map((e) => e.getAttribute("data-cell")));

  async function mountTable(id: number, commands: unknown[] = []) {
    await mount([tableShape(id)], { commands });
    await call("selectShapes", [id]);
    await settle();
  }

  it("a table in a built-in style is drawn in the style's fills: the heading row in the accent, the rows below tinted", async () => {
    const styled = tableShape(209);
    await mount([{ ...styled, kind: { kind: "table", value: { ...styled.kind.value, styleId: "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}", look: { firstRow: true, bandRows: true } } } }]);
    // A point of a cell clear of its text (the texts are at the cells' left).
    const colour = async (row: number) => {
      const at = client(100 + 2 * COL + COL - 20, 100 + row * ROW + ROW / 2);
      const { data } = PngFile.sync.read(await page.screenshot({ clip: { x: at.x, y: at.y, width: 1, height: 1 } }));
      return [data[0]!, data[1]!, data[2]!];
    };
    const lightness = (c: number[]) => c[0]! + c[1]! + c[2]!;
    await expect.poll(async () => {
      const [head, band] = [await colour(0), await colour(1)];
      return lightness(head) < 600 && lightness(band) > lightness(head) + 100 && lightness(band) < 750;
    }).toBe(true);
  });

  it("a click on a covered cell opens the merged cell, and sends nothing", async () => {
    await mountTable(201, merged(201));
    await expect.poll(() => page.getByTestId("table-overlay").count()).toBe(1);
    const at = cellPoint(1, 2);
    await page.mouse.click(at.x, at.y);
    await settle();
    const { editing, selection } = await cells();
    expect(selection).toEqual([201]);
    // The merge joined the texts of the cells it covers; the caret stands at the end.
    expect(editing).toMatchObject({ shape: 201, cell: { row: 0, col: 1 }, text: "01\n02\n11\n12", start: 11, end: 11 });
    expect(applied).toEqual([]);
  });

  it("a drag from (0, 0) to (1, 1) selects and tints the cells grown over the merge; a drag inside one cell opens it", async () => {
    await mountTable(202, merged(202));
    await dragPath(cellPoint(0, 0), cellPoint(1, 1));
    expect((await cells()).cellSel).toEqual({ shape: 202, range: { r0: 0, c0: 0, r1: 1, c1: 1 } });
    expect(await tinted()).toEqual(["0,0", "0,1", "1,0"]);
    expect((await cells()).editing).toBeNull();

    await dragPath(cellPoint(2, 0), { x: cellPoint(2, 0).x + 30, y: cellPoint(2, 0).y + 5 });
    expect(await cells()).toMatchObject({ editing: { shape: 202, cell: { row: 2, col: 0 } } });
    expect(await tinted()).toEqual([]);
    expect(applied).toEqual([]);
  });

  it("a column dragged past its least width stops at 91440 EMU; its neighbour takes the rest, in one undoable step", async () => {
    await mountTable(203);
    const before = await call<string>("presentationText");
    let line = 0;
    await dragPath(client(300, 225), client(90, 225), { during: async () => { line = await page.getByTestId("table-resize-line").count(); } });
    expect(line).toBe(1);
    expect(applied).toEqual([{ type: "setTableGrid", shape: 203, colWidths: [91440, 2 * COL * EMU - 91440, COL * EMU] }]);
    expect(await page.getByTestId("table-resize-line").count()).toBe(0);
    await undoneTo(before);
  });

  it.each([1, 0.5])("at scale %s a row grip moves the boundary by the screen distance over the scale; pressed without moving it opens the cell under it", async (scale) => {
    await mount([tableShape(204)], { scale });
    await call("selectShapes", [204]);
    await settle();
    const before = await call<string>("presentationText");
    const grip = client(200, 150, scale);
    await dragPath(grip, { x: grip.x, y: grip.y + 20 });
    expect(applied).toEqual([{ type: "setTableGrid", shape: 204, rowHeights: [Math.round((ROW + 20 / scale) * EMU), ROW * EMU, ROW * EMU] }]);
    await undoneTo(before);
    applied = [];
    const last = client(300, 249, scale);
    await page.mouse.click(last.x, last.y);
    await settle();
    expect(applied).toEqual([]);
    expect((await cells()).editing).toMatchObject({ shape: 204, cell: { row: 2, col: 1 } });
  });

  it("deleting the rows of a range over every row deletes the table, in one undoable step", async () => {
    await mountTable(205);
    const before = await call<string>("presentationText");
    await dragPath(cellPoint(0, 1), cellPoint(2, 1));
    // A right-click inside the cell selection keeps it.
    await page.mouse.click(cellPoint(1, 1).x, cellPoint(1, 1).y, { button: "right" });
    await settle();
    expect((await cells()).cellSel?.range).toEqual({ r0: 0, c0: 1, r1: 2, c1: 1 });
    await page.getByTestId("context-deleteRows").click();
    await settle();
    expect(applied).toEqual([{ type: "deleteShapes", ids: [205] }]);
    expect(await page.getByTestId("table-overlay").count()).toBe(0);
    await undoneTo(before);
  });

  it("a right-click outside the cell selection selects the cell under it; merge is offered only over several cells", async () => {
    await mountTable(206, merged(206));
    await dragPath(cellPoint(2, 0), cellPoint(2, 1));
    await page.mouse.click(cellPoint(1, 2).x, cellPoint(1, 2).y, { button: "right" });
    await settle();
    expect((await cells()).cellSel?.range).toEqual({ r0: 1, c0: 2, r1: 1, c1: 2 });
    expect(await page.getByTestId("context-merge").isDisabled()).toBe(true);
    expect(await page.getByTestId("context-split").isDisabled()).toBe(false);
    const before = await call<string>("presentationText");
    await page.getByTestId("context-split").click();
    await settle();
    expect(applied).toEqual([{ type: "splitTableCell", shape: 206, row: 0, col: 1 }]);
    await undoneTo(before);
  });

  it("a finger's tap on a cell opens it", async () => {
    await mount([tableShape(211)], { touch: true });
    await call("selectShapes", [211]);
    await settle();
    const cdp = await page.context().newCDPSession(page);
    const at = cellPoint(1, 2);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at.x, y: at.y, id: 0 }] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
    await settle();
    expect((await cells()).editing).toMatchObject({ shape: 211, cell: { row: 1, col: 2 } });
    expect(applied).toEqual([]);
  });

  it("typing in a cell and clicking another commits one setTableCellText, undone in one step", async () => {
    await mountTable(209);
    const before = await call<string>("presentationText");
    await page.mouse.click(cellPoint(1, 1).x, cellPoint(1, 1).y);
    await settle();
    await expect.poll(() => page.getByTestId("text-overlay-box").getAttribute("data-cell")).toBe("1,1");
    await page.keyboard.type("z");
    await page.mouse.click(cellPoint(2, 0).x, cellPoint(2, 0).y);
    await settle();
    expect(applied.map((c) => [c.type, c.row, c.col])).toEqual([["setTableCellText", 1, 1]]);
    expect((await cells()).editing).toMatchObject({ cell: { row: 2, col: 0 }, text: "20" });
    await undoneTo(before);
  });

  it("a refused resize leaves the table as it was, with one notice", async () => {
    await mountTable(210);
    const before = await call<string>("presentationText");
    const toasts = (await call<{ toasts: string[] }>("state")).toasts.length;
    refuse.next("setTableGrid");
    await dragPath(client(300, 225), client(250, 225));
    expect(applied.map((c) => c.type)).toEqual(["setTableGrid"]);
    expect((await call<{ toasts: string[] }>("state")).toasts).toHaveLength(toasts + 1);
    expect(await call<string>("presentationText")).toBe(before);
    expect(await page.locator('[data-testid="table-grip-cols-0"]').evaluate((e) => (e as HTMLElement).style.left)).toBe(`${300 - 100 - 5 - 16}px`);
  });

  it("Tab in the last cell sends insertTableRow and opens the new row's first cell, typed into at once", async () => {
    await mountTable(207);
    const before = await call<string>("presentationText");
    await page.mouse.click(cellPoint(2, 2).x, cellPoint(2, 2).y);
    await settle();
    await expect.poll(() => page.getByTestId("text-overlay-box").getAttribute("data-cell")).toBe("2,2");
    await page.keyboard.press("Tab");
    await settle();
    expect(applied).toEqual([{ type: "insertTableRow", shape: 207, index: 3 }]);
    expect((await cells()).editing).toMatchObject({ shape: 207, cell: { row: 3, col: 0 }, start: 0, end: 0 });
    await expect.poll(() => page.getByTestId("text-overlay-box").getAttribute("data-cell")).toBe("3,0");
    expect(await page.locator('[data-testid="table-cell"][data-cell="3,0"]').count()).toBe(1);
    await undoneTo(before);
  });

  it("Shift+Tab in the first cell and ArrowUp in the first row stay; ArrowDown from the last paragraph commits and moves down", async () => {
    await mountTable(208);
    const before = await call<string>("presentationText");
    await page.mouse.click(cellPoint(0, 0).x, cellPoint(0, 0).y);
    await settle();
    await expect.poll(() => page.getByTestId("text-overlay-box").getAttribute("data-cell")).toBe("0,0");
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("ArrowUp");
    await settle();
    expect((await cells()).editing).toMatchObject({ cell: { row: 0, col: 0 } });
    // Two paragraphs: ArrowDown in the first one moves the caret inside the cell.
    await page.keyboard.type("x");
    await page.keyboard.press("Enter");
    await page.keyboard.type("y");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("ArrowDown");
    await settle();
    expect((await cells()).editing).toMatchObject({ cell: { row: 0, col: 0 }, text: "00x\ny" });
    expect(applied).toEqual([]);
    await page.keyboard.press("End");
    await page.keyboard.press("ArrowDown");
    await settle();
    expect(applied.map((c) => [c.type, c.row, c.col])).toEqual([["setTableCellText", 0, 0]]);
    expect((await cells()).editing).toMatchObject({ cell: { row: 1, col: 0 }, text: "10", start: 2, end: 2 });
    await undoneTo(before);
  });
});
