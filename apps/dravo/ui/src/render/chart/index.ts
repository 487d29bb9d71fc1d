// The page's chart renderer and chart tools.
export * from "./types";
export { buildChartScene } from "./scene";
export { drawChartScene, ChartImageCache } from "./canvas";
export { chartSceneToSvg, escapeXml } from "./svg";
export { formatChartNumber, estimateTextWidth } from "./format";
export { resolveChartColor, seriesAutoColor, defaultThemeColors } from "./color";
export { chartAxisScale } from "./scale";
export { buildChartRenderData, ChartSceneCache, stageChartOptions, themeColorMap } from "./render_data";
export * from "./presets";
export * from "./tools";
export { parseSvgRoot } from "./svg_dom";
