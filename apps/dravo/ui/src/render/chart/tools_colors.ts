// Chart tools for colours: the colour sets, their swatches, and which set a
// chart shows.
import type { Chart, Color, LineFormat, Marker, ThemeColorSlot } from "../../platform/model/generated";
import { resolveChartColor, seriesAutoColor } from "./color";
import { colorSets } from "./presets";
import { copy, isPieLike, lineLike } from "./tools_common";

const accent = (n: number): Color => ({ kind: "theme", value: { slot: `accent${n}` as ThemeColorSlot, tint: 0 } });

/** The six colours a colour set shows, resolved against the theme's colours (the default theme without one). */
export function colorSetSwatches(id: string, theme?: Parameters<typeof resolveChartColor>[1]): string[] {
  const set = colorSets.find((s) => s.id === id);
  if (!set) return [];
  if (set.order) return set.order.map((n) => resolveChartColor(accent(n), theme));
  return [0, 1, 2, 3, 4, 5].map((i) => resolveChartColor(seriesAutoColor(set.style, i, 6), theme));
}

function dropLineColor(holder: { line?: LineFormat | null }) {
  const l = holder.line;
  if (!l) return;
  delete l.color;
  if (!l.none && l.width == null && l.dash == null) delete holder.line;
}

export function applyColorSet(chart: Chart, id: string, pointCount: number): Chart {
  const set = colorSets.find((s) => s.id === id);
  if (!set) return chart;
  const c = copy(chart);
  const series = c.series ?? [];
  for (const s of series) {
    delete s.fill;
    // Points lose their fills; a point left with nothing else of its own goes.
    if (s.dataPoints) {
      const kept = s.dataPoints.filter((p) => {
        delete p.fill;
        return p.line != null || p.marker != null;
      });
      if (kept.length) s.dataPoints = kept;
      else delete s.dataPoints;
    }
    dropLineColor(s);
    if (s.marker) {
      delete s.marker.fill;
      delete s.marker.line;
    }
  }
  const order = set.order;
  if (order) {
    if (isPieLike(c.kind) && c.varyColors) {
      // A pie shows its first series only: each of its points gets an accent.
      const first = series[0];
      if (first) {
        const points = first.dataPoints ?? [];
        for (let i = 0; i < Math.max(0, Math.floor(pointCount)); i++) {
          const fill = { type: "solid" as const, color: accent(order[i % order.length]) };
          const at = points.find((p) => p.idx === i);
          if (at) at.fill = fill;
          else points.push({ idx: i, fill });
        }
        points.sort((a, b) => a.idx - b.idx);
        if (points.length) first.dataPoints = points;
      }
    } else {
      series.forEach((s, i) => {
        const col = accent(order[i % 6]);
        if (lineLike(c, s)) {
          s.line = { ...(s.line ?? {}), color: col };
          delete s.line.none;
          if (s.marker?.symbol !== "none") {
            const m: Marker = s.marker ?? { symbol: "auto" };
            m.fill = { type: "solid", color: col };
            m.line = { ...(m.line ?? {}), color: copy(col) };
            s.marker = m;
          }
        } else s.fill = { type: "solid", color: col };
      });
    }
  }
  c.style = set.style;
  return c;
}

/** The colour set the chart shows, or null when some series has colours of its own. */
export function currentColorSet(chart: Chart): string | null {
  const own = (chart.series ?? []).some((s) => !!s.fill || !!s.line?.color || (s.dataPoints?.length ?? 0) > 0);
  if (own) return null;
  const style = chart.style ?? 2;
  return colorSets.find((s) => !s.order && s.style === style)?.id ?? null;
}
