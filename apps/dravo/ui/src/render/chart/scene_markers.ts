// Markers: the path of each symbol, one marker drawn alone, and runs of
// markers drawn as few items as the picture allows.
import type { ChartElementRef } from "./types";
import type { Ctx } from "./scene_ctx";
import { LINE_TOLERANCE, circlePath, polyPath, thinPoints } from "./scene_paths";
import type { MarkerLook } from "./scene_series";
import { r2 } from "./scene_units";

export function markerPath(m: MarkerLook, x: number, y: number): { d: string; stroked: boolean } {
  const s = m.size, h = s / 2;
  const circle = (r: number) => circlePath(x, y, r);
  switch (m.symbol) {
    case "square": return { d: polyPath([[x - h, y - h], [x + h, y - h], [x + h, y + h], [x - h, y + h]], true), stroked: false };
    case "diamond": return { d: polyPath([[x, y - h], [x + h, y], [x, y + h], [x - h, y]], true), stroked: false };
    case "triangle": return { d: polyPath([[x, y - h], [x + h, y + h], [x - h, y + h]], true), stroked: false };
    case "x": return { d: polyPath([[x - h, y - h], [x + h, y + h]]) + polyPath([[x + h, y - h], [x - h, y + h]]), stroked: true };
    case "plus": return { d: polyPath([[x - h, y], [x + h, y]]) + polyPath([[x, y - h], [x, y + h]]), stroked: true };
    case "star":
      return { d: polyPath([[x - h, y - h], [x + h, y + h]]) + polyPath([[x + h, y - h], [x - h, y + h]]) + polyPath([[x, y - h], [x, y + h]]), stroked: true };
    case "dash": return { d: polyPath([[x - h, y - s / 8], [x + h, y - s / 8], [x + h, y + s / 8], [x - h, y + s / 8]], true), stroked: false };
    case "dot": return { d: circle(s / 4), stroked: false };
    default: return { d: circle(h), stroked: false };
  }
}

const sameMarker = (a: MarkerLook, b: MarkerLook) => a.symbol === b.symbol && a.size === b.size && a.fill === b.fill && a.stroke === b.stroke;

/**
 * A run of solid circles of radius r, split into chains (consecutive
 * centres so close that their discs leave no notch deeper than a fifth of
 * a pixel) and the circles between them. A chain is drawn as its centre
 * line stroked 2r wide with round joins and caps: the same band of colour
 * as its discs, at the cost of one stroke instead of hundreds of fills.
 */
function chainDots(at: number[], r: number): { chains: number[][]; single: number[] } {
  const link = 2 * Math.sqrt(Math.max(0, r * r - (r - 0.2) ** 2));
  const chains: number[][] = [];
  const single: number[] = [];
  let start = 0, length = 0;
  const end = (stop: number) => {
    if (stop - start >= 4 && length > 0.5) chains.push(at.slice(start, stop));
    else for (let k = start; k < stop; k++) single.push(at[k]);
    start = stop;
    length = 0;
  };
  for (let k = 2; k + 1 < at.length; k += 2) {
    const d = Math.hypot(at[k] - at[k - 2], at[k + 1] - at[k - 1]);
    if (d > link) end(k);
    else length += d;
  }
  end(at.length - (at.length % 2));
  return { chains, single };
}

/** Path data of a flat list of points, or of the points `keep` picks from it. */
function flatPath(xy: readonly number[], keep: readonly number[] | null): string {
  let d = "";
  const n = keep ? keep.length : xy.length / 2;
  for (let k = 0; k < n; k++) {
    const i = keep ? keep[k] : k;
    d += `${k === 0 ? "M" : "L"}${r2(xy[2 * i])} ${r2(xy[2 * i + 1])}`;
  }
  return d;
}

const opaque = (c: string | undefined) => !!c && /^#[0-9A-Fa-f]{6}$/.test(c);

/**
 * Markers drawn in runs: consecutive markers of one look become one path
 * (filled with the non-zero rule, so overlapping markers stay whole); each
 * marker keeps a hit region of its own. Round markers become one item of
 * circles, solid ones that crowd together chains of them.
 */
