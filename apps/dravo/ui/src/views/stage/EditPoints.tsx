// Edit-points mode on the stage: the shape's one outline in red with a
// square at every vertex, drawn in the shape's own turned and mirrored
// frame. Dragging a vertex, Ctrl+press on the outline (add a point) or on
// a vertex (delete it) each store the new outline in one step.
import type Konva from "konva";
import { Group, Path, Rect } from "react-konva";

import { svgPathData } from "../../render/geometry/drawing";
import { deleteAnchor, editablePath, hitSegment, insertAnchor, moveAnchor, pathAnchors, setSegmentKind, smoothAnchor, toggleClosed } from "../../render/geometry/point_edit";
import type { Translate } from "../../platform/i18n/translator";
import type { ContextEntry } from "../controls/Menu";
import { EMU_PER_PX } from "../../render/geometry/units";
import type { PathCmd, Shape } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { applyEditPoints, setEditPoints } from "../../document/store/ops/points";

export interface EditPointsProps {
  readonly store: EditorStore;
  readonly shape: Shape;
  readonly scale: number;
  readonly t: Translate;
  /** Opens the stage's context menu at a client point. */
  readonly onMenu: (at: { x: number; y: number }, entries: ContextEntry[]) => void;
}

export function EditPoints({ store, shape, scale, t: tr, onMenu }: EditPointsProps) {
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
  const closed = edit.commands[edit.commands.length - 1]?.kind === "close";
  const common = (): ContextEntry[] => [
    { id: "ep-close", label: tr(closed ? "dravo.editPoints.open" : "dravo.editPoints.close"), onSelect: () => apply(toggleClosed(edit.commands)) },
    { id: "ep-exit", label: tr("dravo.editPoints.exit"), onSelect: () => void setEditPoints(store, false) },
  ];
  const menu = (e: Konva.KonvaEventObject<PointerEvent>, entries: ContextEntry[]) => {
    e.evt.preventDefault();
    e.cancelBubble = true;
    onMenu({ x: e.evt.clientX, y: e.evt.clientY }, [...entries, ...common()]);
  };
  /** The segment that starts at the vertex of command i: the next command unless it is the close. */
  const segmentAt = (i: number) => (edit.commands[i + 1] && edit.commands[i + 1].kind !== "close" ? i + 1 : i);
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
          onContextMenu={(e) => {
            const p = e.target.getRelativePointerPosition();
            const hit = p ? hitSegment(edit.commands, { x: p.x * EMU_PER_PX, y: p.y * EMU_PER_PX }, 8 * inv * EMU_PER_PX) : null;
            menu(e, hit ? [{ id: "ep-add", label: tr("dravo.editPoints.add"), onSelect: () => apply(insertAnchor(edit.commands, hit.index, hit.t)) }] : []);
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
            onContextMenu={(e) => {
              const seg = segmentAt(a.index);
              const curved = edit.commands[seg]?.kind === "cubicTo";
              menu(e, [
                { id: "ep-delete", label: tr("dravo.editPoints.delete"), onSelect: () => apply(deleteAnchor(edit.commands, a.index)) },
                { id: "ep-smooth", label: tr("dravo.editPoints.smooth"), onSelect: () => apply(smoothAnchor(edit.commands, a.index)) },
                { id: "ep-segment", label: tr(curved ? "dravo.editPoints.straight" : "dravo.editPoints.curved"),
                  onSelect: () => apply(setSegmentKind(edit.commands, seg, curved ? "straight" : "curved")) },
              ]);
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
