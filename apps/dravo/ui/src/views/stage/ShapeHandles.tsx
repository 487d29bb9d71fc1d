// The handles of the single selected shape: yellow adjust diamonds that run
// along their tracks, and a connector's two end circles that drop onto the
// connection sites of other shapes. Each drag previews and ends in one
// store call.
import type Konva from "konva";
import { useRef, useState } from "react";
import { Circle, Line, Rect } from "react-konva";

import { connectorEnds, type Point } from "../../render/geometry/frames";
import { adjustFromSlidePoint, elbowConnectorHandle, handleSlidePosition } from "../../render/geometry/handles";
import { hitQueryOf, type ShapePathAnswer } from "../../render/geometry/shape_path";
import { EMU_PER_PX } from "../../render/geometry/units";
import type { Shape } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { moveConnectorEnd, setAdjust } from "../../document/store/ops/drawing";
import { adjustEnvironment, setConnectorAdjust, shapeHandles } from "../../document/store/ops/handles";
import { searchSites, type SiteSearch } from "./sites";

export interface ShapeHandlesProps {
  readonly store: EditorStore;
  readonly shape: Shape;
  readonly shapes: readonly Shape[];
  readonly scale: number;
  readonly focus: number | null;
  /** The shape drawn in place of the model's while a handle is dragged; null clears it. */
  readonly onPreview: (shape: Shape | null) => void;
}

const px = (p: Point) => ({ x: p.x / EMU_PER_PX, y: p.y / EMU_PER_PX });

function withAdjust(shape: Shape, adjust: Record<string, number>): Shape {
  if (shape.kind.kind !== "auto") return shape;
  return { ...shape, kind: { kind: "auto", value: { ...shape.kind.value, adjust } } };
}

export function AdjustHandles({ store, shape, scale, focus, onPreview }: ShapeHandlesProps) {
  const inv = 1 / scale;
  const last = useRef<Record<string, number> | null>(null);
  const env = adjustEnvironment(shape);
  const own = shape.kind.kind === "auto" ? (shape.kind.value.adjust ?? {}) : {};
  return (
    <>
      {shapeHandles(store, shape).map((h, i) => {
        const at = px(handleSlidePosition(h, env, shape.transform, env));
        const focused = focus === i;
        return (
          <Rect
            key={`${shape.id}-${i}-${at.x}-${at.y}`}
            name="adjust-handle edit-handle"
            x={at.x} y={at.y} width={9 * inv} height={9 * inv} offsetX={4.5 * inv} offsetY={4.5 * inv} rotation={45}
            fill="#facc15" stroke={focused ? "#2563eb" : "#854d0e"} strokeWidth={(focused ? 3 : 1) * inv}
            hitStrokeWidth={24 * inv} draggable
            dragBoundFunc={(pos) => {
              const p = { x: (pos.x / scale) * EMU_PER_PX, y: (pos.y / scale) * EMU_PER_PX };
              const next = { ...own, ...adjustFromSlidePoint(h, p, shape.transform, env) };
              last.current = next;
              onPreview(withAdjust(shape, next));
              const q = handleSlidePosition(h, { ...env, ...next }, shape.transform, env);
              return { x: (q.x / EMU_PER_PX) * scale, y: (q.y / EMU_PER_PX) * scale };
            }}
            onDragEnd={() => {
              const next = last.current;
              last.current = null;
              onPreview(null);
              if (next && Object.entries(next).some(([k, v]) => env[k] !== v)) void setAdjust(store, shape.id, next);
            }}
          />
        );
      })}
    </>
  );
}

