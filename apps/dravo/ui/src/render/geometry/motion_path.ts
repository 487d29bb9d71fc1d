// Motion paths of path animations: the path text, its parsed form and the
// operations the stage and the player use on it. Coordinates are fractions
// of the slide width and height, relative to the shape's centre when the
// effect starts.
//
// API (all pure):
// - parseMotionPath(text) → MotionPath | null (null: invalid, moves nothing)
// - writeMotionPath(path) → text ("M 0 0 L 0.25 0 E")
// - flattenMotionPath(path) → points; pointAtFraction(path, f); endPoint(path)
// - reverseMotionPath(path); moveVertex(path, index, dx, dy); vertices(path)
// - pathFromFreehand(points in slide px, slideW, slideH) → text | null
// - motionPathDrawing(path, cx, cy, w, h) → SVG path data in pixels
// Parsed commands are absolute (relative ones are resolved while parsing).

export interface PathPoint {
  readonly x: number;
  readonly y: number;
}

export type MotionCommand =
  | { readonly kind: "M"; readonly x: number; readonly y: number }
  | { readonly kind: "L"; readonly x: number; readonly y: number }
  | { readonly kind: "C"; readonly x1: number; readonly y1: number; readonly x2: number; readonly y2: number; readonly x: number; readonly y: number }
  | { readonly kind: "Z" };

export type MotionPath = readonly MotionCommand[];

