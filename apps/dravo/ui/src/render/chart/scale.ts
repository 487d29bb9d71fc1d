// Axis scales: the range, steps and ticks of a value axis from its data and
// settings, positions on it, and where another axis crosses it.
import type { Crosses } from "../../platform/model/generated";
import type { AxisScale } from "./types";

export interface AxisSettings {
  min?: number | null;
  max?: number | null;
  majorUnit?: number | null;
  minorUnit?: number | null;
  logBase?: number | null;
}

export interface ScaleSwitches {
  /** One more step on top when the data maximum lands exactly on the end. */
  headroom?: boolean;
  /** Spreadsheet-like scaling: a margin of 5 % of the data span around the data. */
  spreadsheet?: boolean;
}

const MAX_TICKS = 1000;
const MAX_MINOR_TICKS = 2000;
const MAX_LOG_TICKS = 100;

/** `v` rounded to 12 significant digits. */
export function round12(v: number): number {
  if (v === 0) return 0;
  if (!Number.isFinite(v)) return v;
  return Number(v.toPrecision(12));
}

const finite = (v: number | null | undefined): v is number => typeof v === "number" && Number.isFinite(v);

/** The smallest of 1, 2, 5 times a power of ten that is at least `v`. */
export function niceStep(v: number): number {
  if (!(v > 0) || !Number.isFinite(v)) return 1;
  let p = Math.pow(10, Math.floor(Math.log10(v)));
  for (;;) {
    for (const m of [1, 2, 5]) {
      const s = round12(m * p);
      if (s >= v * (1 - 1e-9)) return s;
    }
    p *= 10;
  }
}

function nextNiceStep(step: number): number {
  return niceStep(step * (1 + 1e-6));
}

function ticksOf(min: number, max: number, step: number): number[] {
  const count = Math.round((max - min) / step);
  if (!Number.isFinite(count) || count < 0 || count > MAX_TICKS) return min === max ? [min] : [min, max];
  const out: number[] = [];
  for (let i = 0; i <= count; i++) out.push(round12(min + i * step));
  return out;
}

function logScale(lo: number | undefined, hi: number | undefined, base: number, s: AxisSettings): AxisScale {
  const pos = (v: number | undefined) => (v !== undefined && v > 0 ? v : 1);
  let low = pos(lo), high = pos(hi);
  if (low > high) [low, high] = [high, low];
  const logB = (v: number) => Math.log(v) / Math.log(base);
  const min = finite(s.min) && s.min > 0 ? s.min : round12(Math.pow(base, Math.floor(logB(low) + 1e-9)));
  let max = finite(s.max) && s.max > 0 ? s.max : round12(Math.pow(base, Math.ceil(logB(high) - 1e-9)));
  if (max <= min) max = round12(min * base);
  const ticks: number[] = [];
  for (let e = Math.round(logB(min)); ticks.length < MAX_LOG_TICKS; e++) {
    const v = round12(Math.pow(base, e));
    if (v > max * (1 + 1e-9)) break;
    ticks.push(v);
  }
  return { min, max, major: base, minor: base, ticks, log: base };
}

