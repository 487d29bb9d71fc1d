// A chart drawn as inline SVG: the scene's SVG text is parsed as an SVG
// document and its root adopted into the page; text that does not parse
// shows nothing.
import { useLayoutEffect, useMemo, useRef } from "react";
import type { Chart } from "../../platform/model/generated";
import { buildChartScene } from "./scene";
import { chartSceneToSvg } from "./svg";
import { parseSvgRoot } from "./svg_dom";
import type { ChartRenderData, ChartSceneOptions } from "./types";

export interface ChartSvgProps {
  chart: Chart;
  data: ChartRenderData | null;
  width: number;
  height: number;
  options?: ChartSceneOptions;
  className?: string;
}

export function ChartSvg({ chart, data, width, height, options, className }: ChartSvgProps) {
  const host = useRef<HTMLSpanElement>(null);
  const svg = useMemo(() => chartSceneToSvg(buildChartScene(chart, data, width, height, options)), [chart, data, width, height, options]);
  useLayoutEffect(() => {
    const el = host.current;
    if (!el) return;
    const root = parseSvgRoot(svg, el.ownerDocument);
    el.replaceChildren(...(root ? [root] : []));
  }, [svg]);
  return <span ref={host} aria-hidden="true" className={className} style={{ display: "inline-block", width, height, lineHeight: 0 }} />;
}
