// Drawing with an armed shape choice: a click places the default box, a
// drag draws the box (square with Shift), connectors run between the sites
// under their ends, freeforms and scribbles are drawn point by point. One
// shape per arming; the insertion disarms the mode.
import { useEffect, useRef, useState } from "react";
import { Circle, Line, Rect } from "react-konva";

import { dragBox, frameFromEnds, snapToAngle, type Point } from "../../render/geometry/frames";
import {
  freehandDistances, freehandFinish, freehandPointerDown, freehandPointerMove, freehandPointerUp, freehandPreviewPoints,
  freehandResult, isFinishingClick, newFreehand, type FreehandClick, type FreehandDraw,
} from "../../render/geometry/freehand";
import { defaultToolFrame, freeformShapeRecord, newShapeRecord, toolInsertKind } from "../../render/geometry/insertion";
import { hitQueryOf, type ShapePathAnswer } from "../../render/geometry/shape_path";
import { EMU_PER_INCH, EMU_PER_PX } from "../../render/geometry/units";
import type { Shape } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { insertChoice, insertConnector, insertFreeform, setDrawMode } from "../../document/store/ops/drawing";
import { searchSites, type SiteSearch } from "./sites";

interface BoxDraw {
  readonly start: SiteSearch;
  readonly end: SiteSearch;
  readonly shift: boolean;
}

export interface DrawTool {
  down(p: Point, shift: boolean): void;
  move(p: Point, shift: boolean, buttons: number): void;
  up(p: Point, shift: boolean): void;
  readonly nodes: React.ReactNode;
}

const attachOf = (r: SiteSearch) => (r.site ? { shape: r.site.shape, site: r.site.site } : null);

