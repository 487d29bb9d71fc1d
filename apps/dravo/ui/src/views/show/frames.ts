// The appearance of one animation item at one moment, as a pure function of
// its progress; the run of several click groups laid end to end; colour
// mixing for tints.
//
// API (all pure):
// - itemProgress(animation, p) → progress after repeats and auto-reverse
// - easeOut(p), bounceOut(t)
// - frameOf(animation, p, base, slideW, slideH) → Frame (p: progress 0..1)
// - clipCoverage(frame, w, h) → the opacity factor of paragraph fragments
// - layOutRun(groups, initialDelayMs) → { items (absolute times), totalMs }
// - runProgress(item, elapsedMs) → raw progress, or null before the start
// - mixColour(from, to, t) → the tint of a colour towards another
import type { Animation, EffectDirection } from "../../platform/model/generated";
import { effectiveAmount, effectiveColor, effectiveDirection, effectivePath } from "../../render/effects/catalogue";
import { parseMotionPath, pointAtFraction } from "../../render/geometry/motion_path";
import type { ClickGroup, TimelineItem } from "./timeline";

/** A node as the scene drew it: centre, size, rotation and scale in slide pixels. */
export interface NodeBase {
  readonly x: number;
  readonly y: number;
  readonly w: number;
  readonly h: number;
  readonly rotation: number;
  readonly scale: number;
}

export type RevealShape = "split" | "bars" | "wheel" | "circle" | "box" | "diamond" | "plus";

export interface Reveal {
  readonly shape: RevealShape;
  readonly q: number;
  readonly vertical?: boolean;
  readonly inward?: boolean;
  readonly spokes?: number;
}

export interface Frame {
  readonly opacity: number;
  readonly x: number;
  readonly y: number;
  readonly scale: number;
  readonly scaleX?: number;
  readonly scaleY?: number;
  readonly rotation: number;
  /** A rectangle in the shape's own box. */
  readonly clip?: { readonly x: number; readonly y: number; readonly width: number; readonly height: number };
  readonly reveal?: Reveal;
  readonly tint?: { readonly target: "fill" | "line" | "font"; readonly color: string; readonly t: number };
  readonly filter?: { readonly kind: "gray" | "darken" | "lighten"; readonly t: number };
  readonly bold?: boolean;
  readonly underline?: boolean;
}

/** Progress after repeats (r times) and auto-reverse. */
export function itemProgress(a: Pick<Animation, "repeat" | "autoReverse">, raw: number): number {
  let p = Math.min(1, Math.max(0, raw));
  if (a.repeat?.kind === "times") {
    const r = a.repeat.value / 1000;
    if (r > 0 && r !== 1) p = p * r >= r ? 1 : p * r - Math.floor(p * r);
  }
  if (a.autoReverse) p = p < 0.5 ? 2 * p : 2 - 2 * p;
  return p;
}

export const easeOut = (p: number): number => 1 - (1 - p) * (1 - p);

export function bounceOut(t: number): number {
  const n = 7.5625;
  const d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * (t - 1.5 / d) ** 2 + 0.75;
  if (t < 2.5 / d) return n * (t - 2.25 / d) ** 2 + 0.9375;
  return n * (t - 2.625 / d) ** 2 + 0.984375;
}

const VECTORS: Partial<Record<EffectDirection, [number, number]>> = {
  left: [-1, 0], right: [1, 0], up: [0, -1], down: [0, 1], leftUp: [-1, -1], rightUp: [1, -1], leftDown: [-1, 1], rightDown: [1, 1],
};

const hashColour = (c: string | null): string => `#${(c ?? "000000").replace(/^#/, "").toUpperCase()}`;

type Mutable<T> = { -readonly [K in keyof T]: T[K] };

