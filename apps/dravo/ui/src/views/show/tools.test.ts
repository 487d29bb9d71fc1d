// The show tools: keys, colour rules, zoom geometry, grids and the eraser.
import { describe, expect, it } from "vitest";

import {
  addStroke, chooseColor, chooseMode, eraseAt, eraseNear, navigationBlocked, seeAllLayout, startTools, toolKeyAction,
  touchMenuLayout, zoomStep, zoomTransform, type Stroke, type ToolsState,
} from "./tools";

const key = (k: string, mods: { ctrl?: boolean; alt?: boolean; meta?: boolean } = {}) =>
  ({ key: k, ctrlKey: mods.ctrl ?? false, metaKey: mods.meta ?? false, altKey: mods.alt ?? false });

const press = (s: ToolsState, k: ReturnType<typeof key>, slide: number | null = 1) => {
  const r = toolKeyAction(s, k, { slide });
  if (r === "pass") throw new Error(`${k.key} passed`);
  return r;
};

const dot = (x: number, y: number): Stroke => ({ mode: "pen", color: "#e81123", points: [{ x, y }] });

describe("tool keys", () => {
  it.each([
    ["Ctrl+P", key("p", { ctrl: true }), "pen"],
    ["Ctrl+Shift+P", key("P", { ctrl: true }), "pen"],
    ["Meta+L", key("l", { meta: true }), "laser"],
    ["Ctrl+I", key("i", { ctrl: true }), "highlighter"],
    ["Ctrl+E", key("e", { ctrl: true }), "eraser"],
  ])("%s picks a mode, and again returns to the arrow", (_n, k, mode) => {
    const once = press(startTools(), k);
    expect(once.mode).toBe(mode);
    expect(press(once, k).mode).toBe("arrow");
  });

  it.each([
    ["Alt+P", key("p", { alt: true, ctrl: true })],
    ["a show key", key("ArrowRight")],
    ["Ctrl+G", key("g", { ctrl: true })],
    ["plain P (the show's previous)", key("p")],
  ])("%s is not a tool key", (_n, k) => {
    expect(toolKeyAction(startTools(), k, { slide: 1 })).toBe("pass");
  });

  it("Escape leaves see-all, then the zoom, then the drawing mode, then passes to the show", () => {
    let s = press(startTools(), key("p", { ctrl: true }));
    s = press(s, key("+"));
    s = { ...s, seeAll: true };
    s = press(s, key("Escape"));
    expect([s.seeAll, s.zoom, s.mode]).toEqual([false, 1.5, "pen"]);
    s = press(s, key("Escape"));
    expect([s.zoom, s.mode]).toEqual([1, "pen"]);
    s = press(s, key("Escape"));
    expect(s.mode).toBe("arrow");
    expect(toolKeyAction(s, key("Escape"), { slide: 1 })).toBe("pass");
  });

  it("E erases only the current slide; Ctrl+M hides the ink; G opens see-all at zoom 1; − toggles see-all unless zoomed", () => {
    let s = addStroke(addStroke(startTools(), 1, dot(1, 1)), 2, dot(2, 2));
    s = press(s, key("e"), 1);
    expect([...s.ink.keys()]).toEqual([2]);
    expect(press(s, key("m", { ctrl: true })).inkVisible).toBe(false);
    const zoomed = press(press(s, key("=")), key("+"));
    expect(zoomed.zoom).toBe(2);
    expect(press(zoomed, key("-")).zoom).toBe(1.5);
    expect(press(zoomed, key("g"))).toMatchObject({ seeAll: true, zoom: 1 });
    expect(press(s, key("-")).seeAll).toBe(true);
  });

  it("zooming in by key from 1 takes the pointer as the focus; later steps keep it", () => {
    const s = toolKeyAction(startTools(), key("+"), { slide: 1, pointer: { x: 0.2, y: 0.7 } });
    expect(s).toMatchObject({ zoom: 1.5, focus: { x: 0.2, y: 0.7 } });
    expect(toolKeyAction(s as ToolsState, key("+"), { slide: 1, pointer: { x: 0.9, y: 0.9 } })).toMatchObject({ zoom: 2, focus: { x: 0.2, y: 0.7 } });
  });
});

