// What the command-line tools and benchmarks use of the renderer.
import { type PlacedChart, collectChartShapes } from "./collect";
import { buildChartRenderData, stageChartOptions } from "./render_data";
import { buildChartScene } from "./scene";
import { chartSceneToSvg } from "./svg";
import type { ChartScene } from "./types";

export { collectChartShapes };
export * from "./index";

/** The scene of a placed chart as the slide stage draws it. */
export function sceneOfPlaced(c: PlacedChart): ChartScene {
  return buildChartScene(c.chartShape.chart, buildChartRenderData(c.chartShape), c.width, c.height, stageChartOptions(c.theme));
}

export function chartSvgOfPlaced(c: PlacedChart): string {
  return chartSceneToSvg(sceneOfPlaced(c), `s${c.slide + 1}-${c.shapeId}-`);
}
