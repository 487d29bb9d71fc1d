import Konva from "konva";
import { describe, expect, it } from "vitest";

import { alignedBox, sameContent } from "./bitmap_cache";
import type { SceneNode } from "./slide";
import { installInertCanvas } from "../../platform/testing/inert_canvas";

installInertCanvas();

const shape = (over: { x?: number; rotation?: number; width?: number; fill?: string; text?: string; points?: number[]; clipPath?: string } = {}): SceneNode => ({
  type: "Group",
  attrs: { x: over.x ?? 10.5, y: 20, rotation: over.rotation ?? 0, offsetX: 25, name: "shape", shapeId: 7, ...(over.clipPath ? { clipPath: over.clipPath } : {}) },
  children: [
    { type: "Path", attrs: { data: "M 0 0 L 50 0 L 50 40 Z", fill: over.fill ?? "#4472C4", width: over.width ?? 50 } },
    { type: "Line", attrs: { points: over.points ?? [0, 0, 50, 40], stroke: "#000000", dash: [2, 1] } },
    { type: "Group", attrs: { name: "text" }, children: [{ type: "Text", attrs: { text: over.text ?? "Item", fontSize: 16 } }] },
  ],
});

describe("whether a kept shape bitmap still shows the shape", () => {
  const base = shape();
  it.each([
    ["moved", shape({ x: 99.25 }), true],
    ["turned", shape({ rotation: 30 }), true],
    ["built again unchanged", shape(), true],
    ["recoloured", shape({ fill: "#ED7D31" }), false],
    ["resized", shape({ width: 60 }), false],
    ["with other text", shape({ text: "Item 2" }), false],
    ["with another line", shape({ points: [0, 0, 50, 41] }), false],
    ["clipped", shape({ clipPath: "M 0 0 L 1 1 Z" }), false],
  ])("%s: %s", (_what, next, same) => {
    expect(sameContent(base, next)).toBe(same);
  });

  it("tells a child's extra or missing attribute and a changed kind apart", () => {
    const extra = shape();
    extra.children![0].attrs.stroke = "#000000";
    expect(sameContent(base, extra)).toBe(false);
    expect(sameContent(extra, base)).toBe(false);
    const other = shape();
    other.children![0] = { ...other.children![0], type: "Rect" };
    expect(sameContent(base, other)).toBe(false);
    const fewer = shape();
    fewer.children!.pop();
    expect(sameContent(base, fewer)).toBe(false);
  });
});

describe("the area of a shape bitmap", () => {
  const box = { x: -1.3, y: 0.2, width: 40.4, height: 12.6 };
  it.each([
    ["at a fractional place", { x: 10.37, y: 5.61 }, 1],
    ["scaled", { x: 10.37, y: 5.61 }, 1.75],
    ["shrunk", { x: 3.1, y: 7.9 }, 0.4],
  ])("%s: starts on a whole device pixel and covers the box and its margin", (_what, at, scale) => {
    const stage = new Konva.Stage({ container: document.createElement("div"), width: 100, height: 100, scaleX: scale, scaleY: scale });
    const layer = new Konva.Layer();
    const group = new Konva.Group(at);
    stage.add(layer);
    layer.add(group);
    const a = alignedBox(group, box, 2) as { x: number; y: number; width: number; height: number };
    const m = group.getAbsoluteTransform().getMatrix();
    const pr = layer.getCanvas().getPixelRatio();
    const dx = pr * (m[0] * a.x + m[4]), dy = pr * (m[3] * a.y + m[5]);
    expect(Math.abs(dx - Math.round(dx))).toBeLessThan(1e-6);
    expect(Math.abs(dy - Math.round(dy))).toBeLessThan(1e-6);
    expect(a.x).toBeLessThanOrEqual(box.x - 2);
    expect(a.y).toBeLessThanOrEqual(box.y - 2);
    expect(a.x + a.width).toBeCloseTo(box.x + box.width + 2, 9);
    expect(a.y + a.height).toBeCloseTo(box.y + box.height + 2, 9);
    // Less than one device pixel more than asked for.
    expect((box.x - 2 - a.x) * m[0] * pr).toBeLessThan(1);
    stage.destroy();
  });

  it("leaves a turned group's area to Konva", () => {
    const stage = new Konva.Stage({ container: document.createElement("div"), width: 100, height: 100 });
    const layer = new Konva.Layer();
    const group = new Konva.Group({ x: 10.5, y: 3.25, rotation: 15 });
    stage.add(layer);
    layer.add(group);
    expect(alignedBox(group, box, 2)).toEqual({ offset: 2 });
    stage.destroy();
  });
});
