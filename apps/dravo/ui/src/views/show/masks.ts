// Reveal masks of the entrance and exit effects as plain geometry in the
// shape's own box (w × h): rectangles, ellipses and polygons, filled with
// the even-odd rule when `evenOdd` is set (inward masks cut the shape out of
// a larger rectangle so the area closes in from outside).
//
// API (all pure):
// - revealMask(reveal, w, h) → Mask
// - BAR_ORDER: the fixed order in which random bars appear
// - maskPathData(mask) → SVG path data of the mask
// - traceMask(ctx, mask) → adds the mask's outlines to a canvas path (then clip
//   with mask.evenOdd ? "evenodd" : "nonzero")
import type { Reveal } from "./frames";

export type MaskPart =
  | { readonly type: "rect"; readonly x: number; readonly y: number; readonly width: number; readonly height: number }
  | { readonly type: "ellipse"; readonly cx: number; readonly cy: number; readonly rx: number; readonly ry: number }
  | { readonly type: "polygon"; readonly points: readonly number[] };

export interface Mask {
  readonly parts: readonly MaskPart[];
  readonly evenOdd: boolean;
}

const BARS = 24;

function barOrder(): number[] {
  const order = Array.from({ length: BARS }, (_, i) => i);
  let s = 7;
  for (let n = BARS - 1; n >= 1; n--) {
    s = (9301 * s + 49297) % 233280;
    const j = Math.floor((s / 233280) * (n + 1));
    [order[n], order[j]] = [order[j], order[n]];
  }
  return order;
}

/** The order in which random bars appear: the same on every run. */
export const BAR_ORDER: readonly number[] = Object.freeze(barOrder());

const rect = (x: number, y: number, width: number, height: number): MaskPart => ({ type: "rect", x, y, width, height });

const SCALE: Record<"circle" | "box" | "diamond" | "plus", number> = { circle: Math.SQRT2, box: 1, diamond: 2, plus: 1.5 };

/** The mask of a reveal at its progress q in a w × h box. */
export function revealMask(reveal: Reveal, w: number, h: number): Mask {
  const q = Math.max(reveal.q, 0.0001);
  const cx = w / 2;
  const cy = h / 2;
  switch (reveal.shape) {
    case "split": {
      if (!reveal.inward) {
        return { evenOdd: false, parts: [reveal.vertical ? rect(cx - (w * q) / 2, 0, w * q, h) : rect(0, cy - (h * q) / 2, w, h * q)] };
      }
      if (reveal.vertical) {
        const bw = (w / 2) * q;
        return { evenOdd: false, parts: [rect(0, 0, bw, h), rect(w - bw, 0, bw, h)] };
      }
      const bh = (h / 2) * q;
      return { evenOdd: false, parts: [rect(0, 0, w, bh), rect(0, h - bh, w, bh)] };
    }
    case "bars": {
      const shown = BAR_ORDER.slice(0, Math.ceil(q * BARS));
      const parts = shown.map((i) =>
        reveal.vertical ? rect((i * w) / BARS, 0, w / BARS + 0.5, h) : rect(0, (i * h) / BARS, w, h / BARS + 0.5));
      return { evenOdd: false, parts };
    }
    case "wheel": {
      const spokes = reveal.spokes ?? 1;
      const n = Number.isFinite(spokes) ? Math.max(1, Math.min(360, Math.floor(spokes))) : 1;
      const r = Math.hypot(w, h);
      const span = (q * 2 * Math.PI) / n;
      const parts: MaskPart[] = [];
      for (let i = 0; i < n; i++) {
        const start = -Math.PI / 2 + (i * 2 * Math.PI) / n;
        const points = [cx, cy];
        for (let k = 0; k <= 24; k++) {
          const ang = start + (span * k) / 24;
          points.push(cx + r * Math.cos(ang), cy + r * Math.sin(ang));
        }
        parts.push({ type: "polygon", points });
      }
      return { evenOdd: false, parts };
    }
    default: {
      const l = reveal.inward ? 1 - q : q;
      const k = SCALE[reveal.shape];
      const a = (w / 2) * l * k;
      const b = (h / 2) * l * k;
      let part: MaskPart;
      if (reveal.shape === "circle") part = { type: "ellipse", cx, cy, rx: Math.max(a, 0.01), ry: Math.max(b, 0.01) };
      else if (reveal.shape === "box") part = rect(cx - a, cy - b, 2 * a, 2 * b);
      else if (reveal.shape === "diamond") part = { type: "polygon", points: [cx + a, cy, cx, cy + b, cx - a, cy, cx, cy - b] };
      else {
        // The plus as one outline (bars 2a × 2b/3 and 2a/3 × 2b): an outline
        // of its own keeps the even-odd cut-out of inward masks whole.
        const u = a / 3;
        const v = b / 3;
        part = {
          type: "polygon",
          points: [cx - u, cy - b, cx + u, cy - b, cx + u, cy - v, cx + a, cy - v, cx + a, cy + v, cx + u, cy + v,
            cx + u, cy + b, cx - u, cy + b, cx - u, cy + v, cx - a, cy + v, cx - a, cy - v, cx - u, cy - v],
        };
      }
      if (!reveal.inward) return { evenOdd: false, parts: [part] };
      return { evenOdd: true, parts: [rect(-w, -h, 3 * w, 3 * h), part] };
    }
  }
}

const n = (v: number) => String(Math.round(v * 100) / 100 + 0);

/** SVG path data of a mask; ellipses as two arcs. */
export function maskPathData(mask: Mask): string {
  return mask.parts
    .map((p) => {
      if (p.type === "rect") return `M ${n(p.x)} ${n(p.y)} H ${n(p.x + p.width)} V ${n(p.y + p.height)} H ${n(p.x)} Z`;
      if (p.type === "ellipse") {
        return `M ${n(p.cx - p.rx)} ${n(p.cy)} A ${n(p.rx)} ${n(p.ry)} 0 1 0 ${n(p.cx + p.rx)} ${n(p.cy)} `
          + `A ${n(p.rx)} ${n(p.ry)} 0 1 0 ${n(p.cx - p.rx)} ${n(p.cy)} Z`;
      }
      const pts: string[] = [];
      for (let i = 0; i < p.points.length; i += 2) pts.push(`${i === 0 ? "M" : "L"} ${n(p.points[i])} ${n(p.points[i + 1])}`);
      return `${pts.join(" ")} Z`;
    })
    .join(" ");
}

/** The path calls of a 2D canvas context that tracing a mask needs. */
export interface MaskPathSink {
  beginPath(): void;
  rect(x: number, y: number, w: number, h: number): void;
  ellipse(x: number, y: number, rx: number, ry: number, rotation: number, start: number, end: number): void;
  moveTo(x: number, y: number): void;
  lineTo(x: number, y: number): void;
  closePath(): void;
}

/** Adds a mask's outlines to a fresh canvas path. */
export function traceMask(ctx: MaskPathSink, mask: Mask): void {
  ctx.beginPath();
  for (const p of mask.parts) {
    if (p.type === "rect") ctx.rect(p.x, p.y, p.width, p.height);
    else if (p.type === "ellipse") {
      ctx.moveTo(p.cx + p.rx, p.cy);
      ctx.ellipse(p.cx, p.cy, p.rx, p.ry, 0, 0, 2 * Math.PI);
      ctx.closePath();
    } else {
      for (let i = 0; i + 1 < p.points.length; i += 2) {
        if (i === 0) ctx.moveTo(p.points[i], p.points[i + 1]);
        else ctx.lineTo(p.points[i], p.points[i + 1]);
      }
      ctx.closePath();
    }
  }
}
