// What the slide scene and its callers need of charts before the chart code
// is loaded: the chart texts in the page's language and the theme colours by
// slot name. Nothing here draws.
import type { Theme } from "../../platform/model/generated";
import { defaultChartLabels, type ChartLabels } from "./types";

/** The theme colours by slot name, as the renderer takes them. */
export function themeColorMap(theme: Theme | null | undefined): Record<string, string> {
  const slots = ["dark1", "light1", "dark2", "light2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "hyperlink", "followedHyperlink"];
  const out: Record<string, string> = {};
  const colors = theme?.colors?.colors ?? [];
  slots.forEach((s, i) => {
    if (typeof colors[i] === "string") out[s] = colors[i];
  });
  return out;
}

/**
 * The texts a chart scene writes of its own ("Chart Title", trendline
 * names…) in the page's language: each label's catalogue text, the English
 * default where the catalogue has none.
 */
export function chartLabelsOf(translate: (key: string) => string): ChartLabels {
  const out: ChartLabels = { ...defaultChartLabels };
  for (const name of Object.keys(defaultChartLabels) as (keyof ChartLabels)[]) {
    const key = `dravo.chart.lbl.${name}`;
    const text = translate(key);
    out[name] = text && text !== key ? text : defaultChartLabels[name];
  }
  return out;
}
