// Trendline fits (least squares, logarithmic, exponential, power, moving
// average), their R² and their equation text.
import type { TrendlineKind } from "../../platform/model/generated";

export interface TrendFit {
  /** The fitted curve; for a moving average the averaged points instead. */
  at?: (x: number) => number;
  points?: [number, number][];
  r2?: number;
  equation?: string;
}

/** Solves a·x = b in place by Gauss-Jordan elimination with partial pivoting; null on a tiny pivot. */
function solve(a: number[][], b: number[]): number[] | null {
  const n = b.length;
  for (let col = 0; col < n; col++) {
    let piv = col;
    for (let r = col + 1; r < n; r++) if (Math.abs(a[r][col]) > Math.abs(a[piv][col])) piv = r;
    if (!(Math.abs(a[piv][col]) >= 1e-12)) return null;
    [a[col], a[piv]] = [a[piv], a[col]];
    [b[col], b[piv]] = [b[piv], b[col]];
    for (let r = 0; r < n; r++) {
      if (r === col) continue;
      const f = a[r][col] / a[col][col];
      if (f === 0) continue;
      for (let c = col; c < n; c++) a[r][c] -= f * a[col][c];
      b[r] -= f * b[col];
    }
  }
  return b.map((v, i) => v / a[i][i]);
}

/** Polynomial coefficients c0..cd (lowest power first) by least squares; null without enough points. */
export function polyFit(xs: number[], ys: number[], degree: number): number[] | null {
  if (xs.length <= degree) return null;
  const m = degree + 1;
  const pows = new Array<number>(2 * degree + 1).fill(0);
  const rhs = new Array<number>(m).fill(0);
  for (let k = 0; k < xs.length; k++) {
    let p = 1;
    for (let i = 0; i <= 2 * degree; i++) {
      pows[i] += p;
      if (i < m) rhs[i] += ys[k] * p;
      p *= xs[k];
    }
  }
  const a: number[][] = [];
  for (let i = 0; i < m; i++) a.push(pows.slice(i, i + m));
  const c = solve(a, rhs);
  return c && c.every(Number.isFinite) ? c : null;
}

function rSquared(ys: number[], fitted: number[]): number {
  let mean = 0;
  for (const y of ys) mean += y;
  mean /= ys.length;
  let res = 0, tot = 0;
  for (let i = 0; i < ys.length; i++) {
    res += (ys[i] - fitted[i]) ** 2;
    tot += (ys[i] - mean) ** 2;
  }
  return tot === 0 ? 1 : 1 - res / tot;
}

/** A number with 4 significant digits, in exponent form for very large or small magnitudes. */
export function trendNumber(v: number): string {
  const a = Math.abs(v);
  if (a >= 1e6 || (a > 0 && a < 1e-4)) {
    const [m, e] = v.toExponential(3).split("e");
    return `${m}e${e}`;
  }
  return String(Number(v.toPrecision(4)));
}

const superscripts = ["", "", "²", "³", "⁴", "⁵", "⁶"];

interface Term {
  coef: number;
  suffix: string;
}

function terms(list: Term[], keepLoneConstant: boolean): string {
  const max = Math.max(...list.map((t) => Math.abs(t.coef)));
  const shown = list
    .map((t) => ({ ...t, coef: Math.abs(t.coef) < 1e-10 * max ? 0 : t.coef }))
    .filter((t) => t.coef !== 0);
  if (shown.length === 0) return keepLoneConstant ? "0" : "0";
  let out = "";
  shown.forEach((t, i) => {
    const neg = t.coef < 0;
    if (i === 0) out += neg ? "-" : "";
    else out += neg ? " - " : " + ";
    out += trendNumber(Math.abs(t.coef)) + t.suffix;
  });
  return out;
}

/** Fits a trendline of `kind` through the points (x ascending for the curve's sampling). */
export function fitTrendline(kind: TrendlineKind, xs: number[], ys: number[]): TrendFit | null {
  switch (kind.type) {
    case "linear":
    case "polynomial": {
      const degree = kind.type === "linear" ? 1 : Math.max(1, Math.min(6, Math.floor(kind.order)));
      const c = polyFit(xs, ys, degree);
      if (!c) return null;
      const at = (x: number) => {
        let v = 0;
        for (let i = c.length - 1; i >= 0; i--) v = v * x + c[i];
        return v;
      };
      const list: Term[] = [];
      for (let p = degree; p >= 0; p--) list.push({ coef: c[p], suffix: p === 0 ? "" : p === 1 ? "x" : "x" + superscripts[p] });
      return { at, r2: rSquared(ys, xs.map(at)), equation: "y = " + terms(list, true) };
    }
    case "logarithmic": {
      const px: number[] = [], py: number[] = [];
      xs.forEach((x, i) => { if (x > 0) { px.push(Math.log(x)); py.push(ys[i]); } });
      const c = polyFit(px, py, 1);
      if (!c) return null;
      const at = (x: number) => c[0] + c[1] * Math.log(x);
      return { at, r2: rSquared(py, px.map((l) => c[0] + c[1] * l)), equation: "y = " + terms([{ coef: c[1], suffix: "ln(x)" }, { coef: c[0], suffix: "" }], true) };
    }
    case "exponential": {
      const px: number[] = [], py: number[] = [];
      xs.forEach((x, i) => { if (ys[i] > 0) { px.push(x); py.push(Math.log(ys[i])); } });
      const c = polyFit(px, py, 1);
      if (!c) return null;
      const a = Math.exp(c[0]), b = c[1];
      return {
        at: (x: number) => a * Math.exp(b * x),
        r2: rSquared(py, px.map((x) => c[0] + b * x)),
        equation: `y = ${trendNumber(a)}e^(${trendNumber(b)}x)`,
      };
    }
    case "power": {
      const px: number[] = [], py: number[] = [];
      xs.forEach((x, i) => { if (x > 0 && ys[i] > 0) { px.push(Math.log(x)); py.push(Math.log(ys[i])); } });
      const c = polyFit(px, py, 1);
      if (!c) return null;
      const a = Math.exp(c[0]), b = c[1];
      return {
        at: (x: number) => a * Math.pow(x, b),
        r2: rSquared(py, px.map((l) => c[0] + b * l)),
        equation: `y = ${trendNumber(a)}x^${trendNumber(b)}`,
      };
    }
    case "movingAverage":
      return { points: movingAverage(xs, ys, kind.period) };
  }
}

/**
 * The moving average over a window of the last `period` points, at each
 * point's x from the period-th on; `ys` may hold missing values (NaN).
 * One pass with a sliding sum.
 */
export function movingAverage(xs: number[], ys: number[], period: number): [number, number][] {
  const p = Math.max(2, Math.floor(Number.isFinite(period) ? period : 2));
  const out: [number, number][] = [];
  let sum = 0, count = 0;
  for (let i = 0; i < ys.length; i++) {
    if (Number.isFinite(ys[i])) { sum += ys[i]; count++; }
    if (i >= p && Number.isFinite(ys[i - p])) { sum -= ys[i - p]; count--; }
    if (i >= p - 1 && count > 0) out.push([xs[i], sum / count]);
  }
  return out;
}

/** R² as shown: rounded to 4 decimals, trailing zeros dropped. */
export function rSquaredText(r2: number): string {
  return "R² = " + String(Number(r2.toFixed(4)));
}
