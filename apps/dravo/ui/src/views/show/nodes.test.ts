import Konva from "konva";
import { describe, expect, it } from "vitest";

import { applyParagraphFrame, applyShapeFrame, applyShapeState, baseOf, brightenPixels, grayPixels, shapeNodeOf, type Frame } from "./nodes";
import { playGroups, type FrameClock, type PlayItem } from "./play";
import { installInertCanvas } from "../../platform/testing/inert_canvas";

installInertCanvas();

/** A drawn shape as the scene names it: a 100 × 50 box centred at (150, 125), a fill, a clear hit area and two paragraphs. */
function scene() {
  const root = new Konva.Group({ name: "slide" });
  const g = new Konva.Group({ id: "shape-4", name: "shape", x: 150, y: 125, offsetX: 50, offsetY: 25 });
  const fill = new Konva.Rect({ width: 100, height: 50, fill: "#ff0000", stroke: "#000000" });
  const hit = new Konva.Rect({ width: 100, height: 50, fill: "rgba(0,0,0,0)" });
  const p0 = new Konva.Text({ text: "one", x: 5, y: 5, fill: "#000000", fontStyle: "normal", para: 0 });
  const p1 = new Konva.Text({ text: "two", x: 5, y: 25, fill: "#000000", fontStyle: "italic", para: 1 });
  g.add(fill, hit, p0, p1);
  root.add(g);
  return { root, g, fill, hit, p0, p1 };
}

const frame = (f: Partial<Frame>): Frame => ({ opacity: 1, x: 150, y: 125, scale: 1, rotation: 0, ...f });

describe("filters", () => {
  it("gray keeps the luma and scales the chroma by 2^(−2t); brightness adds 0.3 × 255 × t", () => {
    const px = new Uint8ClampedArray([200, 100, 50, 255]);
    grayPixels(px, 1);
    const y = 0.299 * 200 + 0.587 * 100 + 0.114 * 50;
    expect([...px.slice(0, 3)]).toEqual([200, 100, 50].map((c) => Math.round(y + 0.25 * (c - y))));
    const b = new Uint8ClampedArray([100, 250, 0, 255]);
    brightenPixels(b, -0.3);
    expect([...b]).toEqual([24, 174, 0, 255]);
  });
});

describe("frames on nodes", () => {
  it("a fill tint skips clear fills and text; a font tint reaches only text", () => {
    const s = scene();
    applyShapeFrame(s.g, frame({ tint: { target: "fill", color: "#0000ff", t: 1 } }));
    expect([s.fill.fill(), s.hit.fill(), s.p0.fill()]).toEqual(["#0000FF", "rgba(0,0,0,0)", "#000000"]);
    applyShapeFrame(s.g, frame({ tint: { target: "line", color: "#ffffff", t: 1 } }));
    expect(s.fill.stroke()).toBe("#FFFFFF");
  });

  it("a whole-shape frame moves, turns, scales and fades against the base; a clip goes on the group", () => {
    const s = scene();
    s.g.opacity(0.5);
    applyShapeFrame(s.g, frame({ x: 10, y: 20, rotation: 30, scale: 2, scaleY: 0.5, opacity: 0.5, clip: { x: 0, y: 0, width: 50, height: 50 }, bold: true }));
    expect([s.g.x(), s.g.y(), s.g.rotation(), s.g.scaleX(), s.g.scaleY(), s.g.opacity()]).toEqual([10, 20, 30, 2, 0.5, 0.25]);
    expect(s.g.clipWidth()).toBe(50);
    applyShapeFrame(s.g, frame({ reveal: { shape: "circle", q: 0.5 } }));
    expect([s.g.clipWidth(), typeof s.g.clipFunc()]).toEqual([undefined, "function"]);
    expect([s.p0.fontStyle(), s.p1.fontStyle()]).toEqual(["bold", "italic bold"]);
  });

  it("a paragraph frame shifts and fades only its paragraphs, by the clip's share of the box", () => {
    const s = scene();
    applyParagraphFrame(s.g, [1], frame({ x: 170, y: 135, opacity: 0.8, clip: { x: 0, y: 0, width: 50, height: 50 } }));
    expect([s.p1.x(), s.p1.y(), s.p1.opacity()]).toEqual([25, 35, 0.4]);
    expect([s.p0.x(), s.p0.opacity(), s.g.x()]).toEqual([5, 1, 150]);
  });

  it("a resting state is relative to the base and hides the listed paragraphs", () => {
    const s = scene();
    applyShapeFrame(s.g, frame({ x: 0, y: 0, tint: { target: "font", color: "#ffffff", t: 0.5 } }));
    applyShapeState(s.g, { visible: true, scale: 1.5, dx: 0.1, dy: -0.1, rotation: 90, opacity: 1, hiddenParas: [0], font: "#00ff00" }, 1000, 500);
    expect([s.g.x(), s.g.y(), s.g.rotation(), s.g.scaleX()]).toEqual([250, 75, 90, 1.5]);
    expect([s.p0.visible(), s.p1.visible(), s.p1.fill(), s.fill.fill()]).toEqual([false, true, "#00FF00", "#ff0000"]);
    expect(baseOf(s.g).x).toBe(150);
  });
});

