import Konva from "konva";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { drawHitOnDemand } from "./hit_on_demand";
import { installInertCanvas } from "../../platform/testing/inert_canvas";

installInertCanvas();

describe("a layer whose hit graph is drawn on demand", () => {
  let stage: Konva.Stage, layer: Konva.Layer, undo: () => void;
  let hitDraws: number;
  beforeEach(() => {
    vi.useFakeTimers();
    stage = new Konva.Stage({ container: document.createElement("div"), width: 100, height: 100 });
    layer = new Konva.Layer();
    layer.add(new Konva.Rect({ width: 50, height: 50, fill: "red" }));
    stage.add(layer);
    hitDraws = 0;
    const proto = Konva.Layer.prototype as unknown as { drawHit(...a: unknown[]): Konva.Layer };
    const real = proto.drawHit;
    vi.spyOn(proto, "drawHit").mockImplementation(function (this: Konva.Layer, ...a: unknown[]) {
      if (!a[0]) hitDraws++;
      return real.apply(this, a);
    });
    undo = drawHitOnDemand(layer);
  });
  afterEach(() => {
    undo();
    stage.destroy();
    vi.restoreAllMocks();
    vi.useRealTimers();
  });

  it("draws it once for the hit tests after any number of draws", () => {
    for (let i = 0; i < 5; i++) layer.draw();
    expect(hitDraws).toBe(0);
    layer.getIntersection({ x: 10, y: 10 });
    layer.getIntersection({ x: 20, y: 20 });
    expect(hitDraws).toBe(1);
    layer.draw();
    layer.getIntersection({ x: 10, y: 10 });
    expect(hitDraws).toBe(2);
  });

  it("brings it up to date in a quiet moment after the last draw", () => {
    layer.draw();
    vi.advanceTimersByTime(100);
    layer.draw();
    vi.advanceTimersByTime(100);
    expect(hitDraws).toBe(0);
    vi.advanceTimersByTime(2000);
    expect(hitDraws).toBe(1);
    layer.getIntersection({ x: 10, y: 10 });
    expect(hitDraws).toBe(1);
  });

  it("draws into another canvas at once and goes back to drawing on every draw when undone", () => {
    const other = layer.getHitCanvas();
    layer.drawHit(other);
    expect(Konva.Layer.prototype.drawHit).toHaveBeenCalledWith(other, undefined);
    undo();
    layer.draw();
    expect(hitDraws).toBe(1);
  });
});
