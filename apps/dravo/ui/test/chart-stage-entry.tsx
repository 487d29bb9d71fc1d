// A bare page for the stage test: a Konva stage showing one chart shape.
import { createRoot } from "react-dom/client";
import { flushSync } from "react-dom";
import Konva from "konva";
import { Layer, Stage } from "react-konva";
import type { ChartShape } from "../src/platform/model/generated";
import { ChartShapeNode } from "../src/render/chart/ChartShapeNode";
import { ChartSceneCache, stageChartOptions } from "../src/render/chart/render_data";

const scenes = new ChartSceneCache();
const root = createRoot(document.getElementById("root")!);

function render(shape: ChartShape, x: number, width: number, height: number, theme: Record<string, string>) {
  flushSync(() =>
    root.render(
      <Stage width={800} height={500}>
        <Layer>
          <ChartShapeNode shape={shape} x={x} y={20} width={width} height={height} options={stageChartOptions(theme)} scenes={scenes} />
        </Layer>
      </Stage>,
    ),
  );
}

/** The name of the stage node at a point (the hit graph's answer). */
function hitAt(x: number, y: number): string | null {
  return Konva.stages[0]?.getIntersection({ x, y })?.name() ?? null;
}

/** How many pixels of the stage's layer canvas are painted. */
function painted(): number {
  const canvas = document.querySelector("canvas")!;
  const data = canvas.getContext("2d")!.getImageData(0, 0, canvas.width, canvas.height).data;
  let n = 0;
  for (let i = 3; i < data.length; i += 4) if (data[i] > 0) n++;
  return n;
}

Object.assign(window, { chartStage: { render, builds: () => scenes.builds, hitAt, painted } });