/** The bend of an elbow or curved connector of two bends: a diamond on its middle segment. */
function ElbowHandle({ store, shape, scale, onPreview }: ShapeHandlesProps) {
  const last = useRef<Record<string, number> | null>(null);
  if (shape.kind.kind !== "connector") return null;
  const c = shape.kind.value;
  const t = shape.transform;
  if ((c.kind ?? "straight") === "straight" || (c.bends ?? 2) !== 2 || !(t.w > 0)) return null;
  const inv = 1 / scale;
  const adjust = c.adjust ?? {};
  const handle = elbowConnectorHandle(t.w, t.h, adjust);
  const at = px(handleSlidePosition(handle, adjust, t));
  const withBend = (next: Record<string, number>) => ({ ...shape, kind: { kind: "connector", value: { ...c, adjust: next } } }) as Shape;
  return (
    <Rect
      key={`elbow-${at.x}-${at.y}`}
      name="elbow-handle edit-handle"
      x={at.x} y={at.y} width={9 * inv} height={9 * inv} offsetX={4.5 * inv} offsetY={4.5 * inv} rotation={45}
      fill="#facc15" stroke="#854d0e" strokeWidth={inv} hitStrokeWidth={24 * inv} draggable
      dragBoundFunc={(pos) => {
        const p = { x: (pos.x / scale) * EMU_PER_PX, y: (pos.y / scale) * EMU_PER_PX };
        const next = { ...adjust, ...adjustFromSlidePoint(handle, p, t) };
        last.current = next;
        onPreview(withBend(next));
        const q = handleSlidePosition(elbowConnectorHandle(t.w, t.h, next), next, t);
        return { x: (q.x / EMU_PER_PX) * scale, y: (q.y / EMU_PER_PX) * scale };
      }}
      onDragEnd={() => {
        const next = last.current;
        last.current = null;
        onPreview(null);
        if (next && next.adj1 !== (adjust.adj1 ?? 50000)) void setConnectorAdjust(store, shape.id, next);
      }}
    />
  );
}

export function ConnectorHandles(props: ShapeHandlesProps) {
  const { store, shape, shapes, scale } = props;
  const inv = 1 / scale;
  const [search, setSearch] = useState<{ which: "start" | "end"; r: SiteSearch } | null>(null);
  const ends = connectorEnds(shape.transform);
  const attached = shape.kind.kind === "connector" ? shape.kind.value : {};
  const sitesOf = (s: Shape) => {
    const q = hitQueryOf(s);
    const a = q ? (store.shapePaths?.get(q) as ShapePathAnswer | null | undefined) : null;
    return Array.isArray(a?.sites) ? a.sites : [];
  };
  const end = (which: "start" | "end") => {
    const at = px(which === "start" ? ends.start : ends.end);
    const on = (attached as { start?: unknown; end?: unknown })[which] != null;
    return (
      <Circle
        key={`${which}-${at.x}-${at.y}`}
        name={`connector-${which} edit-handle`}
        x={at.x} y={at.y} radius={5 * inv} strokeWidth={1.5 * inv} hitStrokeWidth={24 * inv}
        fill={on ? "#22c55e" : "#ffffff"} stroke={on ? "#15803d" : "#2563eb"} draggable
        dragBoundFunc={(pos) => {
          const p = { x: (pos.x / scale) * EMU_PER_PX, y: (pos.y / scale) * EMU_PER_PX };
          const r = searchSites(p, scale, shapes, sitesOf, shape.id);
          setSearch({ which, r });
          return { x: (r.point.x / EMU_PER_PX) * scale, y: (r.point.y / EMU_PER_PX) * scale };
        }}
        onDragEnd={(e: Konva.KonvaEventObject<DragEvent>) => {
          const r = search?.which === which ? search.r : null;
          setSearch(null);
          const p = r?.point ?? { x: e.target.x() * EMU_PER_PX, y: e.target.y() * EMU_PER_PX };
          void moveConnectorEnd(store, shape.id, which, p, r?.site ? { shape: r.site.shape, site: r.site.site } : null);
        }}
      />
    );
  };
  const other = search ? px(search.which === "start" ? ends.end : ends.start) : null;
  return (
    <>
      {search?.r.sites.map((s) => {
        const active = search.r.site?.site === s.site;
        const q = px(s);
        return <Circle key={`site-${s.shape}-${s.site}`} name="site-dot" x={q.x} y={q.y} radius={(active ? 5 : 4) * inv}
          fill={active ? "#dc2626" : "#9ca3af"} stroke="#ffffff" strokeWidth={inv} listening={false} />;
      })}
      {search && other && (
        <Line name="connector-preview" points={[other.x, other.y, px(search.r.point).x, px(search.r.point).y]} stroke="#2563eb"
          strokeWidth={1.5 * inv} dash={[5 * inv, 4 * inv]} listening={false} />
      )}
      <ElbowHandle {...props} />
      {end("start")}
      {end("end")}
    </>
  );
}