const NUMBER = /[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/y;
const SEPARATOR = /[\s,]/;
const COUNTS: Record<string, number> = { M: 2, L: 2, C: 6, Z: 0 };

/** The commands of a path text, or null when the text is not a valid path. */
export function parseMotionPath(text: string): MotionPath | null {
  const out: MotionCommand[] = [];
  let letter: string | null = null; // the command in force, as written (case tells relative)
  let groups = 0; // number groups read since the letter
  let nums: number[] = [];
  let cur = { x: 0, y: 0 };
  let start = { x: 0, y: 0 };
  let overflow = false; // relative steps that summed beyond the number range

  const emit = (): void => {
    const rel = letter === letter!.toLowerCase();
    const ox = rel ? cur.x : 0;
    const oy = rel ? cur.y : 0;
    const up = letter!.toUpperCase();
    if (up === "C") {
      const [x1, y1, x2, y2, x, y] = nums;
      out.push({ kind: "C", x1: x1 + ox, y1: y1 + oy, x2: x2 + ox, y2: y2 + oy, x: x + ox, y: y + oy });
    } else {
      out.push({ kind: up as "M" | "L", x: nums[0] + ox, y: nums[1] + oy });
    }
    const last = out[out.length - 1] as { x: number; y: number };
    cur = { x: last.x, y: last.y };
    if (!Object.values(last).every((v) => typeof v !== "number" || Number.isFinite(v))) overflow = true;
    if (up === "M") {
      start = cur;
      letter = rel ? "l" : "L";
    }
    nums = [];
    groups += 1;
  };

  let i = 0;
  while (i < text.length) {
    const ch = text[i];
    if (SEPARATOR.test(ch)) {
      i += 1;
      continue;
    }
    if (ch === "E" || ch === "e") {
      const next = text[i + 1];
      if (next !== undefined && /[0-9+-]/.test(next)) return null;
      break;
    }
    const up = ch.toUpperCase();
    if (up === "M" || up === "L" || up === "C" || up === "Z") {
      if (nums.length > 0) return null;
      if (letter !== null && letter.toUpperCase() !== "Z" && groups === 0) return null;
      if (out.length === 0 && up !== "M") return null;
      letter = ch;
      groups = 0;
      if (up === "Z") {
        out.push({ kind: "Z" });
        cur = start;
      }
      i += 1;
      continue;
    }
    NUMBER.lastIndex = i;
    const m = NUMBER.exec(text);
    if (!m) return null;
    const v = Number(m[0]);
    if (!Number.isFinite(v) || letter === null || letter.toUpperCase() === "Z") return null;
    nums.push(v);
    if (nums.length === COUNTS[letter.toUpperCase()]) emit();
    i = NUMBER.lastIndex;
  }
  if (nums.length > 0 || out.length === 0 || overflow) return null;
  if (letter !== null && letter.toUpperCase() !== "Z" && groups === 0) return null;
  return out;
}

/** A number rounded to 5 decimals in its shortest form, negative zero as "0". */
function fmt(v: number): string {
  if (Math.abs(v) >= 1e9) return String(v); // nothing to round; shortest form reads back exactly
  const r = Math.round(v * 1e5) / 1e5;
  return Object.is(r, -0) || r === 0 ? "0" : String(r);
}

/** The path text: each command's letter and numbers separated by single spaces, then " E". */
export function writeMotionPath(path: MotionPath): string {
  const parts: string[] = [];
  for (const c of path) {
    if (c.kind === "Z") parts.push("Z");
    else if (c.kind === "C") parts.push(`C ${[c.x1, c.y1, c.x2, c.y2, c.x, c.y].map(fmt).join(" ")}`);
    else parts.push(`${c.kind} ${fmt(c.x)} ${fmt(c.y)}`);
  }
  parts.push("E");
  return parts.join(" ");
}

const CURVE_STEPS = 16;

function cubic(a: number, b: number, c: number, d: number, t: number): number {
  const u = 1 - t;
  return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

/** The path as a polyline: M and L points, 16 points per curve, Z back to the subpath's start. */
export function flattenMotionPath(path: MotionPath): PathPoint[] {
  const pts: PathPoint[] = [];
  let cur: PathPoint = { x: 0, y: 0 };
  let start: PathPoint = cur;
  for (const c of path) {
    if (c.kind === "Z") {
      cur = start;
      pts.push(cur);
    } else if (c.kind === "C") {
      for (let k = 1; k <= CURVE_STEPS; k++) {
        const t = k / CURVE_STEPS;
        pts.push({ x: cubic(cur.x, c.x1, c.x2, c.x, t), y: cubic(cur.y, c.y1, c.y2, c.y, t) });
      }
      cur = { x: c.x, y: c.y };
    } else {
      cur = { x: c.x, y: c.y };
      if (c.kind === "M") start = cur;
      pts.push(cur);
    }
  }
  return pts;
}

/** The point at a fraction (clamped to 0..1) of the polyline's length. */
export function pointAtFraction(path: MotionPath, f: number): PathPoint {
  const pts = flattenMotionPath(path);
  if (pts.length === 0) return { x: 0, y: 0 };
  if (pts.length === 1) return pts[0];
  const lens: number[] = [];
  let total = 0;
  for (let i = 1; i < pts.length; i++) {
    const d = Math.hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    lens.push(d);
    total += d;
  }
  if (!(total > 0)) return pts[0];
  const want = Math.min(1, Math.max(0, Number.isNaN(f) ? 0 : f)) * total;
  let run = 0;
  for (let i = 0; i < lens.length; i++) {
    if (lens[i] > 0 && run + lens[i] >= want) {
      const t = (want - run) / lens[i];
      const a = pts[i];
      const b = pts[i + 1];
      return { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t };
    }
    run += lens[i];
  }
  return pts[pts.length - 1];
}

export const endPoint = (path: MotionPath): PathPoint => pointAtFraction(path, 1);

/** The path run backwards from (0, 0): Z dropped, points in reverse order less the old end, curves' controls swapped. */
export function reverseMotionPath(path: MotionPath): MotionPath {
  const cmds = path.filter((c) => c.kind !== "Z") as Exclude<MotionCommand, { kind: "Z" }>[];
  if (cmds.length === 0) return [];
  const end = cmds[cmds.length - 1];
  const sx = (v: number) => v - end.x;
  const sy = (v: number) => v - end.y;
  const out: MotionCommand[] = [{ kind: "M", x: 0, y: 0 }];
  for (let i = cmds.length - 1; i >= 1; i--) {
    const c = cmds[i];
    const to = cmds[i - 1];
    if (c.kind === "C") out.push({ kind: "C", x1: sx(c.x2), y1: sy(c.y2), x2: sx(c.x1), y2: sy(c.y1), x: sx(to.x), y: sy(to.y) });
    else out.push({ kind: c.kind, x: sx(to.x), y: sy(to.y) });
  }
  return out;
}

/** Moves vertex i (a command index): its end point, a curve's second control, and the first control of a following curve. */
export function moveVertex(path: MotionPath, index: number, dx: number, dy: number): MotionPath {
  const at = path[index];
  if (!at || at.kind === "Z") return path;
  return path.map((c, i) => {
    if (i === index && c.kind === "C") return { ...c, x: c.x + dx, y: c.y + dy, x2: c.x2 + dx, y2: c.y2 + dy };
    if (i === index && c.kind !== "Z") return { ...c, x: c.x + dx, y: c.y + dy };
    if (i === index + 1 && c.kind === "C") return { ...c, x1: c.x1 + dx, y1: c.y1 + dy };
    return c;
  });
}

export interface PathVertex {
  readonly index: number;
  readonly x: number;
  readonly y: number;
}

/** Every command but Z with its index and end point. */
export function vertices(path: MotionPath): PathVertex[] {
  const out: PathVertex[] = [];
  path.forEach((c, index) => {
    if (c.kind !== "Z") out.push({ index, x: c.x, y: c.y });
  });
  return out;
}

const FREEHAND_STEP_PX = 4;

/** A path from points drawn in slide pixels (kept 4 px apart), relative to the first; null for fewer than 2 kept points. */
export function pathFromFreehand(points: readonly PathPoint[], slideW: number, slideH: number): string | null {
  if (points.length < 2 || !(slideW > 0) || !(slideH > 0)) return null;
  const kept: PathPoint[] = [points[0]];
  for (const p of points.slice(1)) {
    const last = kept[kept.length - 1];
    if (Math.hypot(p.x - last.x, p.y - last.y) >= FREEHAND_STEP_PX) kept.push(p);
  }
  const final = points[points.length - 1];
  const first = points[0];
  if (kept[kept.length - 1] !== final && (final.x !== first.x || final.y !== first.y)) kept.push(final);
  if (kept.length < 2) return null;
  const path: MotionCommand[] = kept.map((p, i) => ({
    kind: i === 0 ? "M" : "L", x: (p.x - first.x) / slideW, y: (p.y - first.y) / slideH,
  }));
  return writeMotionPath(path);
}

const px = (v: number) => String(Math.round(v * 100) / 100 + 0);

/** SVG path data of a path drawn with its origin at (cx, cy) on a slide of w × h pixels. */
export function motionPathDrawing(path: MotionPath, cx: number, cy: number, w: number, h: number): string {
  const X = (v: number) => px(cx + v * w);
  const Y = (v: number) => px(cy + v * h);
  return path
    .map((c) => {
      if (c.kind === "Z") return "Z";
      if (c.kind === "C") return `C ${X(c.x1)} ${Y(c.y1)} ${X(c.x2)} ${Y(c.y2)} ${X(c.x)} ${Y(c.y)}`;
      return `${c.kind} ${X(c.x)} ${Y(c.y)}`;
    })
    .join(" ");
}
