import { describe, expect, it } from "vitest";

import type { Animation } from "../../platform/model/generated";
import { clipCoverage, frameOf, itemProgress, layOutRun, mixColour, runProgress, type Frame, type NodeBase } from "./frames";
import { deepFreeze } from "../../render/effects/freeze";
import { BAR_ORDER, maskPathData, revealMask, traceMask, type Mask } from "./masks";
import type { ClickGroup, TimelineItem } from "./timeline";

const W = 960;
const H = 540;
const base: NodeBase = deepFreeze({ x: 200, y: 100, w: 100, h: 50, rotation: 10, scale: 1 });
const anim = (effect: Animation["effect"], kind: Animation["kind"] = "entrance", extra: Partial<Animation> = {}): Animation =>
  deepFreeze({ id: 1, shape: 1, kind, effect, durationMs: 500, ...extra });
const rest = { opacity: 1, x: 200, y: 100, scale: 1, rotation: 10 };

describe("frames of entrances and exits", () => {
  it.each<[string, Animation, number, Partial<Frame>]>([
    ["fade in half way (eased)", anim("fade"), 0.5, { opacity: 0.75 }],
    ["fade out half way", anim("fade", "exit"), 0.5, { opacity: 0.25 }],
    ["appear at 0 is hidden", anim("appear"), 0, { opacity: 0 }],
    ["appear just after 0 is shown", anim("appear"), 0.01, { opacity: 1 }],
    ["disappear before the end is shown", anim("appear", "exit"), 0.99, { opacity: 1 }],
    ["disappear at the end is hidden", anim("appear", "exit"), 1, { opacity: 0 }],
    ["zoom from the slide centre", anim("zoom", "entrance", { direction: "slideCenter" }), 0.5, { opacity: 0.75, scale: 0.75, x: 270, y: 142.5 }],
    ["zoom at the object", anim("zoom"), 0.5, { opacity: 0.75, scale: 0.75 }],
    ["fly in down comes from below", anim("flyIn"), 0.5, { y: 216.25 }],
    ["fly in left starts beyond the left edge", anim("flyIn", "entrance", { direction: "left" }), 0, { x: -50 }],
    ["fly in right-up starts beyond both edges", anim("flyIn", "entrance", { direction: "rightUp" }), 0, { x: 1010, y: -25 }],
    ["fly out right ends beyond the right edge", anim("flyIn", "exit", { direction: "right" }), 1, { x: 1010 }],
    ["float up rises from 10 % below", anim("float"), 0, { opacity: 0, y: 154 }],
    ["float down comes from above", anim("float", "entrance", { direction: "down" }), 0, { opacity: 0, y: 46 }],
    ["float up as exit ends above", anim("float", "exit"), 1, { opacity: 0, y: 46 }],
    ["wipe down shows the bottom part", anim("wipe"), 0.5, { clip: { x: 0, y: 12.5, width: 100, height: 37.5 } }],
    ["wipe up shows the top part", anim("wipe", "entrance", { direction: "up" }), 0.5, { clip: { x: 0, y: 0, width: 100, height: 37.5 } }],
    ["wipe right shows the right part", anim("wipe", "entrance", { direction: "right" }), 0.5, { clip: { x: 25, y: 0, width: 75, height: 50 } }],
    ["wipe left shows the left part", anim("wipe", "entrance", { direction: "left" }), 0.5, { clip: { x: 0, y: 0, width: 75, height: 50 } }],
    ["wipe at 0 keeps a sliver", anim("wipe", "entrance", { direction: "left" }), 0, { clip: { x: 0, y: 0, width: 0.01, height: 50 } }],
    ["split by default opens vertically outward", anim("split"), 0.5, { reveal: { shape: "split", q: 0.75, vertical: true, inward: false } }],
    ["split horizontal in", anim("split", "entrance", { direction: "horizontalIn" }), 0.5, { reveal: { shape: "split", q: 0.75, vertical: false, inward: true } }],
    ["circle closes in by default", anim("circle"), 0.5, { reveal: { shape: "circle", q: 0.75, inward: true } }],
    ["plus out", anim("plus", "entrance", { direction: "out" }), 0.5, { reveal: { shape: "plus", q: 0.75, inward: false } }],
    ["wheel with 4 spokes", anim("wheel", "entrance", { amount: 4 }), 0.5, { reveal: { shape: "wheel", q: 0.75, spokes: 4 } }],
    ["random bars vertical", anim("randomBars", "entrance", { direction: "vertical" }), 0.5, { reveal: { shape: "bars", q: 0.75, vertical: true } }],
    ["grow and turn", anim("growTurn"), 0.5, { opacity: 0.75, scale: 0.75, rotation: -12.5 }],
    ["swivel squeezes horizontally", anim("swivel"), 0.5, { opacity: 1, scaleX: Math.cos(0.75 * Math.PI) * 0.75 }],
    ["swivel vertical", anim("swivel", "entrance", { direction: "vertical" }), 0.25, { opacity: 0.875, scaleY: Math.cos((1 - 0.4375) * 3 * Math.PI) * 0.4375 }],
    ["bounce at the start is a quarter height up", anim("bounce"), 0, { opacity: 0, y: -35 }],
    ["bounce at the end rests", anim("bounce"), 1, { opacity: 1, y: 100 }],
    ["bounce out at the end", anim("bounce", "exit"), 1, { opacity: 0, y: -35 }],
    ["an effect without a frame rule", anim("pulse", "entrance"), 0.5, {}],
  ])("%s", (_n, a, p, want) => {
    expectFrame(frameOf(a, p, base, W, H), { ...rest, ...want });
  });
});

