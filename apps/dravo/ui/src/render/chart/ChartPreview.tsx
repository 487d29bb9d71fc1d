// Small chart previews: a chart drawn at a multiple of its size and shrunk
// by the same factor, and the chart-type thumbnail of a gallery preset.
import { useMemo } from "react";
import type { Chart } from "../../platform/model/generated";
import { ChartSvg } from "./ChartSvg";
import type { ChartPreset } from "./presets";
import { presetSample } from "./tools";
import type { ChartRenderData, ChartSceneOptions } from "./types";

export interface ChartPreviewProps {
  chart: Chart;
  data: ChartRenderData | null;
  width: number;
  height: number;
  scale?: number;
  options?: ChartSceneOptions;
}

export function ChartPreview({ chart, data, width, height, scale = 2, options }: ChartPreviewProps) {
  const s = scale > 0 && Number.isFinite(scale) ? scale : 1;
  return (
    <span aria-hidden="true" style={{ display: "inline-block", width, height, overflow: "hidden", lineHeight: 0 }}>
      <span style={{ display: "inline-block", transform: `scale(${1 / s})`, transformOrigin: "0 0" }}>
        <ChartSvg chart={chart} data={data} width={width * s} height={height * s} options={options} />
      </span>
    </span>
  );
}

const thumbnailOptions: ChartSceneOptions = Object.freeze({ thumbnail: true });

export function ChartTypeThumbnail({ preset, width = 56, height = 42 }: { preset: ChartPreset; width?: number; height?: number }) {
  const sample = useMemo(() => presetSample(preset), [preset]);
  return <ChartSvg chart={sample.chart} data={sample.data} width={width} height={height} options={thumbnailOptions} />;
}
