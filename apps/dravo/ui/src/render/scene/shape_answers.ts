// The outlines the source holds for a shape: its queries, the answers read
// for them, and the one answer its own geometry takes.
import type { PathQuery, Shape } from "../../platform/model/generated";
import { shapeQueries, type ShapePathAnswer } from "../geometry/shape_path";
import { shapeQueryOf } from "../geometry/shape_path_cache";
import type { PathSource, SceneContext } from "./scene_context";

// The outline queries of a shape and of the members of a group, kept per shape object.
const shapeQueryLists = new WeakMap<Shape, PathQuery[]>();

function queriesOf(shape: Shape): PathQuery[] {
  let qs = shapeQueryLists.get(shape);
  if (!qs) {
    qs = shapeQueries([shape]);
    shapeQueryLists.set(shape, qs);
  }
  return qs;
}

// The answers last read for a shape, kept while the source's version stays.
const answersRead = new WeakMap<Shape, { paths: PathSource; version: number; answers: unknown[] }>();

/** What the outline source holds for each of a shape's queries now (undefined for one still on its way). */
export function answersOf(shape: Shape, ctx: SceneContext): unknown[] {
  const paths = ctx.paths;
  if (!paths) return [];
  const version = paths.version;
  const last = answersRead.get(shape);
  if (last && version !== undefined && last.paths === paths && last.version === version) return last.answers;
  const answers = queriesOf(shape).map((q) => paths.get(q));
  if (version !== undefined) answersRead.set(shape, { paths, version, answers });
  return answers;
}

export function answerOf(shape: Shape, ctx: SceneContext): ShapePathAnswer | null {
  const q = shapeQueryOf(shape);
  if (!q || !ctx.paths) return null;
  const a = ctx.paths.get(q) as ShapePathAnswer | null | undefined;
  return a && Array.isArray(a.paths) ? a : null;
}
