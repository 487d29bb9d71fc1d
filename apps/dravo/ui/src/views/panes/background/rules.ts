// The background pane's rules: which fill kind it shows, the gradient it
// edits and the changes to that gradient's stops, the preset gradients, the
// pattern presets, and what a typed number commits.

import type { Background, BgGradient, BgStop, GradientShape, PatternFill } from "../../../platform/model/generated";
import type { ResolvedFill } from "../../../render/scene/fill";

export const MIN_STOPS = 2;
export const MAX_STOPS = 10;

export type FillKind = "solid" | "gradient" | "picture" | "pattern";
export const FILL_KINDS: readonly FillKind[] = ["solid", "gradient", "picture", "pattern"];

/** The kind the pane shows: the local pick, else what the own or the effective background is. */
export function shownFillKind(local: FillKind | null, own: Background | null, effective: ResolvedFill): FillKind {
  if (local) return local;
  const is = (k: "pattern" | "picture" | "gradient") => own?.kind === k || effective.kind === k;
  if (is("pattern")) return "pattern";
  if (is("picture")) return "picture";
  if (is("gradient")) return "gradient";
  return "solid";
}

export type GradientKind = "light" | "topSpot" | "medium" | "bottomSpot" | "radial";
export const ACCENTS = ["accent1", "accent2", "accent3", "accent4", "accent5", "accent6"] as const;
export type Accent = (typeof ACCENTS)[number];

interface GradientPresetSpec {
  readonly kind: GradientKind;
  /** (position, tint of the accent) */
  readonly stops: readonly (readonly [number, number])[];
  readonly angle: number;
  readonly shape: GradientShape;
}

export const GRADIENT_PRESET_KINDS: readonly GradientPresetSpec[] = [
  { kind: "light", stops: [[0, 0.8], [0.5, 0.6], [1, 0.4]], angle: 90, shape: "linear" },
  { kind: "topSpot", stops: [[0, 0.9], [1, 0.2]], angle: 90, shape: "linear" },
  { kind: "medium", stops: [[0, 0.4], [0.5, 0], [1, -0.25]], angle: 90, shape: "linear" },
  { kind: "bottomSpot", stops: [[0, 0], [1, 0.9]], angle: 90, shape: "linear" },
  { kind: "radial", stops: [[0, 0.7], [1, -0.25]], angle: 0, shape: "circle" },
];

export function presetGradient(kind: GradientKind, accent: Accent): BgGradient {
  const preset = GRADIENT_PRESET_KINDS.find((p) => p.kind === kind)!;
  return {
    stops: preset.stops.map(([pos, tint]) => ({ pos, color: { kind: "theme", value: { slot: accent, tint } } })),
    angleDeg: preset.angle,
    shape: preset.shape,
  };
}

/** The thirty presets, kind by kind, each kind in the six accents. */
export const GRADIENT_PRESETS: readonly { readonly kind: GradientKind; readonly accent: Accent }[] = GRADIENT_PRESET_KINDS.flatMap((p) =>
  ACCENTS.map((accent) => ({ kind: p.kind, accent })),
);

export const sortStops = (stops: readonly BgStop[]): BgStop[] => [...stops].sort((a, b) => a.pos - b.pos);

/** The gradient with its stops in position order. */
export const sortedGradient = (g: BgGradient): BgGradient => ({ ...g, stops: sortStops(g.stops) });

/**
 * The gradient the pane edits: the own gradient, else the effective one
 * (its drawn colours, an alpha below 1 kept as transparency in hundredths),
 * else the light preset in the first accent.
 */
export function editedGradient(own: Background | null, effective: ResolvedFill): BgGradient {
  if (own?.kind === "gradient") return sortedGradient(own.value);
  if (effective.kind === "gradient" && effective.stops.length >= MIN_STOPS) {
    return sortedGradient({
      stops: effective.stops.slice(0, MAX_STOPS).map((s) => {
        const stop: BgStop = { pos: s.pos, color: { kind: "rgb", value: s.color } };
        if (s.alpha < 1) stop.transparency = Math.round((1 - s.alpha) * 100) / 100;
        return stop;
      }),
      angleDeg: effective.angleDeg,
      shape: effective.shape,
    });
  }
  return presetGradient("light", "accent1");
}

/** The selected stop index limited to the stops there are. */
export const selectedStop = (g: BgGradient, index: number): number => Math.max(0, Math.min(index, g.stops.length - 1));