describe("the frame loop", () => {
  function fakeClock() {
    let t = 0;
    let next: ((t: number) => void) | null = null;
    const clock: FrameClock = { now: () => t, request: (cb) => ((next = cb), 1), cancel: () => (next = null) };
    const advance = (ms: number) => {
      t += ms;
      const cb = next;
      next = null;
      cb?.(t);
    };
    return { clock, advance, pending: () => next !== null };
  }
  const fly = (start: number, end: number, cls: PlayItem["cls"] = "entrance"): PlayItem => ({
    shape: 4, cls, start, end, loop: false, rewind: false,
    frame: (p, b) => frame({ x: b.x + 100 * (1 - p), y: b.y }),
  });

  it("items run from their start after the delay, finish at their end, report done once, draw each layer once per frame", () => {
    const s = scene();
    s.g.visible(false);
    const c = fakeClock();
    const draws: number[] = [];
    const layer = { batchDraw: () => void draws.push(1) } as unknown as Konva.Layer;
    let done = 0;
    playGroups({ root: s.root, layers: [layer], groups: [{ items: [fly(0, 1000)], durationMs: 1000 }, { items: [fly(0, 500, "exit")], durationMs: 500 }], delayMs: 200, onDone: () => done++, clock: c.clock });
    c.advance(100);
    expect([s.g.visible(), draws.length]).toEqual([false, 1]);
    c.advance(600);
    expect([s.g.visible(), s.g.x()]).toEqual([true, 200]);
    c.advance(400);
    expect(s.g.x()).toBeCloseTo(160, 9);
    c.advance(1000);
    expect([done, s.g.visible(), c.pending()]).toEqual([1, false, false]);
    expect(draws.length).toBe(4);
  });

  it("a cancelled run finishes every item at once, synchronously", () => {
    const s = scene();
    s.g.visible(false);
    const c = fakeClock();
    let done = 0;
    const cancel = playGroups({ root: s.root, layers: [], groups: [{ items: [fly(0, 1000)], durationMs: 1000 }], delayMs: 0, onDone: () => done++, clock: c.clock });
    c.advance(300);
    cancel();
    expect([s.g.visible(), s.g.x(), c.pending(), done]).toEqual([true, 150, false, 0]);
  });

  it("an item of a shape the slide does not hold does nothing and the run still ends", () => {
    const s = scene();
    const c = fakeClock();
    let done = 0;
    playGroups({ root: s.root, layers: [], groups: [{ items: [{ ...fly(0, 100), shape: 99 }], durationMs: 100 }], delayMs: 0, onDone: () => done++, clock: c.clock });
    c.advance(200);
    expect([done, shapeNodeOf(s.root, 99)]).toEqual([1, null]);
  });
});
