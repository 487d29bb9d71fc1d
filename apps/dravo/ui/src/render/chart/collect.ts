// The chart shapes of a presentation, with their size in px and the theme
// colours of the slide they sit on (for tools, previews and tests).
import type { ChartShape, PresentationData, Shape, Theme } from "../../platform/model/generated";
import { themeColorMap } from "./render_data";
import { EMU_PER_PX } from "../geometry/units";

export interface PlacedChart {
  slide: number;
  shapeId: number;
  name: string;
  chartShape: ChartShape;
  width: number;
  height: number;
  /** The slide's theme colours by slot name. */
  theme: Record<string, string>;
}

const MAX_DEPTH = 64;

export function collectChartShapes(p: PresentationData): PlacedChart[] {
  const out: PlacedChart[] = [];
  (p.slides ?? []).forEach((slide, i) => {
    const design = slide.design != null ? p.designs?.find((d) => d.id === slide.design) : undefined;
    const theme: Theme | undefined = design?.theme ?? p.theme;
    const colors = themeColorMap(theme);
    const walk = (shapes: Shape[] | undefined, depth: number) => {
      if (depth > MAX_DEPTH) return;
      for (const s of shapes ?? []) {
        if (s.kind.kind === "chart") {
          out.push({
            slide: i, shapeId: s.id, name: s.name ?? "", chartShape: s.kind.value,
            width: Math.max(1, s.transform.w / EMU_PER_PX), height: Math.max(1, s.transform.h / EMU_PER_PX), theme: colors,
          });
        } else if (s.kind.kind === "group") walk(s.kind.value.children, depth + 1);
      }
    };
    walk(slide.shapes, 0);
  });
  return out;
}
