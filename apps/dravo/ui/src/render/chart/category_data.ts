// A category chart's data as it is plotted: the category texts, each
// series' value at each category, the stacks the values build and the value
// axes that show them.
import type { Axis } from "../../platform/model/generated";
import { type Ctx, type Prep, maxOf } from "./scene_base";
import type { AxisScale } from "./types";

export interface Seg {
  lo: number;
  hi: number;
  v: number;
  missing?: boolean;
}

const emptyAxis: Axis = {};
export const isStacked = (g: Prep["grouping"]) => g === "stacked" || g === "percentStacked";

export interface ValueAxisInfo {
  id: "val" | "secondVal";
  axis: Axis;
  preps: Prep[];
  dmin?: number;
  dmax?: number;
  percent: boolean;
  anyNeg: boolean;
  format: string;
  scale?: AxisScale;
}

export interface CategoryData {
  preps: Prep[];
  cat: Axis;
  val: Axis;
  /** How many categories there are: the longest series' count of values. */
  c: number;
  catTexts: string[];
  hasCategories: boolean;
  /** Bars run across (a bar chart, or a combo whose first bars do). */
  horizontal: boolean;
  /** Areas and no bars: the categories stand on the slot edges, not in the slots. */
  areaOnly: boolean;
  anySecondary: boolean;
  /** A series' value at a category; null for a gap (0 where blanks count as zero). */
  valueAt: (p: Prep, k: number) => number | null;
  /** Each series' segment at each category: from 0 to its value, or its part of a stack. */
  segs: Map<Prep, (Seg | null)[]>;
  /** The primary value axis, then the secondary one when some series is on it. */
  valueAxes: ValueAxisInfo[];
}

export function categoryData(ctx: Ctx, preps: Prep[]): CategoryData {
  const chart = ctx.chart;
  const cat = chart.axes?.cat ?? emptyAxis;
  const val = chart.axes?.val ?? emptyAxis;
  const c = maxOf(preps, (p) => p.data.values.length);
  const catTexts: string[] = [];
  for (let k = 0; k < c; k++) {
    let t: string | undefined;
    for (const p of preps) if (p.data.categories[k] !== undefined) { t = p.data.categories[k]; break; }
    catTexts.push(t ?? String(k + 1));
  }
  const hasCategories = preps.some((p) => p.data.categories.length > 0);
  const firstBar = preps.find((p) => p.family === "bar");
  const horizontal =
    (chart.kind.type === "bar" && chart.kind.direction === "bar") ||
    (chart.kind.type === "combo" && firstBar?.kind.type === "bar" && firstBar.kind.direction === "bar");
  const hasBars = !!firstBar;
  const areaOnly = !hasBars && preps.some((p) => p.family === "area");
  const anySecondary = preps.some((p) => p.secondary);
  const blanksZero = chart.displayBlanksAs === "zero";
  const valueAt = (p: Prep, k: number): number | null => {
    const v = p.data.values[k];
    if (v === null || v === undefined || !Number.isFinite(v)) return blanksZero && k < p.data.values.length ? 0 : null;
    return v;
  };
  const segs = stackSegments(preps, c, valueAt);
  const valueAxes: ValueAxisInfo[] = [];
  valueAxes.push(valueAxisInfo(segs, "val", val, preps.filter((p) => !p.secondary || !anySecondary)));
  if (anySecondary) valueAxes.push(valueAxisInfo(segs, "secondVal", chart.axes?.secondVal ?? emptyAxis, preps.filter((p) => p.secondary)));
  return { preps, cat, val, c, catTexts, hasCategories, horizontal, areaOnly, anySecondary, valueAt, segs, valueAxes };
}

/** Stacking: segments per series and category. */
function stackSegments(preps: Prep[], c: number, valueAt: CategoryData["valueAt"]): Map<Prep, (Seg | null)[]> {
  const segs = new Map<Prep, (Seg | null)[]>();
  const groups = new Map<string, Prep[]>();
  for (const p of preps) {
    const dir = p.kind.type === "bar" ? p.kind.direction : "";
    const key = `${p.family}|${dir}|${p.grouping}|${p.secondary}`;
    const g = groups.get(key) ?? [];
    g.push(p);
    groups.set(key, g);
  }
  for (const g of groups.values()) {
    const stacked = isStacked(g[0].grouping);
    const percent = g[0].grouping === "percentStacked";
    const bars = g[0].family === "bar";
    for (const p of g) segs.set(p, []);
    for (let k = 0; k < c; k++) {
      if (!stacked) {
        for (const p of g) {
          const v = valueAt(p, k);
          segs.get(p)!.push(v === null ? null : { lo: 0, hi: v, v });
        }
        continue;
      }
      let sumAbs = 0;
      if (percent) for (const p of g) sumAbs += Math.abs(valueAt(p, k) ?? 0);
      let pos = 0, neg = 0, run = 0;
      for (const p of g) {
        let v = valueAt(p, k);
        if (v !== null && percent) v = sumAbs ? v / sumAbs : 0;
        const list = segs.get(p)!;
        if (bars) {
          if (v === null) list.push(null);
          else if (v >= 0) { list.push({ lo: pos, hi: pos + v, v }); pos += v; }
          else { list.push({ lo: neg, hi: neg + v, v }); neg += v; }
        } else if (v === null) list.push({ lo: run, hi: run, v: 0, missing: true });
        else { list.push({ lo: run, hi: run + v, v }); run += v; }
      }
    }
  }
  return segs;
}

function valueAxisInfo(segs: Map<Prep, (Seg | null)[]>, id: "val" | "secondVal", axis: Axis, list: Prep[]): ValueAxisInfo {
  let dmin: number | undefined, dmax: number | undefined, anyNeg = false;
  const see = (v: number) => {
    if (!Number.isFinite(v)) return;
    dmin = dmin === undefined ? v : Math.min(dmin, v);
    dmax = dmax === undefined ? v : Math.max(dmax, v);
  };
  for (const p of list) {
    const stacked = isStacked(p.grouping);
    for (const s of segs.get(p) ?? []) {
      if (!s || s.missing) continue;
      if (s.v < 0) anyNeg = true;
      if (stacked) { see(s.lo); see(s.hi); } else see(s.v);
    }
  }
  const percent = list.length > 0 && list.some((p) => p.grouping === "percentStacked");
  const format = axis.numberFormat ?? (percent ? "0%" : list.find((p) => p.data.formatCode)?.data.formatCode ?? "General");
  return { id, axis, preps: list, dmin, dmax, percent, anyNeg, format };
}
