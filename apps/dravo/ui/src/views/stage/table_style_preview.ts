// A table style under preview: while the pointer rests on a style, the one
// selected table is drawn in it; nothing is sent to the document.
import type { Shape } from "../../platform/model/generated";

/** The selected shape as the stage draws it under a previewed style, or null when no preview applies. */
export function tablePreviewShape(single: Shape | null, styleId: string | null, busy: boolean): Shape | null {
  if (!styleId || busy || !single || single.kind.kind !== "table") return null;
  return { ...single, kind: { kind: "table", value: { ...single.kind.value, styleId } } };
}
