// The chart code the page loads on first use: drawing a chart on a canvas,
// its scene and render data, and what the editing operations make charts
// with. It comes in a chunk of its own through `chartCode` (loader.ts).
export { drawChartScene } from "./canvas";
export { buildChartScene } from "./scene";
export { buildChartRenderData, ChartSceneCache, stageChartOptions } from "./render_data";
export { chartPresets } from "./presets";
export { applyChartPreset } from "./tools";
export { transposed } from "./data_grid";