/** The frame of an item at progress p (already through itemProgress) on a slide of W × H pixels. */
export function frameOf(a: Animation, p: number, base: NodeBase, W: number, H: number): Frame {
  const f: Mutable<Frame> = { opacity: 1, x: base.x, y: base.y, scale: base.scale, rotation: base.rotation };
  if (a.kind === "media") return f;
  if (a.kind === "path") {
    const path = parseMotionPath(effectivePath(a) ?? "");
    if (path) {
      const pt = pointAtFraction(path, p);
      f.x = base.x + pt.x * W;
      f.y = base.y + pt.y * H;
    }
    return f;
  }
  if (a.kind === "emphasis") {
    emphasis(f, a, p, H);
    return f;
  }
  if (a.kind !== "entrance" && a.kind !== "exit") return f;
  const entering = a.kind === "entrance";
  const c = entering ? easeOut(p) : 1 - easeOut(p);
  const dir = effectiveDirection(a);
  switch (a.effect) {
    case "appear":
      f.opacity = (entering && p > 0) || (!entering && p < 1) ? 1 : 0;
      break;
    case "fade":
      f.opacity = c;
      break;
    case "zoom":
      f.opacity = c;
      f.scale = base.scale * c;
      if (dir === "slideCenter") {
        f.x = W / 2 + (base.x - W / 2) * c;
        f.y = H / 2 + (base.y - H / 2) * c;
      }
      break;
    case "flyIn": {
      const [vx, vy] = (dir && VECTORS[dir]) || [0, 0];
      const sx = vx > 0 ? W + base.w / 2 : vx < 0 ? -base.w / 2 : base.x;
      const sy = vy > 0 ? H + base.h / 2 : vy < 0 ? -base.h / 2 : base.y;
      f.x = sx + (base.x - sx) * c;
      f.y = sy + (base.y - sy) * c;
      break;
    }
    case "float": {
      const k = (dir === "down") === entering ? -1 : 1;
      f.opacity = c;
      f.y = base.y + k * (1 - c) * 0.1 * H;
      break;
    }
    case "wipe": {
      const v = Math.max(c, 0.0001);
      const { w, h } = base;
      if (dir === "down") f.clip = { x: 0, y: h - h * v, width: w, height: h * v };
      else if (dir === "up") f.clip = { x: 0, y: 0, width: w, height: h * v };
      else if (dir === "right") f.clip = { x: w - w * v, y: 0, width: w * v, height: h };
      else f.clip = { x: 0, y: 0, width: w * v, height: h };
      break;
    }
    case "split":
      f.reveal = {
        shape: "split", q: c,
        vertical: dir === "verticalIn" || dir === "verticalOut" || dir === null,
        inward: dir === "verticalIn" || dir === "horizontalIn",
      };
      break;
    case "circle":
    case "box":
    case "diamond":
    case "plus":
      f.reveal = { shape: a.effect, q: c, inward: dir === "in" };
      break;
    case "wheel":
      f.reveal = { shape: "wheel", q: c, spokes: effectiveAmount(a) ?? 1 };
      break;
    case "randomBars":
      f.reveal = { shape: "bars", q: c, vertical: dir === "vertical" };
      break;
    case "growTurn":
      f.opacity = c;
      f.scale = base.scale * c;
      f.rotation = base.rotation - 90 * (1 - c);
      break;
    case "swivel": {
      const k = Math.cos((1 - c) * 3 * Math.PI) * c;
      f.opacity = Math.min(1, 2 * c);
      if (dir === "vertical") f.scaleY = base.scale * k;
      else f.scaleX = base.scale * k;
      break;
    }
    case "bounce": {
      const b = entering ? bounceOut(p) : 1 - bounceOut(p);
      f.opacity = Math.min(1, 4 * (entering ? p : 1 - p));
      f.y = base.y - (1 - b) * 0.25 * H;
      break;
    }
    default:
      break;
  }
  return f;
}

