// The gridlines on a layer of their own. Dotted lines over the whole slide
// are slow to draw, and the layer above them is drawn again on every
// selection change, guide and transformer move; apart, they are drawn only
// when the grid, the slide size or the scale changes.
import { memo, useMemo } from "react";
import { Layer, Shape as KShape } from "react-konva";

import { gridlines } from "../../render/geometry/snap";

export interface GridLayerProps {
  /** The slide's size in slide pixels. */
  w: number;
  h: number;
  /** The grid spacing in EMU; null when the grid is hidden. */
  spacing: number | undefined | null;
  scale: number;
}

export const GridLayer = memo(function GridLayer({ w, h, spacing, scale }: GridLayerProps) {
  const lines = useMemo(() => (spacing === null ? null : gridlines({ w, h }, spacing, scale)), [w, h, spacing, scale]);
  const inv = scale > 0 ? 1 / scale : 1;
  return (
    <Layer name="grid" listening={false} visible={lines !== null}>
      {lines && (
        <KShape name="gridlines" listening={false} stroke="rgba(0,0,0,0.28)" strokeWidth={inv} dash={[inv, 3 * inv]}
          sceneFunc={(ctx, shape) => {
            ctx.beginPath();
            for (const x of lines.xs) { ctx.moveTo(x, 0); ctx.lineTo(x, h); }
            for (const y of lines.ys) { ctx.moveTo(0, y); ctx.lineTo(w, y); }
            ctx.strokeShape(shape);
          }} />
      )}
    </Layer>
  );
});
