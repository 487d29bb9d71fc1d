import Konva from "konva";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { BitmapGroup } from "./bitmap_group";

// happy-dom has no 2D canvas: each canvas gets a context that records what
// is called on it and set on it, and answers the rest with inert values.
type Call = [string, ...unknown[]];
const records = new WeakMap<HTMLCanvasElement, Call[]>();
const original = HTMLCanvasElement.prototype.getContext;
let madeCanvases = 0;
beforeAll(() => {
  HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement) {
    madeCanvases++;
    const log: Call[] = [];
    records.set(this, log);
    const inert: unknown = new Proxy(function () {}, { get: () => inert, apply: () => inert });
    return new Proxy({}, {
      get: (_t, key) => {
        if (key === "canvas") return this;
        if (typeof key !== "string") return undefined;
        if (key === "measureText") return () => ({ width: 0 });
        if (key === "getImageData" || key === "createImageData") return () => ({ data: new Uint8ClampedArray(4) });
        return (...args: unknown[]) => {
          log.push([key, ...args]);
          return inert;
        };
      },
      set: (_t, key, value) => {
        log.push([`set ${String(key)}`, value]);
        return true;
      },
    }) as never;
  } as never;
});
afterAll(() => {
  HTMLCanvasElement.prototype.getContext = original;
});

/**
 * What drawing `group`, kept as a bitmap, on a layer of its own calls on the
 * layer's canvas; `prepare` runs once the group is cached (a hit bitmap made,
 * say).
 */
function drawn(make: (config: Konva.ContainerConfig) => Konva.Group, hit: boolean, prepare: (group: Konva.Group) => void = () => {}): { calls: Call[]; saves: number; restores: number; canvases: number } {
  const stage = new Konva.Stage({ container: document.createElement("div"), width: 200, height: 100 });
  const layer = new Konva.Layer();
  stage.add(layer);
  const group = make({ x: 20.25, y: 10.5, rotation: 30, opacity: 0.5, globalCompositeOperation: "multiply" });
  group.add(new Konva.Rect({ width: 40, height: 20, fill: "#4472c4" }));
  layer.add(group);
  group.cache({ x: -2.25, y: -2.5, width: 45, height: 25, pixelRatio: 2 });
  prepare(group);
  const made = madeCanvases;
  const target = hit ? layer.getHitCanvas() : layer.getCanvas();
  const log = records.get(target._canvas)!;
  log.length = 0;
  if (hit) layer.drawHit();
  else layer.drawScene();
  const own = group._getCanvasCache()!;
  const bitmaps = new Map<unknown, string>([[own.scene._canvas, "scene bitmap"], [own.hit?._canvas, "hit bitmap"]]);
  const calls = log.map(([name, ...args]) => [name, ...args.map((a) => bitmaps.get(a) ?? a)] as Call);
  const canvases = madeCanvases - made;
  stage.destroy();
  return {
    canvases,
    calls: calls.filter(([name]) => name !== "save" && name !== "restore"),
    saves: calls.filter(([name]) => name === "save").length,
    restores: calls.filter(([name]) => name === "restore").length,
  };
}

const hitBitmapMade = (group: Konva.Group) => (group instanceof BitmapGroup ? group.makeHitBitmap() : void group._getCachedHitCanvas());

describe("a shape's bitmap group", () => {
  it.each([["scene", false], ["hit", true]] as const)("draws its %s bitmap with the calls a Konva group makes, in one saved state fewer", (_what, hit) => {
    const konva = drawn((c) => new Konva.Group(c), hit, hitBitmapMade);
    const ours = drawn((c) => new BitmapGroup(c), hit, hitBitmapMade);
    expect(konva.calls.some(([name, what]) => name === "drawImage" && what === (hit ? "hit bitmap" : "scene bitmap"))).toBe(true);
    expect(ours.calls).toEqual(konva.calls);
    expect(ours.saves).toBe(ours.restores);
    expect(ours.saves).toBe(konva.saves - 1);
  });

  it("draws its shapes into the hit graph, making no canvas, until its hit bitmap is made", () => {
    const konva = drawn((c) => new Konva.Group(c), true);
    expect(konva.canvases).toBe(1);
    const ours = drawn((c) => new BitmapGroup(c), true);
    expect(ours.canvases).toBe(0);
    expect(ours.calls.some(([name]) => name === "drawImage")).toBe(false);
    expect(ours.calls).toContainEqual(["rect", 0, 0, 40, 20]);
    expect(ours.saves).toBe(ours.restores);
  });
});
