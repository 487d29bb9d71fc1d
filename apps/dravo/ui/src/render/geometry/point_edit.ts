// Editing the points of a shape whose outline is one simple path: moving,
// deleting and inserting anchors, straightening and curving segments,
// smoothing an anchor, opening and closing the path, and fitting the shape
// to the edited path. Commands are in the shape's own units; each operation
// returns new commands, or null when it does not apply.
import type { GeomPath, PathCmd, PathQuery, Shape, Transform } from "../../platform/model/generated";
import { shapeQueryOf } from "./shape_path_cache";
import { toSlidePoint, type Point } from "./frames";
import { commandBounds, moveCommands } from "./path_bounds";
import type { ShapePathAnswer } from "./shape_path";

export type Anchor = { index: number; x: number; y: number };

/** Whether a path can be point-edited: 2 or more commands from one moveTo, no arcs. */
export function isEditablePath(commands: readonly PathCmd[]): boolean {
  return (
    commands.length >= 2 &&
    commands[0].kind === "moveTo" &&
    commands.every((c, i) => c.kind !== "arcTo" && (i === 0 || c.kind !== "moveTo"))
  );
}

/** The commands and fill of an auto shape drawn as exactly one editable path; null otherwise. */
export function editablePath(
  shape: Shape,
  cache: { peek(q: PathQuery): unknown },
): { commands: PathCmd[]; fill: boolean } | null {
  if (shape.kind.kind !== "auto") return null;
  const q = shapeQueryOf(shape);
  const answer = q ? (cache.peek(q) as ShapePathAnswer | null | undefined) : null;
  if (!answer || answer.paths.length !== 1) return null;
  const path = answer.paths[0];
  return isEditablePath(path.commands) ? { commands: path.commands.map((c) => ({ ...c })), fill: path.fill } : null;
}

const endOf = (c: PathCmd | undefined): Point | null =>
  c && (c.kind === "moveTo" || c.kind === "lineTo" || c.kind === "quadTo" || c.kind === "cubicTo") ? { x: c.x, y: c.y } : null;

const near = (a: Point, b: Point) => Math.abs(a.x - b.x) < 0.5 && Math.abs(a.y - b.y) < 0.5;

const isClosed = (commands: readonly PathCmd[]) => commands[commands.length - 1]?.kind === "close";

/** The anchors: every end point, the last left out when a closed path returns onto its start. */
export function pathAnchors(commands: readonly PathCmd[]): Anchor[] {
  const out: Anchor[] = [];
  commands.forEach((c, index) => {
    const e = endOf(c);
    if (e) out.push({ index, ...e });
  });
  if (isClosed(commands) && out.length > 2 && near(out[out.length - 1], out[0])) out.pop();
  return out;
}

// The anchor before a command: the end point of the command before it.
const previousAnchor = (commands: readonly PathCmd[], index: number) => endOf(commands[index - 1]);

function shiftEnd(c: PathCmd, dx: number, dy: number): PathCmd {
  switch (c.kind) {
    case "moveTo":
    case "lineTo":
    case "quadTo":
      return { ...c, x: c.x + dx, y: c.y + dy };
    case "cubicTo":
      return { ...c, x: c.x + dx, y: c.y + dy, x2: c.x2 + dx, y2: c.y2 + dy };
    default:
      return c;
  }
}

/** Moves an anchor with its incoming and outgoing control points; a closed path's start takes its closing copy along. */
export function moveAnchor(commands: readonly PathCmd[], index: number, dx: number, dy: number): PathCmd[] | null {
  const c = commands[index];
  const start = endOf(c);
  if (!c || !start) return null;
  const out = commands.map((k) => ({ ...k }));
  out[index] = shiftEnd(c, dx, dy);
  const next = out[index + 1];
  if (next?.kind === "cubicTo") out[index + 1] = { ...next, x1: next.x1 + dx, y1: next.y1 + dy };
  if (c.kind === "moveTo" && isClosed(commands)) {
    const j = commands.length - 2;
    const last = commands[j];
    const end = endOf(last);
    if (j !== index && last && (last.kind === "lineTo" || last.kind === "cubicTo") && end && near(end, start))
      out[j] = shiftEnd(out[j], dx, dy);
  }
  return out;
}

