// The built-in table styles, loaded when a table is first drawn or once the
// page has painted: the empty editor draws no table, and the styles are a
// large share of what the start would otherwise read before its first paint.

import type { TableStyleDef } from "../../platform/model/generated";
import { afterPaint, holdsShapeKind, OnDemand, shapeKindsIn } from "../../platform/loading/on_demand";
import { chartCode } from "../chart/loader";

/** The page's one set of built-in table styles. */
export const builtInTableStylesOnDemand = new OnDemand<readonly TableStyleDef[]>(() =>
  import("./builtin_table_styles").then((m) => m.builtInTableStyles),
);

/** Whether a value (shapes, a slide, a deck's layouts and master) holds a table anywhere, groups entered. */
export const holdsTable = (value: unknown): boolean => holdsShapeKind(value, "table");

/** What a value's shapes need loaded to be drawn: the chart code, the built-in table styles. */
export const drawnWithLoaded = (value: unknown): { charts: boolean; tables: boolean } => {
  const kinds = shapeKindsIn(value, ["chart", "table"]);
  return { charts: kinds.has("chart"), tables: kinds.has("table") };
};

/**
 * Loads what a value's shapes are drawn with, found in one walk; a part
 * that fails to come is let go, and its shapes are drawn without it.
 */
export async function loadDrawnWith(value: unknown): Promise<void> {
  const { charts, tables } = drawnWithLoaded(value);
  await Promise.all([
    charts ? chartCode.load().catch(() => undefined) : undefined,
    tables ? builtInTableStylesOnDemand.load().catch(() => undefined) : undefined,
  ]);
}

/** Loads the styles after the next paint; answers the cancel. */
export function loadTableStylesAfterPaint(): () => void {
  return afterPaint(() => void builtInTableStylesOnDemand.load().catch(() => undefined));
}
