// Connection sites near a point: the shape under it (its box grown by a
// tolerance, in its own turned frame) and the nearest of that shape's
// sites within the tolerance.
import { fromSlidePoint, toSlidePoint, type Point } from "../../render/geometry/frames";
import type { ConnectionSite } from "../../render/geometry/shape_path";
import type { Shape } from "../../platform/model/generated";
import { EMU_PER_PX } from "../../render/geometry/units";

export interface SlideSite {
  readonly shape: number;
  readonly site: number;
  readonly x: number;
  readonly y: number;
}

export interface SiteSearch {
  /** The end: the point, attached to the active site when there is one. */
  readonly point: Point;
  readonly site: SlideSite | null;
  readonly hovered: number | null;
  readonly sites: readonly SlideSite[];
}

/** The search's tolerance in EMU: 12 screen pixels. */
export const siteTolerance = (scale: number) => (12 / scale) * EMU_PER_PX;

const connectable = (s: Shape) => s.kind.kind === "auto" || s.kind.kind === "picture" || s.kind.kind === "table";

export function searchSites(
  p: Point,
  scale: number,
  shapes: readonly Shape[],
  sitesOf: (shape: Shape) => readonly ConnectionSite[],
  exclude: number | null = null,
): SiteSearch {
  const t = siteTolerance(scale);
  for (let i = shapes.length - 1; i >= 0; i--) {
    const s = shapes[i];
    if (s.id === exclude || !connectable(s) || s.hidden) continue;
    const local = fromSlidePoint({ ...s.transform, flipH: false, flipV: false }, p);
    if (local.x < -t || local.y < -t || local.x > s.transform.w + t || local.y > s.transform.h + t) continue;
    const sites = sitesOf(s).map((site, index) => {
      const q = toSlidePoint(s.transform, site.x, site.y);
      return { shape: s.id, site: index, x: q.x, y: q.y };
    });
    let best: SlideSite | null = null;
    let bestD = Infinity;
    for (const site of sites) {
      const d = Math.hypot(site.x - p.x, site.y - p.y);
      if (d <= t && d <= bestD) { best = site; bestD = d; }
    }
    return { point: best ? { x: best.x, y: best.y } : p, site: best, hovered: s.id, sites };
  }
  return { point: p, site: null, hovered: null, sites: [] };
}
