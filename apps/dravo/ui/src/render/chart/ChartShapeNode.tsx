// A chart shape on the slide stage: its scene painted on the stage's canvas
// (the last scene reused while the size, the theme colours and the data are
// unchanged, so panning and selection build nothing) and one transparent hit
// rectangle over the shape.
import { Group, Rect, Shape } from "react-konva";
import type { ChartShape } from "../../platform/model/generated";
import { type ChartImageCache, drawChartScene } from "./canvas";
import type { ChartSceneCache } from "./render_data";
import type { ChartSceneOptions } from "./types";

export interface ChartShapeNodeProps {
  shape: ChartShape;
  x: number;
  y: number;
  width: number;
  height: number;
  /** The stage's options: theme colours, text colour, labels (see stageChartOptions). */
  options: ChartSceneOptions;
  /** The view's scene cache (one per document view). */
  scenes: ChartSceneCache;
  /** The view's image cache (one per document). */
  images?: ChartImageCache;
  name?: string;
}

export function ChartShapeNode({ shape, x, y, width, height, options, scenes, images, name }: ChartShapeNodeProps) {
  return (
    <Group x={x} y={y} name={name}>
      <Shape
        width={width}
        height={height}
        listening={false}
        sceneFunc={(context) => {
          const scene = scenes.scene(shape, width, height, options);
          drawChartScene(context._context, scene, images);
        }}
      />
      <Rect width={width} height={height} fill="rgba(0,0,0,0)" name="chart-hit" />
    </Group>
  );
}