describe("colours", () => {
  it("the highlighter takes yellow and the pen goes back to red; a swatch while highlighting keeps highlighting", () => {
    const hl = chooseMode(startTools(), "highlighter");
    expect(hl.penColor).toBe("#ffb900");
    expect(chooseMode(hl, "pen").penColor).toBe("#e81123");
    expect(chooseColor(hl, "#0063b1")).toMatchObject({ mode: "highlighter", penColor: "#0063b1" });
    expect(chooseColor(startTools(), "#0063b1")).toMatchObject({ mode: "pen", penColor: "#0063b1" });
    expect(chooseMode(chooseColor(startTools(), "#107c10"), "eraser").penColor).toBe("#107c10");
  });

  it("starts with the settings' pen colour when it has one", () => {
    expect(startTools("00FF00").penColor).toBe("#00FF00");
    expect(startTools(null).penColor).toBe("#e81123");
    expect(startTools("bad").penColor).toBe("#e81123");
  });
});

describe("zoom", () => {
  it.each([
    [1, 1, 1.5], [3, 1, 4], [4, 1, 4], [1, -1, 1], [2, -1, 1.5], [2.5, 1, 1.5],
  ])("from %s by %s gives %s", (z, dir, want) => {
    expect(zoomStep(z, dir as 1 | -1)).toBe(want);
  });

  it("keeps the focus point in place and never shows past the edges", () => {
    const W = 1000, H = 500;
    for (const f of [{ x: 0.3, y: 0.6 }, { x: 0.5, y: 0.5 }]) {
      const t = zoomTransform(W, H, 2, f);
      expect(t.tx + f.x * W * t.scale).toBeCloseTo(f.x * W);
      expect(t.ty + f.y * H * t.scale).toBeCloseTo(f.y * H);
    }
    expect(zoomTransform(W, H, 4, { x: 0, y: 1 })).toEqual({ tx: 0, ty: H - 4 * H, scale: 4 });
  });
});

describe("grids", () => {
  it.each([
    [10, 1280, 4, 292],
    [1, 1280, 2, 600],
    [100, 1280, 6, 189],
    [50, 150, 1, 86],
  ])("see-all: %s slides in %s px → %s columns of %s px", (n, w, columns, cell) => {
    expect(seeAllLayout(n, w)).toEqual({ columns, cell });
  });

  it.each([[320, 2, 138], [1280, 6, 168], [1920, 6, 168]])("touch menu in %s px → %s columns of %s px", (w, columns, cell) => {
    expect(touchMenuLayout(w)).toEqual({ columns, cell });
  });
});

describe("the eraser", () => {
  const line: Stroke = { mode: "pen", color: "#e81123", points: [{ x: 0, y: 0 }, { x: 100, y: 0 }] };
  it.each([
    ["on the segment's middle", { x: 50, y: 9 }, 1],
    ["beside the segment", { x: 50, y: 11 }, 2],
    ["past its end", { x: 109, y: 0 }, 1],
    ["near a dot", { x: 203, y: 4 }, 1],
  ])("%s", (_n, p, left) => {
    expect(eraseNear([line, dot(200, 0)], p, 10).length).toBe(left);
  });

  it("takes the radius in slide pixels and keeps other slides' ink", () => {
    let s = addStroke(addStroke(startTools(), 1, dot(0, 0)), 2, dot(0, 0));
    s = eraseAt(s, 1, { x: 4, y: 0 }, 10 / 2);
    expect([...s.ink.keys()]).toEqual([2]);
    expect(eraseAt(s, 2, { x: 6, y: 0 }, 5)).toBe(s);
  });
});

describe("navigation", () => {
  it.each([
    ["arrow", {}, false], ["laser", { mode: "laser" }, false], ["pen", { mode: "pen" }, true],
    ["eraser", { mode: "eraser" }, true], ["zoomed", { zoom: 2 }, true], ["see-all", { seeAll: true }, true],
  ])("%s blocks clicks: %s", (_n, over, want) => {
    expect(navigationBlocked({ ...startTools(), ...over } as ToolsState)).toBe(want);
  });
});
