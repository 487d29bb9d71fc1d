// The built-in table styles, loaded when a table is first drawn or once the
// page has painted and is idle: the empty editor draws no table, and the styles are a
// large share of what the start would otherwise read before its first paint.

import type { TableStyleDef } from "../../platform/model/generated";
import { afterPaint, holdsShapeKind, OnDemand, shapeKindsIn, whenIdle } from "../../platform/loading/on_demand";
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

// How long the styles wait for an idle moment at the most, in ms.
const IDLE_TIMEOUT_MS = 2000;

/** Loads the styles once the page has painted and is idle; answers the cancel. */
export function loadTableStylesWhenIdle(): () => void {
  const load = () => void builtInTableStylesOnDemand.load().catch(() => undefined);
  let stopIdle = () => {};
  const stop = afterPaint(() => {
    stopIdle = whenIdle(load, IDLE_TIMEOUT_MS);
  });
  return () => {
    stop();
    stopIdle();
  };
}
