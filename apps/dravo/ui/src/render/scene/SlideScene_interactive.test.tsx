import Konva from "konva";
import { act } from "react";
import type { Root } from "react-dom/client";
import { Layer, Stage } from "react-konva";
import { afterEach, describe, expect, it, vi } from "vitest";

import type { Shape, Slide } from "../../platform/model/generated";
import { deckOf } from "./slide";
import { SlideScene, type SlideSceneProps } from "./SlideScene";
import { installInertCanvas } from "../../platform/testing/inert_canvas";
import { withTestRoot } from "../../platform/testing/react_root";
import { EMU_PER_PX } from "../geometry/units";

installInertCanvas();

const EMU = EMU_PER_PX;
const rect = (over: Partial<Shape["transform"]> = {}, fill = "4472C4"): Shape => ({
  id: 1,
  transform: { x: 10 * EMU, y: 10 * EMU, w: 40 * EMU, h: 20 * EMU, ...over },
  kind: { kind: "auto", value: { geometry: "rect" } },
  fill: { kind: "solid", value: { kind: "rgb", value: fill } },
});
const deck = deckOf({ slideSize: { width: 200 * EMU, height: 100 * EMU }, slides: [], layouts: [] });

let root: Root;
let stage: Konva.Stage | null = null;
withTestRoot((made) => ({ root } = made));
afterEach(() => {
  stage = null;
});

async function show(slide: Slide, extra: Partial<SlideSceneProps> = {}) {
  await act(async () => root!.render(
    <Stage width={200} height={100} ref={(s) => { stage = s; }}>
      <Layer><SlideScene deck={deck} slide={slide} media={new Map()} mediaVersion={0} interactive {...extra} /></Layer>
    </Stage>,
  ));
  return stage!.findOne<Konva.Group>("#shape-1")!;
}

type Cached = { _getCanvasCache(): { hit: unknown } | null };

/** A shape just put on the stage: drawn from its shapes first, kept as a bitmap (and its hit bitmap) once the page is idle. */
async function keptOnceIdle(group: Konva.Group) {
  // An idle moment can be seconds away on a busy machine: wait for it, not for waitFor's default second.
  await vi.waitFor(() => expect((group as unknown as Cached)._getCanvasCache()?.hit).toBeTruthy(), { timeout: 15_000 });
  return (group as unknown as Cached)._getCanvasCache();
}

describe("the interactive slide scene", () => {
  it.each([
    ["moved", rect({ x: 37 * EMU, y: 3 * EMU }), true],
    ["turned", rect({ rotationDeg: 30 }), true],
    ["resized", rect({ w: 60 * EMU }), false],
    ["recoloured", rect({}, "ED7D31"), false],
  ])("a shape %s: its bitmap kept or made again", async (_what, next, kept) => {
    const first = await show({ id: 1, layout: "obj", shapes: [rect()] });
    expect(first.isCached()).toBe(false);
    const bitmap = await keptOnceIdle(first);
    const again = await show({ id: 1, layout: "obj", shapes: [next] });
    expect(again.x()).toBeCloseTo((next.transform.x + next.transform.w / 2) / EMU, 6);
    expect(again.isCached()).toBe(true);
    expect((again as unknown as Cached)._getCanvasCache() === bitmap).toBe(kept);
  });

  it("keeps a just-shown slide's shapes as bitmaps at once when the slide is edited before the page is idle", async () => {
    const other: Shape = { ...rect({ x: 120 * EMU }), id: 2 };
    const first = await show({ id: 1, layout: "obj", shapes: [rect(), other] });
    expect(first.isCached()).toBe(false);
    const again = await show({ id: 1, layout: "obj", shapes: [rect(), { ...other, transform: { ...other.transform, y: 40 * EMU } }] });
    expect(again.isCached()).toBe(true);
    expect(stage!.findOne<Konva.Group>("#shape-2")!.isCached()).toBe(true);
  });

  it("makes the bitmap again when fonts finish loading, though the shape is the same", async () => {
    // happy-dom has no font set: one that only tells when loading is done.
    Object.defineProperty(document, "fonts", { value: new EventTarget(), configurable: true });
    const slide: Slide = { id: 1, layout: "obj", shapes: [rect()] };
    const first = await show(slide);
    const bitmap = await keptOnceIdle(first);
    await act(async () => { document.fonts.dispatchEvent(new Event("loadingdone")); });
    const again = await show(slide);
    expect(again.isCached()).toBe(true);
    expect((again as unknown as Cached)._getCanvasCache()).not.toBe(bitmap);
    delete (document as { fonts?: unknown }).fonts;
  });

  it("hands a drag to the newest handlers without binding the nodes again", async () => {
    const seen: string[] = [];
    const slide: Slide = { id: 1, layout: "obj", shapes: [rect()] };
    const handlers = (tag: string): Partial<SlideSceneProps> => ({
      onShapeDragStart: (id) => seen.push(`${tag} start ${id}`),
      onShapeDragEnd: (id) => seen.push(`${tag} end ${id}`),
      shapeDragBound: (p) => ({ x: p.x + (tag === "b" ? 1 : 0), y: p.y }),
    });
    const node = await show(slide, handlers("a"));
    const bound = node.dragBoundFunc();
    await show(slide, handlers("b"));
    expect(node.dragBoundFunc()).toBe(bound);
    node.fire("dragstart", { target: node });
    node.fire("dragend", { target: node });
    expect(seen).toEqual(["b start 1", "b end 1"]);
    expect(bound.call(node, { x: 5, y: 6 }, new MouseEvent("mousemove"))).toEqual({ x: 6, y: 6 });
  });
});
