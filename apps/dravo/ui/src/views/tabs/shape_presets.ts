// The Shape Format tab's presets: the 18 shape styles with their preview
// colours, and the arrowhead presets with the rule that checks one.

import type { Translate } from "../../platform/i18n/translator";
import type { ArrowKind, Connector, Theme } from "../../platform/model/generated";
import { drawingColour, paletteOf } from "../../render/scene/colour";

export type ShapeStyleKind = "fill" | "light" | "outline";

export interface ShapeStylePreset {
  readonly id: string;
  readonly kind: ShapeStyleKind;
  readonly accent: string;
  readonly n: number;
}

export const SHAPE_STYLES: readonly ShapeStylePreset[] = (["fill", "light", "outline"] as const).flatMap((kind) =>
  [1, 2, 3, 4, 5, 6].map((n) => ({ id: `${kind}-${n}`, kind, accent: `accent${n}`, n })));

export const shapeStyleLabel = (t: Translate, s: ShapeStylePreset): string => t(`dravo.shapeStyle.${s.kind}`, { n: s.n });

export interface ShapeStyleColours {
  /** "#RRGGBB", or "none". */
  readonly fill: string;
  readonly stroke: string;
  readonly strokeWidth: number;
  readonly text: string;
}

/** How a style's preview is drawn against the theme: the style's fill and line tints, white text on the fill style. */
export function shapeStyleColours(s: ShapeStylePreset, theme: Theme | null | undefined): ShapeStyleColours {
  const palette = paletteOf(theme);
  const accent = (tint: number) => drawingColour({ kind: "theme", value: { slot: s.accent as "accent1", tint } }, palette) ?? "#000000";
  if (s.kind === "fill") return { fill: accent(0), stroke: accent(-0.25), strokeWidth: 1, text: "#FFFFFF" };
  if (s.kind === "light") return { fill: accent(0.8), stroke: accent(0), strokeWidth: 1, text: "#333" };
  return { fill: "none", stroke: accent(0), strokeWidth: 2, text: "#333" };
}

export interface ArrowPreset {
  readonly id: string;
  readonly head: ArrowKind;
  readonly tail: ArrowKind;
}

export const ARROW_PRESETS: readonly ArrowPreset[] = [
  { id: "none", head: "none", tail: "none" },
  { id: "end", head: "none", tail: "triangle" },
  { id: "start", head: "triangle", tail: "none" },
  { id: "both", head: "triangle", tail: "triangle" },
  { id: "stealthEnd", head: "none", tail: "stealth" },
  { id: "openEnd", head: "none", tail: "arrow" },
  { id: "diamondEnd", head: "none", tail: "diamond" },
  { id: "ovalEnd", head: "none", tail: "oval" },
  { id: "ovalBoth", head: "oval", tail: "oval" },
];

/** Whether a preset is the connector's ends (a missing end counts as none). */
export const arrowPresetChecked = (p: ArrowPreset, c: Connector | undefined): boolean =>
  (c?.head?.kind ?? "none") === p.head && (c?.tail?.kind ?? "none") === p.tail;