export interface StopEdit {
  readonly gradient: BgGradient;
  readonly selected: number;
}

export const canAddStop = (g: BgGradient): boolean => g.stops.length < MAX_STOPS;
export const canRemoveStop = (g: BgGradient): boolean => g.stops.length > MIN_STOPS;

/**
 * A new stop after the selected one, halfway to the next (or to the end),
 * at a position rounded to 0.001, with the selected stop's colour and
 * transparency; it becomes the selected stop. Nothing at ten stops.
 */
export function addStop(g: BgGradient, selected: number): StopEdit {
  const stops = sortStops(g.stops);
  if (!canAddStop(g) || stops.length === 0) return { gradient: { ...g, stops }, selected };
  const i = selectedStop({ ...g, stops }, selected);
  const from = stops[i];
  const to = i + 1 < stops.length ? stops[i + 1].pos : 1;
  const added: BgStop = { ...from, pos: Math.round(((from.pos + to) / 2) * 1000) / 1000 };
  const next = sortStops([...stops.slice(0, i + 1), added, ...stops.slice(i + 1)]);
  return { gradient: { ...g, stops: next }, selected: next.indexOf(added) };
}

/** The selected stop removed, the one before it (or the first) selected. Nothing at two stops. */
export function removeStop(g: BgGradient, selected: number): StopEdit {
  const stops = sortStops(g.stops);
  if (!canRemoveStop(g)) return { gradient: { ...g, stops }, selected };
  const i = selectedStop({ ...g, stops }, selected);
  return { gradient: { ...g, stops: stops.filter((_, j) => j !== i) }, selected: Math.max(0, i - 1) };
}

/** The selected stop changed, the stops re-sorted, the changed stop (by position and colour) selected again. */
export function changeStop(g: BgGradient, selected: number, patch: Partial<BgStop>): StopEdit {
  const stops = sortStops(g.stops);
  const i = selectedStop({ ...g, stops }, selected);
  const changed: BgStop = { ...stops[i], ...patch };
  const next = sortStops(stops.map((s, j) => (j === i ? changed : s)));
  const same = (s: BgStop) => s.pos === changed.pos && JSON.stringify(s.color) === JSON.stringify(changed.color);
  const found = next.indexOf(changed);
  return { gradient: { ...g, stops: next }, selected: found >= 0 ? found : Math.max(0, next.findIndex(same)) };
}

export const DEFAULT_PATTERN: PatternFill = {
  preset: "pct5",
  fg: { kind: "theme", value: { slot: "accent1", tint: 0 } },
  bg: { kind: "theme", value: { slot: "light1", tint: 0 } },
};

export const PATTERN_PRESETS: readonly string[] = [
  "pct5", "pct10", "pct20", "pct25", "pct30", "pct40", "pct50", "pct60", "pct70", "pct75", "pct80", "pct90",
  "ltDnDiag", "ltUpDiag", "dkDnDiag", "dkUpDiag", "wdDnDiag", "wdUpDiag", "ltVert", "ltHorz", "narVert", "narHorz", "dkVert", "dkHorz",
  "dashDnDiag", "dashUpDiag", "dashHorz", "dashVert", "smConfetti", "lgConfetti", "horzBrick", "diagBrick", "solidDmnd", "openDmnd", "dotDmnd", "plaid",
  "sphere", "smGrid", "lgGrid", "dotGrid", "smCheck", "lgCheck", "horz", "vert", "cross", "dnDiag", "upDiag", "diagCross",
];

export interface PaneNumberLimits {
  readonly min: number;
  readonly max: number;
}

/**
 * What committing a pane number field's text sends: a comma reads as a
 * decimal point, a text that is no number sends nothing (the field reverts),
 * a number is clamped to the bounds and sent only when it differs from the
 * value shown.
 */
export function paneNumberCommit(typed: string, shown: number | null, limits: PaneNumberLimits): number | null {
  const text = typed.trim().replace(/,/g, ".").replace(/^\u2212/, "-");
  if (!/^[-+]?(\d+\.?\d*|\.\d+)$/.test(text)) return null;
  const v = Math.min(limits.max, Math.max(limits.min, Number(text)));
  if (!Number.isFinite(v)) return null;
  return shown !== null && Math.abs(v - shown) < 1e-9 ? null : v;
}
