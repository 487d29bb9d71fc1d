// Edit-points mode on the stage: the shape's one outline in red with a
// square at every vertex, drawn in the shape's own turned and mirrored
// frame. Dragging a vertex, Ctrl+press on the outline (add a point) or on
// a vertex (delete it) each store the new outline in one step.
import type Konva from "konva";
import { Group, Path, Rect } from "react-konva";

import { svgPathData } from "../geometry/drawing";
import { deleteAnchor, editablePath, hitSegment, insertAnchor, moveAnchor, pathAnchors } from "../geometry/point_edit";
import { EMU_PER_PX } from "../geometry/units";
import type { PathCmd, Shape } from "../model/generated";
import type { EditorStore } from "../store/editor_store";
import { applyEditPoints } from "../store/ops/points";

export function EditPoints({ store, shape, scale }: { store: EditorStore; shape: Shape; scale: number }) {
  const cache = store.shapePaths;
  const edit = cache ? editablePath(shape, cache) : null;
  if (!edit) return null;
  const inv = 1 / scale;
  const t = shape.transform;
  const w = t.w / EMU_PER_PX;
  const h = t.h / EMU_PER_PX;
  const apply = (next: PathCmd[] | null) => {
    if (next && JSON.stringify(next) !== JSON.stringify(edit.commands)) void applyEditPoints(store, shape.id, next, edit.fill);
  };
  const mod = (e: Konva.KonvaEventObject<MouseEvent>) => e.evt.ctrlKey || e.evt.metaKey;
  return (
    <Group name="edit-points" x={t.x / EMU_PER_PX + w / 2} y={t.y / EMU_PER_PX + h / 2} offsetX={w / 2} offsetY={h / 2} rotation={t.rotationDeg ?? 0}>
      <Group x={w / 2} y={h / 2} offsetX={w / 2} offsetY={h / 2} scaleX={t.flipH ? -1 : 1} scaleY={t.flipV ? -1 : 1}>
        <Path
          name="edit-points-outline edit-handle"
          data={svgPathData(edit.commands)}
          stroke="#b91c1c" strokeWidth={inv} hitStrokeWidth={16 * inv}
          onMouseDown={(e) => {
            e.cancelBubble = true;
            if (!mod(e)) return;
            const p = e.target.getRelativePointerPosition();
            if (!p) return;
            const hit = hitSegment(edit.commands, { x: p.x * EMU_PER_PX, y: p.y * EMU_PER_PX }, 8 * inv * EMU_PER_PX);
            if (hit) apply(insertAnchor(edit.commands, hit.index, hit.t));
          }}
        />
        {pathAnchors(edit.commands).map((a) => (
          <Rect
            key={`${a.index}-${a.x}-${a.y}`}
            name="edit-point edit-handle"
            x={a.x / EMU_PER_PX} y={a.y / EMU_PER_PX} width={7 * inv} height={7 * inv} offsetX={3.5 * inv} offsetY={3.5 * inv}
            fill="#111827" stroke="#ffffff" strokeWidth={inv} hitStrokeWidth={24 * inv} draggable
            onMouseDown={(e) => {
              e.cancelBubble = true;
              if (mod(e)) {
                e.target.stopDrag();
                apply(deleteAnchor(edit.commands, a.index));
              }
            }}
            onDragEnd={(e) => {
              const dx = e.target.x() * EMU_PER_PX - a.x;
              const dy = e.target.y() * EMU_PER_PX - a.y;
              e.target.position({ x: a.x / EMU_PER_PX, y: a.y / EMU_PER_PX });
              apply(moveAnchor(edit.commands, a.index, dx, dy));
            }}
          />
        ))}
      </Group>
    </Group>
  );
}
