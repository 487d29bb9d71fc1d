// A shape's geometry as nodes: its outline's paths filled and stroked (a
// plain rectangle or ellipse while the outline is on its way), and a
// connector's path with its arrow heads.
import type { Shape } from "../../platform/model/generated";
import { pathControlPoints, svgPathData } from "../geometry/drawing";
import { darkenedFill, drawingColour } from "./colour";
import { arrowHead, endDirections, outlineOf, shapeShadow } from "./line";
import type { SceneContext } from "./scene_context";
import { NO_FILL, type SceneNode } from "./scene_node";
import { answerOf } from "./shape_answers";
import { EMU_PER_PX } from "../geometry/units";

export function geometryNodes(shape: Shape, geometry: string, w: number, h: number, ctx: SceneContext): SceneNode[] {
  const fill = shape.fill?.kind === "solid" ? drawingColour(shape.fill.value, ctx.palette) : null;
  const outline = outlineOf(shape.line, ctx.palette);
  const shadow = shapeShadow(shape, ctx.deck.theme) ?? {};
  const answer = answerOf(shape, ctx);
  if (!answer || answer.paths.length === 0) {
    const base = { fill: fill ?? NO_FILL, ...outline.attrs, ...shadow };
    if (geometry === "ellipse" || geometry === "flowChartConnector") return [{ type: "Ellipse", attrs: { x: w / 2, y: h / 2, radiusX: w / 2, radiusY: h / 2, ...base } }];
    if (geometry === "line") {
      return [{ type: "Line", attrs: { points: [0, 0, w, h], stroke: outline.color ?? "#000000", strokeWidth: outline.width, hitStrokeWidth: Math.max(10, outline.width), dash: outline.attrs.dash } }];
    }
    if (geometry === "roundRect") return [{ type: "Rect", attrs: { width: w, height: h, cornerRadius: Math.min(w, h) / 6, ...base } }];
    return [{ type: "Rect", attrs: { width: w, height: h, ...base } }];
  }
  const anyFilled = answer.paths.some((p) => p.fill);
  return answer.paths.map((p) => {
    const a: Record<string, unknown> = { name: "geometry", data: svgPathData(p.commands), ...shadow };
    if (p.fill) a.fill = fill ? darkenedFill(fill, p.darken) : NO_FILL;
    if (!anyFilled) Object.assign(a, { stroke: outline.color ?? "#000000", strokeWidth: outline.width, hitStrokeWidth: Math.max(10, outline.width), dash: outline.attrs.dash });
    else if (p.stroke && outline.color) Object.assign(a, outline.attrs);
    return { type: "Path", attrs: a };
  });
}

export function connectorNodes(shape: Shape, w: number, h: number, ctx: SceneContext): SceneNode[] {
  const k = shape.kind;
  if (k.kind !== "connector") return [];
  const outline = outlineOf(shape.line, ctx.palette);
  const colour = outline.color ?? "#000000";
  const path = answerOf(shape, ctx)?.paths[0];
  const data = path ? svgPathData(path.commands) : `M0 0L${w} ${h}`;
  const points = path ? pathControlPoints(path.commands).map((p) => ({ x: p.x / EMU_PER_PX, y: p.y / EMU_PER_PX })) : [{ x: 0, y: 0 }, { x: w, y: h }];
  const out: SceneNode[] = [{ type: "Path", attrs: { name: "geometry", data, stroke: colour, strokeWidth: outline.width, dash: outline.attrs.dash, hitStrokeWidth: Math.max(10, outline.width) } }];
  const dirs = endDirections(points);
  if (dirs) {
    for (const [end, tip, d] of [[k.value.head, points[0], dirs.start], [k.value.tail, points[points.length - 1], dirs.end]] as const) {
      const head = arrowHead(end, tip, d, outline.width);
      if (!head) continue;
      if (head.kind === "ellipse") out.push({ type: "Ellipse", attrs: { x: head.x, y: head.y, radiusX: head.radiusX, radiusY: head.radiusY, fill: colour, listening: false } });
      else if (head.closed) out.push({ type: "Line", attrs: { points: head.points, closed: true, fill: colour, stroke: colour, strokeWidth: outline.width / 2, listening: false } });
      else out.push({ type: "Line", attrs: { points: head.points, stroke: colour, strokeWidth: outline.width, listening: false } });
    }
  }
  return out;
}
