import { describe, expect, it } from "vitest";

import type { PathQuery, Shape, Slide } from "../../platform/model/generated";
import { slideShapeQueries } from "./shape_path";
import { ShapePathCache, shapePathKey, shapeQueryOf } from "./shape_path_cache";

const rect = (w: number, h: number): PathQuery => ({ kind: { kind: "preset", value: "rect" }, w, h });
const tick = () => new Promise<void>((r) => setTimeout(r, 0));

const auto = (id: number, adjust?: Record<string, number>): Shape => ({
  id,
  transform: { x: 0, y: 0, w: 100, h: 50 },
  kind: { kind: "auto", value: { geometry: "roundRect", ...(adjust ? { adjust } : {}) } },
});

describe("queries", () => {
  it("an empty adjust map makes the same query as none, without an adjust key", () => {
    expect(shapeQueryOf(auto(1, {}))).toEqual(shapeQueryOf(auto(2)));
    expect(shapeQueryOf(auto(1, {}))).not.toHaveProperty("adjust");
    expect(shapeQueryOf(auto(1, { adj: 5 }))?.adjust).toEqual({ adj: 5 });
  });

  it("the key sorts adjust values by name and rounds the size", () => {
    const q: PathQuery = { kind: { kind: "preset", value: "rect" }, w: 1000, h: 500.4, adjust: { b: 2, a: 1 } };
    expect(shapePathKey(q)).toBe('{"kind":"preset","value":"rect"}|1000x500|a=1,b=2');
    expect(shapePathKey(rect(1000, 499.6))).toBe('{"kind":"preset","value":"rect"}|1000x500|');
  });

  it("rect pictures, tables and groups make no query of their own; group children and shaped pictures do", () => {
    const t = { x: 0, y: 0, w: 10, h: 10 };
    const picture = (geometry?: string): Shape => ({
      id: 3,
      transform: t,
      kind: { kind: "picture", value: { media: 1, props: geometry ? ({ geometry } as never) : {} } },
    });
    const table = { id: 4, transform: t, kind: { kind: "table", value: {} } } as unknown as Shape;
    const group: Shape = { id: 5, transform: t, kind: { kind: "group", value: { children: [auto(6), picture("ellipse")] } } };
    const connector: Shape = { id: 7, transform: t, kind: { kind: "connector", value: { kind: "elbow", bends: 2 } } };
    const slide = { id: 1, layout: "blank", shapes: [picture("rect"), picture(), table, group, connector] } as unknown as Slide;
    expect(slideShapeQueries([slide]).map((q) => q.kind)).toEqual([
      { kind: "preset", value: "roundRect" },
      { kind: "preset", value: "ellipse" },
      { kind: "connector", value: { kind: "elbow", bends: 2 } },
    ]);
  });
});

describe("ShapePathCache", () => {
  it("two sizes that round alike share one entry and one fetch; one turn's queries go out together", async () => {
    const batches: PathQuery[][] = [];
    const cache = new ShapePathCache();
    cache.setFetcher(async (qs) => {
      batches.push(qs);
      return qs.map((q) => ({ w: q.w }));
    });
    expect(cache.get(rect(1000, 500.4))).toBeUndefined();
    expect(cache.get(rect(1000, 499.6))).toBeUndefined();
    cache.get(rect(7, 7));
    await cache.ensure([rect(1000, 500)]);
    expect(batches.map((b) => b.length)).toEqual([2]);
    expect(cache.get(rect(1000, 499.6))).toEqual({ w: 1000 });
  });

  it("a failed batch stores null for each query, which is not asked again", async () => {
    let calls = 0;
    const cache = new ShapePathCache();
    cache.setFetcher(async () => {
      calls++;
      throw new Error("down");
    });
    await cache.ensure([rect(1, 1), rect(2, 2)]);
    expect(cache.get(rect(1, 1))).toBeNull();
    expect(cache.get(rect(2, 2))).toBeNull();
    await tick();
    expect(calls).toBe(1);
  });

  it("a short answer stores null for the missing queries", async () => {
    const cache = new ShapePathCache();
    cache.setFetcher(async () => [{ ok: 1 }]);
    await cache.ensure([rect(1, 1), rect(2, 2)]);
    expect(cache.peek(rect(1, 1))).toEqual({ ok: 1 });
    expect(cache.peek(rect(2, 2))).toBeNull();
  });

  it("the 5001st key drops the first stored, unless that was stored again", () => {
    const cache = new ShapePathCache();
    const pairs = (from: number, n: number) =>
      Array.from({ length: n }, (_, i): [string, unknown] => [shapePathKey(rect(from + i, 1)), from + i]);
    cache.load(pairs(0, 5000));
    cache.load([[shapePathKey(rect(0, 1)), "again"]]);
    cache.load(pairs(5000, 1));
    expect(cache.size).toBe(5000);
    expect(cache.peek(rect(0, 1))).toBe("again");
    expect(cache.peek(rect(1, 1))).toBeUndefined();
    expect(cache.peek(rect(5000, 1))).toBe(5000);
  });

  it("queries asked before the fetcher is set go out when it is", async () => {
    const cache = new ShapePathCache();
    let version = 0;
    cache.subscribe(() => (version = cache.version));
    cache.get(rect(3, 3));
    cache.setFetcher(async (qs) => qs.map(() => "r"));
    await tick();
    expect(cache.peek(rect(3, 3))).toBe("r");
    expect(version).toBe(cache.version);
  });
});
