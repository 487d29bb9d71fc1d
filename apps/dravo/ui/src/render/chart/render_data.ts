// The renderer's input built from a chart shape (the chart and its data
// grid), and the slide stage's reuse of the last scene of each chart.
import type { ChartShape } from "../../platform/model/generated";
import { applyTint } from "./color";
import { buildChartScene } from "./scene";
import { effectiveKind } from "./scene_base";
import { type ChartLabels, type ChartRenderData, type ChartRenderSeries, type ChartScene, type ChartSceneOptions } from "./types";

export { chartLabelsOf, themeColorMap } from "./labels";

const numericText = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

/** The categories as x values when each is empty or a finite number (and one is a number); else null. */
function numericCategories(categories: string[]): (number | null)[] | null {
  let any = false;
  const out: (number | null)[] = [];
  for (const c of categories) {
    const t = c.trim();
    if (t === "") { out.push(null); continue; }
    if (!numericText.test(t)) return null;
    const v = Number(t);
    if (!Number.isFinite(v)) return null;
    any = true;
    out.push(v);
  }
  return any ? out : null;
}

/** The render data of a chart shape; null for a chart the renderer cannot draw (kind unsupported). */
export function buildChartRenderData(shape: ChartShape): ChartRenderData | null {
  const chart = shape.chart;
  if (chart.kind.type === "unsupported") return null;
  const data = shape.data ?? { categories: [], series: [] };
  const categories = data.categories ?? [];
  const n = categories.length;
  const xs = numericCategories(categories);
  const list = chart.series ?? [];
  const series: ChartRenderSeries[] = list.map((s, i) => {
    const row = data.series?.[i];
    const name = s.name?.type === "literal" ? s.name.text : row?.name ?? `Series ${i + 1}`;
    let values = (row?.values ?? []).slice();
    // A grid without categories keeps its values as they are.
    if (n > 0) {
      if (values.length > n) values = values.slice(0, n);
      while (values.length < n) values.push(null);
    }
    const out: ChartRenderSeries = { name, categories: categories.slice(), values };
    if (xs) out.xValues = xs.slice();
    else if (effectiveKind(chart, s).type === "scatter") out.xValues = values.map((_, k) => k + 1);
    if (row?.formatCode) out.formatCode = row.formatCode;
    return out;
  });
  const rd: ChartRenderData = { series };
  const t = chart.title?.text;
  const title = t?.type === "literal" ? t.text : t?.type === "ref" ? t.cache ?? undefined : undefined;
  if (title !== undefined) rd.title = title;
  else if (series.length === 1) rd.title = series[0].name;
  return rd;
}

/** The options the slide stage draws a chart with. */
export function stageChartOptions(theme: Record<string, string>, labels?: Partial<ChartLabels>): ChartSceneOptions {
  return {
    theme,
    textColor: "#" + applyTint(theme.dark1 ?? "000000", 0.35),
    area: { fill: null, border: null },
    ...(labels ? { labels } : {}),
    spreadsheetAxisScale: true,
    autoRotateLabels: true,
  };
}

/**
 * The last scene of each chart object, reused while the shape's size (to
 * 0.1 px), the theme colours and the data grid are unchanged. `builds`
 * counts the scenes built.
 */
export class ChartSceneCache {
  builds = 0;
  private readonly entries = new WeakMap<object, { key: string; data: unknown; scene: ChartScene }>();

  scene(shape: ChartShape, width: number, height: number, options: ChartSceneOptions): ChartScene {
    const theme = options.theme ?? {};
    const palette = Object.keys(theme).sort().map((k) => `${k}=${theme[k]}`).join(",");
    const key = `${Math.round(width * 10)}x${Math.round(height * 10)}|${palette}|${options.labels ? JSON.stringify(options.labels) : ""}`;
    const last = this.entries.get(shape.chart);
    // The data grid can change under the same chart record (a data edit).
    if (last && last.key === key && last.data === shape.data) return last.scene;
    this.builds++;
    const scene = buildChartScene(shape.chart, buildChartRenderData(shape), width, height, options);
    this.entries.set(shape.chart, { key, data: shape.data, scene });
    return scene;
  }
}