/** The draw tool for the armed choice; pointer positions are slide EMU. */
export function useDrawTool(store: EditorStore, choice: string | null, shapes: readonly Shape[], scale: number): DrawTool {
  const kind = choice ? toolInsertKind(choice) : null;
  const [box, setBox] = useState<BoxDraw | null>(null);
  const [hover, setHover] = useState<SiteSearch | null>(null);
  const [free, setFree] = useState<FreehandDraw | null>(null);
  const freeRef = useRef<FreehandDraw | null>(null);
  const lastClick = useRef<FreehandClick | null>(null);
  const inv = scale > 0 ? 1 / scale : 1;
  const d = freehandDistances(scale > 0 ? scale : 1);

  const sitesOf = (s: Shape) => {
    const q = hitQueryOf(s);
    const a = q ? (store.shapePaths?.get(q) as ShapePathAnswer | null | undefined) : null;
    return Array.isArray(a?.sites) ? a.sites : [];
  };
  const search = (p: Point) => searchSites(p, scale, shapes, sitesOf);

  const setFreehand = (s: FreehandDraw | null) => {
    freeRef.current = s;
    setFree(s);
  };

  // A new choice discards a drawing in progress.
  useEffect(() => {
    setBox(null);
    setHover(null);
    lastClick.current = null;
    setFreehand(kind?.kind === "freehand" ? newFreehand(kind.mode) : null);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the kind follows from the choice
  }, [choice]);

  const finishFreehand = (s: FreehandDraw) => {
    const done = s.done ? s : freehandFinish(s, d);
    if (!done.done) {
      setFreehand(kind?.kind === "freehand" ? newFreehand(kind.mode) : null);
      void setDrawMode(store, null);
      return;
    }
    const result = freehandResult(done, d.step / 2);
    setFreehand(kind?.kind === "freehand" ? newFreehand(kind.mode) : null);
    if (!result || !choice) { void setDrawMode(store, null); return; }
    void insertFreeform(store, choice, freeformShapeRecord(result.frame, result.path, store.nextTempId()));
  };

  // Enter or Escape ends a freehand drawing once begun, before anyone else sees the key.
  useEffect(() => {
    if (kind?.kind !== "freehand") return;
    const key = (e: KeyboardEvent) => {
      const s = freeRef.current;
      if (!s || s.points.length === 0 || (e.key !== "Enter" && e.key !== "Escape")) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      finishFreehand(s);
    };
    window.addEventListener("keydown", key, true);
    return () => window.removeEventListener("keydown", key, true);
  });

  const clickDistance = (3 / (scale > 0 ? scale : 1)) * EMU_PER_PX;

  const tool: DrawTool = {
    down(p, shift) {
      if (!kind || !choice) return;
      if (kind.kind === "freehand") {
        const s = freeRef.current ?? newFreehand(kind.mode);
        setFreehand(freehandPointerDown(s, p));
        return;
      }
      const start = kind.kind === "connector" ? search(p) : { point: p, site: null, hovered: null, sites: [] };
      setBox({ start, end: start, shift });
    },
    move(p, shift, buttons) {
      if (!kind) return;
      if (kind.kind === "freehand") {
        const s = freeRef.current;
        if (s) setFreehand(freehandPointerMove(s, p, d));
        return;
      }
      const r = kind.kind === "connector" ? search(p) : { point: p, site: null, hovered: null, sites: [] };
      if (kind.kind === "connector") setHover(r.hovered === null ? null : r);
      if (box && buttons & 1) setBox({ ...box, end: r, shift });
    },
    up(p, shift) {
      if (!kind || !choice) return;
      if (kind.kind === "freehand") {
        const s = freeRef.current;
        if (!s || !s.down) return;
        const now = performance.now();
        const wasDrag = s.dragged;
        if (kind.mode === "freeform" && !wasDrag && isFinishingClick(lastClick.current, p, now, d)) {
          lastClick.current = null;
          finishFreehand({ ...s, down: false });
          return;
        }
        lastClick.current = { at: p, time: now, afterDrag: wasDrag };
        const next = freehandPointerUp(s, p, d);
        if (next.done) finishFreehand(next);
        else setFreehand(next);
        return;
      }
      const b = box;
      setBox(null);
      setHover(null);
      if (!b) return;
      const end = kind.kind === "connector" ? search(p) : { point: p, site: null, hovered: null, sites: [] };
      const start = b.start.point;
      const click = Math.hypot(end.point.x - start.x, end.point.y - start.y) < clickDistance;
      if (kind.kind === "connector") {
        let to: Point = end.point;
        let endAttach = attachOf(end);
        if (click) { to = { x: start.x + EMU_PER_INCH, y: start.y }; endAttach = null; }
        else if (shift && !end.site) to = snapToAngle(start, end.point);
        const shape = newShapeRecord(kind, frameFromEnds(start, to), 0);
        const value = { ...(shape.kind as { value: Record<string, unknown> }).value };
        const sa = attachOf(b.start);
        if (sa) value.start = sa;
        if (endAttach) value.end = endAttach;
        void insertConnector(store, choice, { ...shape, kind: { kind: "connector", value } });
        return;
      }
      const frame = click
        ? defaultToolFrame(kind, start.x, start.y)
        : { ...dragBox(start, end.point, shift), rotationDeg: 0 };
      void insertChoice(store, choice, frame, !click);
    },
    nodes: null,
  };

  const px = (p: Point) => ({ x: p.x / EMU_PER_PX, y: p.y / EMU_PER_PX });
  const nodes: React.ReactNode[] = [];
  const dots = box ? (box.end.hovered !== null ? box.end : null) : hover;
  if (dots) {
    for (const s of dots.sites) {
      const active = dots.site?.site === s.site;
      const q = px(s);
      nodes.push(<Circle key={`site-${s.shape}-${s.site}`} name="site-dot" x={q.x} y={q.y} radius={(active ? 5 : 4) * inv}
        fill={active ? "#dc2626" : "#9ca3af"} stroke="#ffffff" strokeWidth={inv} listening={false} />);
    }
  }
  if (box && kind?.kind === "connector") {
    const a = px(box.start.point);
    const to = box.shift && !box.end.site ? snapToAngle(box.start.point, box.end.point) : box.end.point;
    const b = px(to);
    nodes.push(<Line key="connector-preview" name="connector-preview" points={[a.x, a.y, b.x, b.y]} stroke="#2563eb" strokeWidth={1.5 * inv}
      dash={[5 * inv, 4 * inv]} listening={false} />);
  } else if (box) {
    const r = dragBox(box.start.point, box.end.point, box.shift);
    nodes.push(<Rect key="draw-preview" name="draw-preview" x={r.x / EMU_PER_PX} y={r.y / EMU_PER_PX} width={r.w / EMU_PER_PX} height={r.h / EMU_PER_PX}
      stroke="#2563eb" strokeWidth={inv} dash={[4 * inv, 3 * inv]} listening={false} />);
  }
  if (free && free.points.length > 0) {
    const pts = freehandPreviewPoints(free).flatMap((p) => [p.x / EMU_PER_PX, p.y / EMU_PER_PX]);
    nodes.push(<Line key="freeform-preview" name="freeform-preview" points={pts} stroke="#2563eb" strokeWidth={1.5 * inv}
      lineJoin="round" lineCap="round" listening={false} />);
  }
  return { ...tool, nodes };
}
