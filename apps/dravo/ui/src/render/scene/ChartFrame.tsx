// A chart shape's frame in a scene, drawn by the chart code once it has loaded.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { Shape as KShape } from "react-konva";

import { chartCode } from "../chart/loader";
import type { ChartShape } from "../../platform/model/generated";
import type { ChartLabels } from "../chart/types";
import { pageImages } from "./picture";

export function ChartFrame({ a, palette }: { a: Record<string, unknown>; palette: Record<string, string> }) {
  // The chart code loads on the first chart drawn; the frame is empty until
  // then and draws the chart when it arrives.
  const code = useSyncExternalStore(chartCode.subscribe, chartCode.current);
  useEffect(() => {
    if (!code) void chartCode.load().catch(() => undefined);
  }, [code]);
  const scenes = useMemo(() => (code ? new code.ChartSceneCache() : null), [code]);
  // The pictures of picture fills are the page's images; one that is still
  // decoding draws the chart again once it has.
  const [, setDecoded] = useState(0);
  const waiting = useRef(new Set<string>());
  const images = useMemo(() => ({
    get(url: string): HTMLImageElement | null {
      const img = pageImages.image(url);
      if (img.complete) return img.naturalWidth > 0 ? img : null;
      if (!waiting.current.has(url)) {
        waiting.current.add(url);
        img.addEventListener("load", () => { waiting.current.delete(url); setDecoded((n) => n + 1); }, { once: true });
      }
      return null;
    },
  }), []);
  const labels = a.labels as ChartLabels | undefined;
  const options = useMemo(() => code?.stageChartOptions(palette, labels), [code, palette, labels]);
  const w = a.width as number, h = a.height as number;
  if (!code || !scenes || !options) return null;
  // The scene function draws from the values it closes over and is made
  // anew when they change.
  return <KShape name="chart" width={w} height={h} listening={false} pureDrawing sceneFunc={(context) => {
    const scene = scenes.scene(a.chart as ChartShape, w, h, options);
    code.drawChartScene(context._context, scene, images);
  }} />;
}