/** The scale of an axis `length` px long over the data `dataMin`..`dataMax` (either may be missing). */
export function chartAxisScale(
  dataMin: number | undefined,
  dataMax: number | undefined,
  length: number,
  vertical: boolean,
  settings: AxisSettings,
  switches: ScaleSwitches = {},
): AxisScale {
  if (finite(settings.logBase) && settings.logBase > 1) return logScale(dataMin, dataMax, settings.logBase, settings);
  const exMin = finite(settings.min) ? settings.min : undefined;
  const exMax = finite(settings.max) ? settings.max : undefined;
  const unit = finite(settings.majorUnit) && settings.majorUnit > 0 ? settings.majorUnit : undefined;
  let lo = dataMin ?? 0;
  let hi = dataMax ?? (dataMin === undefined ? 1 : dataMin);
  if (lo > hi) [lo, hi] = [hi, lo];
  let a = 0 <= lo && lo < (5 / 6) * hi ? 0 : lo;
  let b = hi <= 0 && hi > (5 / 6) * lo ? 0 : hi;
  if (exMin !== undefined) a = exMin;
  if (exMax !== undefined) b = exMax;
  if (b <= a) {
    if (exMax === undefined) b = a === 0 ? 1 : a > 0 ? 2 * a : 0;
    else if (exMin === undefined) a = b === 0 ? -1 : b > 0 ? 0 : 2 * b;
    if (b <= a) b = a + 1;
  }
  const n = Math.max(2, Math.floor(length / (vertical ? 40 : 70)));
  let step = unit ?? niceStep(round12((b - a) / n));
  let min = a, max = b;
  if (!switches.spreadsheet) {
    for (let round = 0; round < 8; round++) {
      min = exMin ?? round12(Math.floor(a / step + 1e-9) * step);
      max = exMax ?? round12(Math.ceil(b / step - 1e-9) * step);
      if (switches.headroom && exMax === undefined && dataMax !== undefined && dataMax !== 0 && Math.abs(dataMax - max) <= Math.abs(step) * 1e-9) {
        max = round12(max + step);
      }
      if (unit !== undefined || Math.round((max - min) / step) <= n) break;
      step = nextNiceStep(step);
    }
  } else {
    const span = Math.abs(hi - lo) || Math.abs(hi) || 1;
    const margin = dataMax === undefined ? 0 : 0.05 * span;
    const upper = exMax ?? (b === 0 && hi <= 0 ? 0 : Math.max(b, hi + margin));
    const lower = exMin ?? (a === 0 ? 0 : Math.min(a, lo - margin));
    for (let round = 0; round < 8; round++) {
      min = exMin ?? round12(Math.floor(lower / step + 1e-9) * step);
      max = exMax ?? round12(Math.ceil(upper / step - 1e-9) * step);
      if (exMin === undefined && min < 0 && lo >= 0) min = 0;
      if (exMax === undefined && max > 0 && hi <= 0) max = 0;
      if (max <= min) max = round12(min + step);
      if (unit !== undefined || Math.round((max - min) / step) <= n + 1) break;
      step = nextNiceStep(step);
    }
  }
  const minor = finite(settings.minorUnit) && settings.minorUnit > 0 ? settings.minorUnit : round12(step / 5);
  return { min, max, major: step, minor, ticks: ticksOf(min, max, step) };
}

/** The fraction 0..1 of `v` along the scale (outside that range beyond the ends). */
export function scalePosition(scale: AxisScale, v: number): number {
  if (scale.log !== undefined) {
    if (!(v > 0)) return -1;
    const l0 = Math.log(scale.min), l1 = Math.log(scale.max);
    return (Math.log(v) - l0) / (l1 - l0 || 1);
  }
  return (v - scale.min) / (scale.max - scale.min || 1);
}

/** The minor tick values of a linear scale, leaving out those on major ticks. */
export function minorTicks(scale: AxisScale): number[] {
  if (scale.log !== undefined || !(scale.minor > 0)) return [];
  const count = Math.round((scale.max - scale.min) / scale.minor);
  if (!Number.isFinite(count) || count > MAX_MINOR_TICKS + 1) return [];
  const out: number[] = [];
  const tol = scale.minor * 1e-6;
  let t = 0;
  for (let i = 1; i < count; i++) {
    const v = scale.min + i * scale.minor;
    while (t < scale.ticks.length && scale.ticks[t] < v - tol) t++;
    if (t < scale.ticks.length && Math.abs(scale.ticks[t] - v) <= tol) continue;
    out.push(round12(v));
  }
  return out.length > MAX_MINOR_TICKS ? [] : out;
}

/** Where another axis crosses this scale under that axis' crossing rule. */
export function crossingValue(scale: AxisScale, crosses: Crosses | undefined): number {
  const c = crosses ?? { type: "autoZero" };
  if (c.type === "min") return scale.min;
  if (c.type === "max") return scale.max;
  if (c.type === "at") return Math.min(scale.max, Math.max(scale.min, c.value));
  if (scale.log !== undefined || scale.min > 0) return scale.min;
  if (scale.max < 0) return scale.max;
  return 0;
}