describe("frames of emphasis, paths and media", () => {
  it.each<[string, Animation, number, Partial<Frame>]>([
    ["spin half way", anim("spin", "emphasis"), 0.5, { rotation: 190 }],
    ["grow half way", anim("growShrink", "emphasis"), 0.5, { scale: 1.25 }],
    ["pulse at its peak", anim("pulse", "emphasis"), 0.5, { scale: 1.05 }],
    ["teeter at an eighth", anim("teeter", "emphasis"), 0.125, { rotation: 14 }],
    ["teeter at the end rests", anim("teeter", "emphasis"), 1, {}],
    ["wave at its peak", anim("wave", "emphasis"), 0.5, { y: 73 }],
    ["colour pulse at its peak", anim("colorPulse", "emphasis"), 0.5, { tint: { target: "fill", color: "#FF0000", t: 1 } }],
    ["fill colour", anim("fillColor", "emphasis", { color: "00ff00" }), 0.25, { tint: { target: "fill", color: "#00FF00", t: 0.25 } }],
    ["line colour", anim("lineColor", "emphasis"), 0.25, { tint: { target: "line", color: "#FF0000", t: 0.25 } }],
    ["brush colour tints the font", anim("brushColor", "emphasis"), 0.25, { tint: { target: "font", color: "#FF0000", t: 0.25 } }],
    ["transparency half way", anim("transparency", "emphasis"), 0.5, { opacity: 0.75 }],
    ["desaturate", anim("desaturate", "emphasis"), 0.3, { filter: { kind: "gray", t: 0.3 } }],
    ["darken", anim("darken", "emphasis"), 0.3, { filter: { kind: "darken", t: 0.3 } }],
    ["underline once started", anim("underline", "emphasis"), 0.01, { underline: true }],
    ["underline not before", anim("underline", "emphasis"), 0, {}],
    ["bold reveal stays", anim("boldReveal", "emphasis"), 1, { bold: true }],
    ["bold flash while running", anim("boldFlash", "emphasis"), 0.5, { bold: true }],
    ["bold flash ends plain", anim("boldFlash", "emphasis"), 1, {}],
    ["a right line half way", anim("pathLines", "path", { direction: "right" }), 0.5, { x: 320 }],
    ["a quarter width right at the end", anim("pathCustom", "path", { path: "M 0 0 L 0.25 0 E" }), 1, { x: 440 }],
    ["an unparsable path stays at the base", anim("pathCustom", "path", { path: "M 0 0 X" }), 1, {}],
    ["media stays at the base", anim("mediaPlay", "media"), 0.5, {}],
  ])("%s", (_n, a, p, want) => {
    expectFrame(frameOf(a, p, base, W, H), { ...rest, ...want });
  });

  it.each<[string, Partial<Animation>, number, number]>([
    ["plain", {}, 0.3, 0.3],
    ["2.5 times: wraps", { repeat: { kind: "times", value: 2500 } }, 0.5, 0.25],
    ["2.5 times: ends whole", { repeat: { kind: "times", value: 2500 } }, 1, 1],
    ["twice: a turn ends at 1", { repeat: { kind: "times", value: 2000 } }, 1, 1],
    ["auto-reverse rises", { autoReverse: true }, 0.25, 0.5],
    ["auto-reverse falls", { autoReverse: true }, 0.75, 0.5],
    ["auto-reverse ends at 0", { autoReverse: true }, 1, 0],
    ["clamped", {}, 1.5, 1],
  ])("progress: %s", (_n, extra, raw, want) => {
    expect(itemProgress(extra, raw)).toBeCloseTo(want, 12);
  });

  it("spin repeated 2.5 times turns two and a half turns over its run and ends at +360", () => {
    const a = anim("spin", "emphasis", { durationMs: 2000, repeat: { kind: "times", value: 2500 } });
    let turned = 0;
    let last = 0;
    for (let k = 1; k < 1000; k++) {
      const r = frameOf(a, itemProgress(a, k / 1000), base, W, H).rotation - 10;
      turned += r >= last ? r - last : r + 360 - last;
      last = r;
    }
    expect(turned).toBeCloseTo(900 * 0.999, 6);
    expect(frameOf(a, itemProgress(a, 1), base, W, H).rotation).toBe(370);
  });
});

