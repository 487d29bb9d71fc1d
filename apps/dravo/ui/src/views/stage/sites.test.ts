import { describe, expect, it } from "vitest";

import type { Shape } from "../../platform/model/generated";
import { searchSites } from "./sites";
import { EMU_PER_PX } from "../../render/geometry/units";

const E = EMU_PER_PX;
const box = (id: number, x: number, y: number, extra: Partial<Shape["transform"]> = {}, kind = "auto"): Shape => ({
  id,
  transform: { x: x * E, y: y * E, w: 100 * E, h: 50 * E, rotationDeg: 0, ...extra },
  kind: kind === "auto" ? { kind: "auto", value: { geometry: "rect" } } : { kind: "connector", value: {} },
});
// The four side midpoints of a 100 × 50 px box, in its own frame.
const sites = () => [{ x: 50 * E, y: 0, angleDeg: 270 }, { x: 0, y: 25 * E, angleDeg: 180 }, { x: 50 * E, y: 50 * E, angleDeg: 90 }, { x: 100 * E, y: 25 * E, angleDeg: 0 }];

describe("site search", () => {
  it.each([
    ["10 px from the right site attaches", { x: 210, y: 125 }, 3],
    ["15 px from every site stays free", { x: 215, y: 125 }, null],
    ["inside, nearest the top site", { x: 150, y: 105 }, 0],
  ])("%s", (_, p, site) => {
    const r = searchSites({ x: p.x * E, y: p.y * E }, 1, [box(1, 100, 100)], sites);
    expect(r.site?.site ?? null).toBe(site);
    if (site === 3) expect(r.point).toEqual({ x: 200 * E, y: 125 * E });
  });

  it("finds the sites of a turned shape where they are drawn", () => {
    // Turned by 90°: the right-side site stands below the centre.
    const r = searchSites({ x: 150 * E, y: 176 * E }, 1, [box(1, 100, 100, { rotationDeg: 90 })], sites);
    expect(r.site?.site).toBe(3);
  });

  it("takes the topmost shape, skipping connectors and the one left out", () => {
    const shapes = [box(1, 100, 100), box(2, 100, 100), box(3, 100, 100, {}, "connector")];
    const p = { x: 150 * E, y: 125 * E };
    expect(searchSites(p, 1, shapes, sites).hovered).toBe(2);
    expect(searchSites(p, 1, shapes, sites, 2).hovered).toBe(1);
  });

  it("scales the tolerance with the stage: at half size 10 screen px is 20 slide px", () => {
    expect(searchSites({ x: 220 * E, y: 125 * E }, 0.5, [box(1, 100, 100)], sites).site?.site).toBe(3);
  });
});
