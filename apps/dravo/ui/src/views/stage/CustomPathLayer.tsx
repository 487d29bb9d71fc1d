// Drawing a custom motion path: a layer over the stage takes one stroke;
// its points, taken relative to the first and as fractions of the slide,
// become the selected shapes' new path animation.
import { useRef, useState } from "react";

import type { Box, Point } from "../../render/geometry/frames";
import { pathFromFreehand } from "../../render/geometry/motion_path";
import type { EditorStore } from "../../document/store/editor_store";
import { armCustomPath, finishCustomPath } from "../../document/store/ops/animations";

export interface CustomPathLayerProps {
  readonly store: EditorStore;
  readonly scale: number;
  readonly width: number;
  readonly height: number;
  /** The first selected shape's box, where the drawn path is shown to start. */
  readonly origin: Box | null;
  /** The slide size in slide pixels. */
  readonly slide: { readonly w: number; readonly h: number };
}

export function CustomPathLayer({ store, scale, width, height, origin, slide }: CustomPathLayerProps) {
  const [points, setPoints] = useState<Point[] | null>(null);
  const ref = useRef<HTMLDivElement>(null);
  const at = (e: React.PointerEvent): Point => {
    const r = ref.current!.getBoundingClientRect();
    return { x: (e.clientX - r.left) / scale, y: (e.clientY - r.top) / scale };
  };
  const finish = (list: Point[]) => {
    setPoints(null);
    const path = pathFromFreehand(list, slide.w, slide.h);
    if (path === null) armCustomPath(store, false);
    else void finishCustomPath(store, path);
  };
  const shift = points && points.length > 0 && origin
    ? { x: origin.x + origin.w / 2 - points[0].x, y: origin.y + origin.h / 2 - points[0].y }
    : { x: 0, y: 0 };
  return (
    <div
      ref={ref}
      data-testid="custom-path-draw"
      style={{ position: "absolute", left: 0, top: 0, width, height, cursor: "crosshair", touchAction: "none" }}
      onPointerDown={(e) => {
        if (e.button !== 0) return;
        try {
          e.currentTarget.setPointerCapture(e.pointerId);
        } catch {
          // A pointer the page no longer tracks cannot be captured; the stroke still counts.
        }
        setPoints([at(e)]);
      }}
      onPointerMove={(e) => {
        if (points) setPoints([...points, at(e)]);
      }}
      onPointerUp={(e) => {
        if (!points) return;
        // The release point counts even when the pointer did not move
        // before it; where the last move already put it, it is that point.
        const p = at(e);
        const last = points[points.length - 1];
        finish(last.x === p.x && last.y === p.y && points.length > 1 ? points : [...points, p]);
      }}
    >
      {points && points.length > 1 && (
        <svg width={width} height={height} style={{ position: "absolute", left: 0, top: 0, pointerEvents: "none" }}>
          <polyline
            points={points.map((p) => `${(p.x + shift.x) * scale},${(p.y + shift.y) * scale}`).join(" ")}
            fill="none" stroke="#c2410c" strokeWidth={1.5} strokeDasharray="4 3"
          />
        </svg>
      )}
    </div>
  );
}