function expectFrame(got: Frame, want: Partial<Frame>): void {
  const keys = new Set([...Object.keys(got), ...Object.keys(want)]) as Set<keyof Frame>;
  for (const k of keys) {
    const g = got[k];
    const w = want[k];
    if (typeof w === "number") expect(g, k).toBeCloseTo(w, 9);
    else if (w && typeof w === "object" && "width" in w) {
      const gc = g as { x: number; y: number; width: number; height: number };
      for (const f of ["x", "y", "width", "height"] as const) expect(gc[f], `${k}.${f}`).toBeCloseTo(w[f], 9);
    } else expect(g, k).toEqual(w);
  }
}

describe("reveal masks", () => {
  const round = (m: Mask) => JSON.parse(JSON.stringify(m, (_k, v) => (typeof v === "number" ? Math.round(v * 1000) / 1000 : v)));
  it.each<[string, Parameters<typeof revealMask>[0], Mask]>([
    ["split out vertical: one band", { shape: "split", q: 0.5, vertical: true }, { evenOdd: false, parts: [{ type: "rect", x: 25, y: 0, width: 50, height: 50 }] }],
    ["split out horizontal", { shape: "split", q: 0.5 }, { evenOdd: false, parts: [{ type: "rect", x: 0, y: 12.5, width: 100, height: 25 }] }],
    ["split in vertical: two bands from the edges", { shape: "split", q: 0.5, vertical: true, inward: true },
      { evenOdd: false, parts: [{ type: "rect", x: 0, y: 0, width: 25, height: 50 }, { type: "rect", x: 75, y: 0, width: 25, height: 50 }] }],
    ["circle out", { shape: "circle", q: 0.5 }, { evenOdd: false, parts: [{ type: "ellipse", cx: 50, cy: 25, rx: 35.355, ry: 17.678 }] }],
    ["circle at 0 keeps a minimum radius", { shape: "circle", q: 0 }, { evenOdd: false, parts: [{ type: "ellipse", cx: 50, cy: 25, rx: 0.01, ry: 0.01 }] }],
    ["box in cuts the shape out of a larger rectangle", { shape: "box", q: 0.25, inward: true }, {
      evenOdd: true, parts: [{ type: "rect", x: -100, y: -50, width: 300, height: 150 }, { type: "rect", x: 12.5, y: 6.25, width: 75, height: 37.5 }],
    }],
    ["diamond out", { shape: "diamond", q: 0.5 }, { evenOdd: false, parts: [{ type: "polygon", points: [100, 25, 50, 50, 0, 25, 50, 0] }] }],
    ["plus out as one outline", { shape: "plus", q: 1 }, {
      evenOdd: false,
      parts: [{ type: "polygon", points: [25, -12.5, 75, -12.5, 75, 12.5, 125, 12.5, 125, 37.5, 75, 37.5, 75, 62.5, 25, 62.5, 25, 37.5, -25, 37.5, -25, 12.5, 25, 12.5] }],
    }],
  ])("%s", (_n, reveal, want) => {
    expect(round(revealMask(deepFreeze(reveal), 100, 50))).toEqual(want);
  });

  it("a plus closing in cuts one outline out, so its centre is not left showing under the even-odd rule", () => {
    const m = revealMask({ shape: "plus", q: 0, inward: true }, 100, 50);
    expect(m.evenOdd).toBe(true);
    expect(m.parts.map((p) => p.type)).toEqual(["rect", "polygon"]);
    expect((m.parts[1] as { points: readonly number[] }).points).toHaveLength(24);
  });

  it("random bars always reveal the same bars in the same order", () => {
    expect(BAR_ORDER).toEqual([15, 16, 23, 22, 19, 13, 17, 20, 21, 4, 0, 7, 10, 3, 6, 18, 14, 1, 9, 8, 5, 2, 12, 11]);
    const bars = revealMask({ shape: "bars", q: 0.1 }, 96, 48);
    expect(bars.parts).toEqual([15, 16, 23].map((i) => ({ type: "rect", x: 0, y: i * 2, width: 96, height: 2.5 })));
    expect(revealMask({ shape: "bars", q: 1, vertical: true }, 96, 48).parts).toHaveLength(24);
    expect(revealMask({ shape: "bars", q: 0.5, vertical: true }, 96, 48).parts[0]).toEqual({ type: "rect", x: 60, y: 0, width: 4.5, height: 48 });
  });

  it("a wheel with 4 spokes shows four growing sectors from the top", () => {
    const at = (q: number) => revealMask({ shape: "wheel", q, spokes: 4 }, 100, 50);
    const m = at(0.5);
    expect(m.parts).toHaveLength(4);
    const first = m.parts[0] as { points: readonly number[] };
    expect(first.points).toHaveLength(52);
    const r = Math.hypot(100, 50);
    expect(first.points.slice(0, 4).map((v) => Math.round(v * 1000) / 1000)).toEqual([50, 25, 50, Math.round((25 - r) * 1000) / 1000]);
    const end = (q: number) => {
      const pts = (at(q).parts[1] as { points: readonly number[] }).points;
      return Math.atan2(pts[51] - 25, pts[50] - 50);
    };
    expect(end(0.5)).toBeCloseTo(Math.PI / 4, 9);
    expect(end(0.9)).toBeCloseTo(0.45 * Math.PI, 9);
    expect(revealMask({ shape: "wheel", q: 0.5, spokes: Number.NaN }, 100, 50).parts).toHaveLength(1);
  });

  it("writes path data for canvas clipping", () => {
    expect(maskPathData(revealMask({ shape: "box", q: 0.5, inward: true }, 100, 50)))
      .toBe("M -100 -50 H 200 V 100 H -100 Z M 25 12.5 H 75 V 37.5 H 25 Z");
    expect(maskPathData({ evenOdd: false, parts: [{ type: "ellipse", cx: 5, cy: 5, rx: 2, ry: 1 }, { type: "polygon", points: [0, 0, 1, 0, 1, 1] }] }))
      .toBe("M 3 5 A 2 1 0 1 0 7 5 A 2 1 0 1 0 3 5 Z M 0 0 L 1 0 L 1 1 Z");
  });

  it("traces a mask on a canvas path", () => {
    const calls: string[] = [];
    const rec = (name: string) => (...args: number[]) => calls.push(`${name} ${args.map((v) => Math.round(v * 100) / 100).join(" ")}`.trim());
    const ctx = { beginPath: rec("begin"), rect: rec("rect"), ellipse: rec("ellipse"), moveTo: rec("M"), lineTo: rec("L"), closePath: rec("Z") };
    traceMask(ctx, { evenOdd: true, parts: [
      { type: "rect", x: -1, y: -2, width: 3, height: 4 }, { type: "ellipse", cx: 5, cy: 5, rx: 2, ry: 1 }, { type: "polygon", points: [0, 0, 1, 0, 1, 1] },
    ] });
    expect(calls).toEqual(["begin", "rect -1 -2 3 4", "M 7 5", "ellipse 5 5 2 1 0 0 6.28", "Z", "M 0 0", "L 1 0", "L 1 1", "Z"]);
  });

  it("paragraph fragments fade with the reveal or the clipped share", () => {
    expect(clipCoverage({ reveal: { shape: "split", q: 0.4 } }, 100, 50)).toBe(0.4);
    expect(clipCoverage({ clip: { x: 0, y: 0, width: 50, height: 25 } }, 100, 50)).toBe(0.25);
    expect(clipCoverage({}, 100, 50)).toBe(1);
  });
});

