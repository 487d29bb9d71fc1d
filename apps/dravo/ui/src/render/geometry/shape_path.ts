// The document core's evaluated geometry of one shape as the page receives
// it (the answer to one shape-path query), and the queries of whole slides.
import type { PathCmd, Shape, Slide } from "../../platform/model/generated";
import { shapeQueryOf } from "./shape_path_cache";
import type { PathQuery } from "../../platform/model/generated";

export type HandleAxis = {
  adj: string;
  /** Near the current value: coordinate ≈ base + k × value. */
  base: number;
  k: number;
  min: number;
  max: number;
  /** (adjust value, coordinate) pairs, ascending by value. */
  samples?: [number, number][];
};

export type AdjustHandle = { x: number; y: number; polar?: boolean; xAxis?: HandleAxis; yAxis?: HandleAxis };

export type EvaluatedPath = { w: number; h: number; fill: boolean; stroke: boolean; commands: PathCmd[]; darken?: number };
export type ConnectionSite = { x: number; y: number; angleDeg: number };
export type TextRect = { l: number; t: number; r: number; b: number };

export type ShapePathAnswer = {
  paths: EvaluatedPath[];
  sites: ConnectionSite[];
  textRect: TextRect;
  handles: AdjustHandle[];
};

/** The outline queries of `shapes` and of their groups' members. */
export function shapeQueries(shapes: readonly Shape[]): PathQuery[] {
  const out: PathQuery[] = [];
  const visit = (list: readonly Shape[]) => {
    for (const s of list) {
      if (s.kind.kind === "group") visit(s.kind.value.children);
      else {
        const q = shapeQueryOf(s);
        if (q) out.push(q);
      }
    }
  };
  visit(shapes);
  return out;
}

/** The queries of every shape of the slides, groups entered. */
export function slideShapeQueries(slides: readonly Slide[]): PathQuery[] {
  return slides.flatMap((slide) => shapeQueries(slide.shapes ?? []));
}

/** The query hit testing uses: pictures and tables count as rectangles. */
export function hitQueryOf(shape: Shape): PathQuery | null {
  const k = shape.kind.kind;
  if (k === "picture" || k === "table")
    return { kind: { kind: "preset", value: "rect" }, w: shape.transform.w, h: shape.transform.h };
  return shapeQueryOf(shape);
}
