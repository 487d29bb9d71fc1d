// What the chart tools share: the editable copy of a chart record, its axes
// made on demand, and patches merged into records.
import type { Axis, Chart, ChartKind, Series } from "../../platform/model/generated";
import { effectiveKind } from "./scene_base";

export type Mutable<T> = { -readonly [K in keyof T]: T[K] };
export type AxisId = "cat" | "val" | "secondVal";

export const copy = <T>(v: T): Mutable<T> => structuredClone(v);

export function axesOf(c: Mutable<Chart>) {
  if (!c.axes) c.axes = { cat: {}, val: {} };
  if (!c.axes.cat) c.axes.cat = {};
  if (!c.axes.val) c.axes.val = {};
  return c.axes;
}

export function axisOf(c: Mutable<Chart>, id: AxisId): Axis {
  const axes = axesOf(c);
  if (id === "secondVal") {
    if (!axes.secondVal) axes.secondVal = {};
    return axes.secondVal;
  }
  return axes[id];
}

export const isPieLike = (k: ChartKind) => k.type === "pie" || k.type === "doughnut";

export const lineLike = (chart: Chart, s: Series) => {
  const t = effectiveKind(chart, s).type;
  return t === "line" || t === "scatter";
};

/** Merges a patch into a record: a key whose value is undefined or null is removed. */
export function merge<T extends object>(target: T, patch: Partial<T>): T {
  for (const [k, v] of Object.entries(patch)) {
    if (v === undefined || v === null) delete (target as Record<string, unknown>)[k];
    else (target as Record<string, unknown>)[k] = structuredClone(v);
  }
  return target;
}