describe("runs of groups", () => {
  const item = (start: number, end: number, extra: Partial<TimelineItem> = {}): TimelineItem =>
    ({ animation: anim("fade"), start, end, ...extra });
  const groups: ClickGroup[] = deepFreeze([
    { items: [], durationMs: 0 },
    { items: [item(0, 500), item(500, 1200)], durationMs: 1200 },
    { items: [], durationMs: 0, media: 4 },
    { items: [item(100, 400)], durationMs: 400 },
  ]);

  it("lays groups end to end after the delay", () => {
    const run = layOutRun(groups, 200);
    expect(run.items.map((i) => [i.group, i.start, i.end])).toEqual([[1, 200, 700], [1, 700, 1400], [3, 1500, 1800]]);
    expect(run.totalMs).toBe(1800);
  });

  it.each<[string, TimelineItem, number, number | null]>([
    ["before its start", item(100, 300), 50, null],
    ["half way", item(100, 300), 200, 0.5],
    ["past its end", item(100, 300), 900, 1],
    ["a zero-length item is done at once", item(100, 100), 100, 1],
    ["a loop wraps", item(0, 100, { loop: true }), 250, 0.5],
  ])("progress %s", (_n, it_, t, want) => {
    expect(runProgress(it_, t)).toBe(want);
  });
});

describe("colour mixing", () => {
  it.each<[string, string, number, string]>([
    ["#000000", "#FFFFFF", 0.5, "#808080"],
    ["rgb(0, 0, 0)", "#FF0000", 0.5, "#800000"],
    ["#102030", "rgb(16,32,48)", 0.7, "#102030"],
    ["rgba(10,20,30,0.5)", "#000000", 1, "rgba(0,0,0,0.5)"],
    ["red", "#FF0000", 0.4, "red"],
    ["red", "#FF0000", 0.5, "#FF0000"],
    ["#123456", "nonsense", 1, "#123456"],
  ])("%s towards %s by %d", (from, to, t, want) => {
    expect(mixColour(from, to, t)).toBe(want);
  });
});
