// The slide's motion paths while animations are worked on: each path from
// its shape's centre with a green start and a red end; a click selects the
// animation, whose vertices can then be dragged, each drag one step.
import { useState } from "react";
import { Circle, Group, Line, RegularPolygon } from "react-konva";

import { frameBoundsPx, type Point } from "../../render/geometry/frames";
import type { Animation, Shape } from "../../platform/model/generated";
import { presetPath } from "../../render/effects/catalogue";
import { flattenMotionPath, moveVertex, parseMotionPath, vertices, writeMotionPath, type MotionPath } from "../../render/geometry/motion_path";
import type { EditorStore } from "../../document/store/editor_store";
import { selectAnimation, setAnimationPath } from "../../document/store/ops/animations";
import { topShapeOf } from "../../document/store/ops/arrange";

export interface MotionPathsProps {
  readonly store: EditorStore;
  readonly shapes: readonly Shape[];
  readonly animations: readonly Animation[];
  readonly selected: number | null;
  readonly slide: { readonly w: number; readonly h: number };
  readonly scale: number;
}

interface Drawn {
  readonly anim: Animation;
  readonly path: MotionPath;
  readonly origin: Point;
}

export function MotionPaths({ store, shapes, animations, selected, slide, scale }: MotionPathsProps) {
  const [drag, setDrag] = useState<{ id: number; index: number; dx: number; dy: number } | null>(null);
  const inv = 1 / scale;
  const drawn: Drawn[] = [];
  for (const anim of animations) {
    if (anim.kind !== "path") continue;
    const text = anim.path ?? presetPath(anim.effect, anim.direction);
    const path = text ? parseMotionPath(text) : null;
    const top = topShapeOf(shapes, anim.shape);
    const shape = top === null ? undefined : shapes.find((s) => s.id === top);
    if (!path || !shape) continue;
    const b = frameBoundsPx(shape.transform);
    drawn.push({ anim, path, origin: { x: b.x + b.w / 2, y: b.y + b.h / 2 } });
  }
  if (drawn.length === 0) return null;
  const place = (o: Point, x: number, y: number) => ({ x: o.x + x * slide.w, y: o.y + y * slide.h });
  return (
    <Group name="motion-paths">
      {drawn.map(({ anim, path: model, origin }) => {
        const path = drag?.id === anim.id ? moveVertex(model, drag.index, drag.dx, drag.dy) : model;
        const pts = flattenMotionPath(path).flatMap((p) => { const q = place(origin, p.x, p.y); return [q.x, q.y]; });
        const on = anim.id === selected;
        const last = pts.length >= 2 ? { x: pts[pts.length - 2], y: pts[pts.length - 1] } : origin;
        return (
          <Group key={anim.id} name="motion-path" motionPath={anim.id}>
            <Line name="motion-path-line" points={pts} stroke={on ? "#c2410c" : "#555"} strokeWidth={1.5 * inv} dash={[4 * inv, 3 * inv]}
              hitStrokeWidth={10 * inv}
              onMouseDown={(e) => { e.cancelBubble = true; void selectAnimation(store, anim.id); }} />
            <RegularPolygon sides={3} radius={6 * inv} rotation={90} x={origin.x} y={origin.y} fill="#2f9e44" listening={false} />
            <RegularPolygon sides={3} radius={6 * inv} rotation={90} x={last.x} y={last.y} fill="#e03131" listening={false} />
            {on && vertices(path).filter((v) => v.index > 0).map((v) => {
              const q = place(origin, v.x, v.y);
              const own = vertices(model).find((m) => m.index === v.index)!;
              const offset = (n: { x(): number; y(): number }) => ({
                dx: (n.x() - origin.x) / slide.w - own.x,
                dy: (n.y() - origin.y) / slide.h - own.y,
              });
              return (
                <Circle key={`v${v.index}`} name="path-vertex edit-handle" x={q.x} y={q.y} radius={5 * inv} fill="#fff" stroke="#c2410c"
                  strokeWidth={1.5 * inv} draggable
                  onMouseDown={(e) => { e.cancelBubble = true; }}
                  onDragMove={(e) => setDrag({ id: anim.id, index: v.index, ...offset(e.target) })}
                  onDragEnd={(e) => {
                    const d = offset(e.target);
                    setDrag(null);
                    void setAnimationPath(store, anim.id, writeMotionPath(moveVertex(model, v.index, d.dx, d.dy)));
                  }} />
              );
            })}
          </Group>
        );
      })}
    </Group>
  );
}