export class MarkerRuns {
  private m: MarkerLook | null = null;
  private parts: string[] = [];
  private at: number[] = [];
  private grown = false;
  private added = 0;
  private flushes = 0;
  /**
   * Half the width of the band when one chain took every mark added (a line
   * through the same points and of the same colour lies under it), else 0.
   */
  band = 0;
  constructor(private readonly ctx: Ctx, private readonly el: ChartElementRef) {}

  add(m: MarkerLook, x: number, y: number, hitEl: ChartElementRef) {
    if (this.m && !sameMarker(this.m, m)) this.flush();
    this.m = m;
    this.added++;
    const round = m.symbol === "circle" || m.symbol === "dot";
    // A round marker outlined in its own fill colour is drawn as the filled
    // circle half the outline wider: the same picture, half the work.
    this.grown = round && m.fill !== undefined && m.stroke === m.fill;
    if (round) this.at.push(r2(x), r2(y));
    else this.parts.push(markerPath(m, x, y).d);
    const hr = m.size / 2 + 1;
    const cx = r2(x), cy = r2(y);
    if (hr >= 4 && cx - hr >= 0 && cy - hr >= 0 && cx + hr <= this.ctx.W && cy + hr <= this.ctx.H) this.ctx.hits.push({ el: hitEl, shape: { type: "circle", cx, cy, r: r2(hr) } });
    else this.ctx.hit(hitEl, { type: "circle", cx, cy, r: r2(Math.max(4, hr)) });
  }

  flush() {
    const m = this.m;
    if (m && (this.at.length || this.parts.length)) this.flushes++;
    this.band = 0;
    if (m && this.at.length) {
      const r = (m.symbol === "dot" ? m.size / 4 : m.size / 2) + (this.grown ? 0.5 : 0);
      // Only a solid mark can hide under its neighbours: an outline of
      // another colour shows through.
      const solid = opaque(m.fill) && (this.grown || m.stroke === undefined);
      let at = this.at;
      if (solid && at.length >= 4) {
        const { chains, single } = chainDots(at, r);
        if (this.flushes === 1 && chains.length === 1 && !single.length && chains[0].length === 2 * this.added) this.band = r;
        for (const chain of chains) {
          const keep = chain.length >= 128 ? thinPoints(chain, LINE_TOLERANCE, () => 0) : null;
          this.ctx.path({ d: flatPath(chain, keep), stroke: m.fill, lineWidth: 2 * r, join: "round", cap: "round", el: this.el });
        }
        at = single;
      }
      if (!at.length) {
        // Every mark is in a chain.
      } else if (this.grown) this.ctx.path({ d: "", dots: { r, at }, fill: m.fill, rule: "nonzero", el: this.el });
      else this.ctx.path({ d: "", dots: { r, at }, fill: m.fill, stroke: m.stroke, lineWidth: m.stroke ? 1 : undefined, rule: "nonzero", el: this.el });
    } else if (m && this.parts.length) {
      const d = this.parts.join("");
      const stroked = m.symbol === "x" || m.symbol === "plus" || m.symbol === "star";
      if (stroked) {
        const stroke = m.stroke ?? m.fill;
        if (stroke) this.ctx.path({ d, stroke, lineWidth: 1, el: this.el });
      } else this.ctx.path({ d, fill: m.fill, stroke: m.stroke, lineWidth: m.stroke ? 1 : undefined, rule: "nonzero", el: this.el });
    }
    this.m = null;
    this.parts = [];
    this.at = [];
  }
}

/** Draws a marker centred on (x, y). */
export function drawMarker(ctx: Ctx, m: MarkerLook, x: number, y: number, el?: ChartElementRef, hit = true) {
  const { d, stroked } = markerPath(m, x, y);
  if (stroked) {
    const stroke = m.stroke ?? m.fill;
    if (stroke) ctx.path({ d, stroke, lineWidth: 1, ...(el ? { el } : {}) });
  } else {
    ctx.path({ d, ...(m.fill ? { fill: m.fill } : {}), ...(m.stroke ? { stroke: m.stroke, lineWidth: 1 } : {}), ...(el ? { el } : {}) });
  }
  if (hit && el) ctx.hit(el, { type: "circle", cx: r2(x), cy: r2(y), r: r2(Math.max(4, m.size / 2 + 1)) });
}