/** Deletes an anchor, keeping at least two; deleting the start makes the next anchor the start. */
export function deleteAnchor(commands: readonly PathCmd[], index: number): PathCmd[] | null {
  if (pathAnchors(commands).length <= 2 || !endOf(commands[index])) return null;
  const out = commands.map((k) => ({ ...k }));
  if (index === 0) {
    const e = endOf(out[1]);
    if (!e) return null;
    // A closed path drawn back onto its start by a line loses that line too,
    // or the deleted corner would stay in the outline.
    const j = out.length - 2;
    const back = out[j];
    if (isClosed(out) && j > 1 && back?.kind === "lineTo" && near(back, commands[0] as Point)) out.splice(j, 1);
    out.splice(0, 2, { kind: "moveTo", x: e.x, y: e.y });
    return out;
  }
  out.splice(index, 1);
  return out;
}

const lerp = (a: Point, b: Point, t: number): Point => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });

/** Splits a line or cubic segment at t, adding an anchor there. */
export function insertAnchor(commands: readonly PathCmd[], index: number, t = 0.5): PathCmd[] | null {
  const c = commands[index];
  const p0 = previousAnchor(commands, index);
  if (!c || !p0 || (c.kind !== "lineTo" && c.kind !== "cubicTo")) return null;
  const out = commands.map((k) => ({ ...k }));
  if (c.kind === "lineTo") {
    const m = lerp(p0, c, t);
    out.splice(index, 0, { kind: "lineTo", x: m.x, y: m.y });
    return out;
  }
  const p1 = { x: c.x1, y: c.y1 };
  const p2 = { x: c.x2, y: c.y2 };
  const p3 = { x: c.x, y: c.y };
  const a = lerp(p0, p1, t);
  const b = lerp(p1, p2, t);
  const e = lerp(p2, p3, t);
  const d = lerp(a, b, t);
  const f = lerp(b, e, t);
  const m = lerp(d, f, t);
  out.splice(
    index,
    1,
    { kind: "cubicTo", x1: a.x, y1: a.y, x2: d.x, y2: d.y, x: m.x, y: m.y },
    { kind: "cubicTo", x1: f.x, y1: f.y, x2: e.x, y2: e.y, x: p3.x, y: p3.y },
  );
  return out;
}

function curvedFrom(p0: Point, c: PathCmd): PathCmd | null {
  if (c.kind === "cubicTo") return { ...c };
  if (c.kind === "lineTo") {
    const a = lerp(p0, c, 1 / 3);
    const b = lerp(p0, c, 2 / 3);
    return { kind: "cubicTo", x1: a.x, y1: a.y, x2: b.x, y2: b.y, x: c.x, y: c.y };
  }
  if (c.kind === "quadTo") {
    // The same curve as a cubic.
    const q = { x: c.x1, y: c.y1 };
    const a = lerp(p0, q, 2 / 3);
    const b = lerp(c, q, 2 / 3);
    return { kind: "cubicTo", x1: a.x, y1: a.y, x2: b.x, y2: b.y, x: c.x, y: c.y };
  }
  return null;
}

/** Makes the segment ending at `index` straight (a line to its end) or curved (a cubic along the line). */
export function setSegmentKind(commands: readonly PathCmd[], index: number, kind: "straight" | "curved"): PathCmd[] | null {
  const c = commands[index];
  const p0 = previousAnchor(commands, index);
  if (!c || !p0) return null;
  let seg: PathCmd | null = null;
  if (kind === "straight" && (c.kind === "cubicTo" || c.kind === "quadTo")) seg = { kind: "lineTo", x: c.x, y: c.y };
  if (kind === "curved" && c.kind === "lineTo") seg = curvedFrom(p0, c);
  if (!seg) return null;
  const out = commands.map((k) => ({ ...k }));
  out[index] = seg;
  return out;
}