function emphasis(f: Mutable<Frame>, a: Animation, p: number, H: number): void {
  const s = Math.sin(Math.PI * p);
  const amount = effectiveAmount(a) ?? 0;
  const colour = hashColour(effectiveColor(a));
  switch (a.effect) {
    case "spin":
      f.rotation += amount * p;
      break;
    case "growShrink":
      f.scale *= 1 + (amount / 100 - 1) * p;
      break;
    case "pulse":
      f.scale *= 1 + 0.05 * s;
      break;
    case "teeter":
      if (p < 1) f.rotation += 4 * Math.sin(4 * Math.PI * p);
      break;
    case "wave":
      f.y -= s * 0.05 * H;
      break;
    case "colorPulse":
      f.tint = { target: "fill", color: colour, t: s };
      break;
    case "fillColor":
    case "objectColor":
      f.tint = { target: "fill", color: colour, t: p };
      break;
    case "lineColor":
      f.tint = { target: "line", color: colour, t: p };
      break;
    case "fontColor":
    case "brushColor":
      f.tint = { target: "font", color: colour, t: p };
      break;
    case "transparency":
      f.opacity = 1 - (amount / 100) * p;
      break;
    case "desaturate":
      f.filter = { kind: "gray", t: p };
      break;
    case "darken":
    case "lighten":
      f.filter = { kind: a.effect, t: p };
      break;
    case "underline":
      if (p > 0) f.underline = true;
      break;
    case "boldReveal":
      if (p > 0) f.bold = true;
      break;
    case "boldFlash":
      if (p > 0 && p < 1) f.bold = true;
      break;
    default:
      break;
  }
}

/** The opacity factor of paragraph fragments: a reveal's q, or the clipped share of the box, at most 1. */
export function clipCoverage(frame: Pick<Frame, "clip" | "reveal">, w: number, h: number): number {
  if (frame.reveal) return Math.min(1, Math.max(0, frame.reveal.q));
  if (frame.clip && w > 0 && h > 0) return Math.min(1, (frame.clip.width * frame.clip.height) / (w * h));
  return 1;
}

export interface RunItem extends TimelineItem {
  /** The index of the item's group in the run. */
  readonly group: number;
}

/** The items of groups played back to back after a delay, with times from the start of the run. */
export function layOutRun(groups: readonly ClickGroup[], initialDelayMs: number): { items: RunItem[]; totalMs: number } {
  const items: RunItem[] = [];
  let offset = Math.max(0, initialDelayMs);
  groups.forEach((g, group) => {
    for (const it of g.items) items.push({ ...it, start: it.start + offset, end: it.end + offset, group });
    offset += g.durationMs;
  });
  return { items, totalMs: offset };
}

/** Raw progress of an item at an elapsed time: null before its start; loop items wrap, others stop at 1. */
export function runProgress(item: Pick<TimelineItem, "start" | "end" | "loop">, elapsedMs: number): number | null {
  if (elapsedMs < item.start) return null;
  const span = item.end - item.start;
  if (!(span > 0)) return 1;
  const p = (elapsedMs - item.start) / span;
  if (item.loop) return p - Math.floor(p);
  return Math.min(1, p);
}

type Rgb = [number, number, number, number];

function readColour(c: string): Rgb | null {
  const t = c.trim();
  let m = /^#([0-9a-fA-F]{6})$/.exec(t);
  if (m) {
    const v = parseInt(m[1], 16);
    return [(v >> 16) & 255, (v >> 8) & 255, v & 255, 1];
  }
  m = /^rgba?\(\s*([\d.]+)\s*,\s*([\d.]+)\s*,\s*([\d.]+)\s*(?:,\s*([\d.]+)\s*)?\)$/.exec(t);
  if (m) {
    const parts = [m[1], m[2], m[3]].map(Number);
    const alpha = m[4] === undefined ? 1 : Number(m[4]);
    if ([...parts, alpha].every(Number.isFinite)) return [parts[0], parts[1], parts[2], alpha];
  }
  return null;
}

const hex2 = (v: number) => Math.min(255, Math.max(0, Math.round(v))).toString(16).padStart(2, "0").toUpperCase();

/** A colour mixed towards another by t; an unreadable start gives the target from t ≥ 0.5, an unreadable target the start. */
export function mixColour(from: string, to: string, t: number): string {
  const a = readColour(from);
  const b = readColour(to);
  if (!b) return from;
  if (!a) return t >= 0.5 ? to : from;
  const k = Math.min(1, Math.max(0, t));
  const ch = [0, 1, 2].map((i) => Math.round(a[i] + (b[i] - a[i]) * k));
  if (a[3] < 1) return `rgba(${ch[0]},${ch[1]},${ch[2]},${a[3]})`;
  return `#${ch.map(hex2).join("")}`;
}
