// What a slide show leaves in the presentation: the ink kept as shapes and
// the rehearsed times kept as automatic advance, each as one undo step.
import { Cmd, type DravoCommand, type Shape, type ShowSettings, type Transform } from "../../../platform/model/generated";
import { changeTransition } from "../../../render/effects/catalogue";
import type { StoreCore } from "../store_core";
import { oneStep } from "./context";
import { DEFAULT_SHOW_SETTINGS } from "./view";
import { EMU_PER_PX } from "../../../render/geometry/units";

/** A stroke of the show's pen or highlighter, in slide pixels. */
export interface StrokePoint {
  readonly x: number;
  readonly y: number;
}

export interface Stroke {
  readonly mode: "pen" | "highlighter";
  readonly color: string;
  readonly points: readonly StrokePoint[];
}

const PEN_WIDTH = Math.round(3 * EMU_PER_PX);
const HIGHLIGHTER_WIDTH = Math.round(14 * EMU_PER_PX);

/** A stroke's points as kept: near repeats dropped, a lone point drawn out 0.5 px to the right; empty for none. */
export function keptPoints(points: readonly StrokePoint[]): StrokePoint[] {
  const out: StrokePoint[] = [];
  for (const p of points) {
    const last = out[out.length - 1];
    if (last && Math.hypot(p.x - last.x, p.y - last.y) < 0.5) continue;
    out.push(p);
  }
  if (out.length === 1) out.push({ x: out[0].x + 0.5, y: out[0].y });
  return out;
}

/** The shape one kept stroke becomes (temporary id and name given), or null for an empty stroke. */
export function inkShape(stroke: Stroke, id: number, name: string): Shape | null {
  const pts = keptPoints(stroke.points).map((p) => ({ x: Math.round(p.x * EMU_PER_PX), y: Math.round(p.y * EMU_PER_PX) }));
  if (pts.length === 0) return null;
  const x = Math.min(...pts.map((p) => p.x)), y = Math.min(...pts.map((p) => p.y));
  const w = Math.max(1, Math.max(...pts.map((p) => p.x)) - x), h = Math.max(1, Math.max(...pts.map((p) => p.y)) - y);
  const transform: Transform = { x, y, w, h, rotationDeg: 0 };
  const commands = pts.map((p, i) => ({ kind: i === 0 ? "moveTo" : "lineTo", x: p.x - x, y: p.y - y }) as const);
  return {
    id, name, transform,
    kind: { kind: "auto", value: { geometry: { custom: { paths: [{ w, h, fill: false, stroke: true, commands }] } } } },
    fill: { kind: "none" },
    line: {
      fill: { kind: "solid", value: { kind: "rgb", value: stroke.color.replace(/^#/, "").toUpperCase() } },
      width: stroke.mode === "highlighter" ? HIGHLIGHTER_WIDTH : PEN_WIDTH,
      dash: "solid",
    },
  };
}

/**
 * Keeps the show's ink as shapes, slides in presentation order and strokes
 * in drawing order, named "Ink 1", "Ink 2", … across the show: pen strokes
 * on top, highlighter strokes at the bottom of their slide (under the
 * content, in stroke order). One undo step.
 */
export async function keepInk(store: StoreCore, ink: ReadonlyMap<number, readonly Stroke[]>): Promise<void> {
  const commands: DravoCommand[] = [];
  let n = 0;
  for (const slide of store.getState().pres?.slides ?? []) {
    let bottom = 0;
    for (const stroke of ink.get(slide.id) ?? []) {
      const shape = inkShape(stroke, store.nextTempId(), `Ink ${n + 1}`);
      if (!shape) continue;
      n++;
      commands.push(Cmd.addShape(stroke.mode === "highlighter" ? { slide: slide.id, shape, index: bottom++ } : { slide: slide.id, shape }));
    }
  }
  await store.run(oneStep(commands));
}

/**
 * Keeps rehearsed times (slide id → ms) as each slide's automatic advance,
 * rounded to whole seconds, and switches the show to use timings when it
 * did not. One undo step.
 */
export async function applyTimings(store: StoreCore, times: ReadonlyMap<number, number>): Promise<void> {
  const pres = store.getState().pres;
  if (!pres) return;
  const commands: DravoCommand[] = [];
  for (const slide of pres.slides) {
    const ms = times.get(slide.id);
    if (ms === undefined) continue;
    const advanceAfterMs = Math.max(0, Math.round(ms / 1000) * 1000);
    const next = changeTransition(slide.transition, { advanceAfterMs });
    if (JSON.stringify(next ?? null) === JSON.stringify(slide.transition ?? null)) continue;
    commands.push(Cmd.setTransition({ slides: [slide.id], transition: next }));
  }
  const settings: ShowSettings = pres.showSettings ?? DEFAULT_SHOW_SETTINGS;
  if (settings.useTimings === false) commands.push(Cmd.setShowSettings({ settings: { ...settings, useTimings: true } }));
  await store.run(oneStep(commands));
}
