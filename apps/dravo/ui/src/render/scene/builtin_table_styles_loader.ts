// The built-in table styles, loaded when a table is first drawn or once the
// page has painted: the empty editor draws no table, and the styles are a
// large share of what the start would otherwise read before its first paint.

import type { TableStyleDef } from "../../platform/model/generated";
import { holdsShapeKind, OnDemand } from "../../platform/loading/on_demand";

/** The page's one set of built-in table styles. */
export const builtInTableStylesOnDemand = new OnDemand<readonly TableStyleDef[]>(() =>
  import("./builtin_table_styles").then((m) => m.builtInTableStyles),
);

/** Whether a value (shapes, a slide, a deck's layouts and master) holds a table anywhere, groups entered. */
export const holdsTable = (value: unknown): boolean => holdsShapeKind(value, "table");

/** Loads the styles after the next paint; answers the cancel. */
export function loadTableStylesAfterPaint(): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const frame = requestAnimationFrame(() => {
    timer = setTimeout(() => void builtInTableStylesOnDemand.load().catch(() => undefined), 0);
  });
  return () => {
    cancelAnimationFrame(frame);
    if (timer !== undefined) clearTimeout(timer);
  };
}