/** Makes an anchor smooth: both its segments curved, their control points in line through it. */
export function smoothAnchor(commands: readonly PathCmd[], index: number): PathCmd[] | null {
  const c = commands[index];
  const prev = previousAnchor(commands, index);
  const at = endOf(c);
  if (index === 0 || !c || !prev || !at) return null;
  const incoming = curvedFrom(prev, c);
  if (incoming?.kind !== "cubicTo") return null;
  const out = commands.map((k) => ({ ...k }));
  const nextCmd = out[index + 1];
  const outgoing = nextCmd ? curvedFrom(at, nextCmd) : null;
  const next = outgoing?.kind === "cubicTo" ? { x: outgoing.x, y: outgoing.y } : null;
  const toward = next ?? at;
  let dx = toward.x - prev.x;
  let dy = toward.y - prev.y;
  const len = Math.hypot(dx, dy);
  if (len > 0) {
    dx /= len;
    dy /= len;
  }
  const inLen = Math.hypot(at.x - prev.x, at.y - prev.y) / 3;
  out[index] = { ...incoming, x2: at.x - dx * inLen, y2: at.y - dy * inLen };
  if (outgoing?.kind === "cubicTo" && next) {
    const outLen = Math.hypot(next.x - at.x, next.y - at.y) / 3;
    out[index + 1] = { ...outgoing, x1: at.x + dx * outLen, y1: at.y + dy * outLen };
  }
  return out;
}

/** Opens a closed path or closes an open one. */
export function toggleClosed(commands: readonly PathCmd[]): PathCmd[] {
  const out = commands.map((k) => ({ ...k }));
  if (isClosed(out)) out.pop();
  else out.push({ kind: "close" });
  return out;
}

function pointOn(p0: Point, c: PathCmd, t: number): Point {
  if (c.kind === "cubicTo") {
    const u = 1 - t;
    const a = u * u * u;
    const b = 3 * u * u * t;
    const d = 3 * u * t * t;
    const e = t * t * t;
    return { x: a * p0.x + b * c.x1 + d * c.x2 + e * c.x, y: a * p0.y + b * c.y1 + d * c.y2 + e * c.y };
  }
  return lerp(p0, c as Point, t);
}

/** The line or cubic segment nearest the point, sampled at 1/20 … 19/20, if within `maxDistance`. */
export function hitSegment(
  commands: readonly PathCmd[],
  point: Point,
  maxDistance: number,
): { index: number; t: number } | null {
  let best: { index: number; t: number; d: number } | null = null;
  commands.forEach((c, index) => {
    const p0 = previousAnchor(commands, index);
    if (!p0 || (c.kind !== "lineTo" && c.kind !== "cubicTo")) return;
    for (let k = 1; k <= 19; k++) {
      const q = pointOn(p0, c, k / 20);
      const d = Math.hypot(q.x - point.x, q.y - point.y);
      if (!best || d < best.d) best = { index, t: k / 20, d };
    }
  });
  const found = best as { index: number; t: number; d: number } | null;
  return found && found.d <= maxDistance ? { index: found.index, t: found.t } : null;
}

/** The shape's new frame and path after an edit: sized to the path, its centre kept where the path's lies on the slide. */
export function refitEditedPath(
  frame: Transform,
  commands: readonly PathCmd[],
  fill: boolean,
): { frame: Transform; path: GeomPath } {
  const b = commandBounds(commands);
  const c = toSlidePoint(frame, b.x + b.w / 2, b.y + b.h / 2);
  return {
    frame: { ...frame, x: Math.round(c.x - b.w / 2), y: Math.round(c.y - b.h / 2), w: b.w, h: b.h },
    path: { w: b.w, h: b.h, fill, stroke: true, commands: moveCommands(commands, -b.x, -b.y) },
  };
}
