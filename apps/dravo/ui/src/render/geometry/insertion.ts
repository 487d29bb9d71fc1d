// What inserting from the shape gallery makes: the tools, the kind of shape
// each inserts, the frame of a plain click and the record of the new shape
// with its default text body, fill and line.
import type {
  ArrowEnd,
  Color,
  ConnectorKind,
  GeomPath,
  Line,
  PresetName,
  Shape,
  SlideRef,
  TextBody,
  Transform,
} from "../../platform/model/generated";
import { extraPresets, presetCatalogue, shapeGalleryGroups } from "./preset_catalogue";
import { EMU_PER_INCH, EMU_PER_PT } from "./units";

export { extraPresets, presetCatalogue, shapeGalleryGroups };

export type FreehandMode = "freeform" | "scribble";

export type InsertKind =
  | { kind: "connector"; connector: ConnectorKind; head: boolean; tail: boolean }
  | { kind: "textBox" }
  | { kind: "freehand"; mode: FreehandMode }
  | { kind: "preset"; token: PresetName };

export const connectorTools: { readonly [tool: string]: { connector: ConnectorKind; head: boolean; tail: boolean } } = {
  line: { connector: "straight", head: false, tail: false },
  lineArrow: { connector: "straight", head: false, tail: true },
  lineDoubleArrow: { connector: "straight", head: true, tail: true },
  elbow: { connector: "elbow", head: false, tail: false },
  elbowArrow: { connector: "elbow", head: false, tail: true },
  curved: { connector: "curved", head: false, tail: false },
  curvedArrow: { connector: "curved", head: false, tail: true },
};

const NOT_PRESETS = new Set([...Object.keys(connectorTools), "textBox", "freeform", "scribble"]);

/** The gallery's preset tools, then "line", then the presets no group shows. */
export const insertablePresets: readonly PresetName[] = [
  ...shapeGalleryGroups.flatMap((g) => g.tools.filter((t) => !NOT_PRESETS.has(t))),
  "line",
  ...extraPresets,
] as PresetName[];

const insertable = new Set<string>(insertablePresets);

/** The catalogue key of a tool's label. */
export function toolLabelKey(tool: string): string {
  return `dravo.shape.${tool}`;
}

export function toolInsertKind(tool: string): InsertKind | null {
  const c = Object.hasOwn(connectorTools, tool) ? connectorTools[tool] : undefined;
  if (c) return { kind: "connector", ...c };
  if (tool === "textBox") return { kind: "textBox" };
  if (tool === "freeform" || tool === "scribble") return { kind: "freehand", mode: tool };
  if (insertable.has(tool)) return { kind: "preset", token: tool as PresetName };
  return null;
}

export const TEXT_BOX_WIDTH = 900000;
export const TEXT_BOX_HEIGHT = 369332;
const DEFAULT_SIDE = EMU_PER_INCH;

/** The frame a click without dragging inserts at (x, y). */
export function defaultToolFrame(kind: InsertKind, x: number, y: number): Transform {
  const at = { x: Math.round(x), y: Math.round(y), rotationDeg: 0 };
  switch (kind.kind) {
    case "connector":
    case "freehand":
      return { ...at, w: DEFAULT_SIDE, h: 0 };
    case "textBox":
      return { ...at, w: TEXT_BOX_WIDTH, h: TEXT_BOX_HEIGHT };
    case "preset":
      return { ...at, w: DEFAULT_SIDE, h: DEFAULT_SIDE };
  }
}

const theme = (slot: "accent1" | "light1", tint = 0): Color => ({ kind: "theme", value: { slot, tint } });
const INSETS = { left: 91440, top: 45720, right: 91440, bottom: 45720 };
const solidLine = (color: Color): Line => ({ fill: { kind: "solid", value: color }, width: EMU_PER_PT, dash: "solid" });
const arrowEnd = (): ArrowEnd => ({ kind: "triangle", width: "medium", length: "medium" });

const ACTION_TARGETS: { readonly [token: string]: SlideRef } = {
  actionButtonHome: { kind: "first" },
  actionButtonBeginning: { kind: "first" },
  actionButtonEnd: { kind: "last" },
  actionButtonBackPrevious: { kind: "previous" },
  actionButtonForwardNext: { kind: "next" },
  actionButtonReturn: { kind: "lastViewed" },
};

/** The shape to add for an insertion (its name left empty for the core to give). */
export function newShapeRecord(kind: InsertKind, frame: Transform, id: number, growsInWidth = false): Shape {
  switch (kind.kind) {
    case "textBox": {
      const text: TextBody = {
        props: { anchor: "top", wrap: !growsInWidth, insets: { ...INSETS }, autofit: "resize" },
        paragraphs: [{}],
      };
      return {
        id,
        name: "",
        transform: frame,
        kind: { kind: "auto", value: { geometry: "rect", text } },
        fill: { kind: "none" },
        line: { fill: { kind: "none" }, width: EMU_PER_PT, dash: "solid" },
      };
    }
    case "connector": {
      const value: Extract<Shape["kind"], { kind: "connector" }>["value"] = { kind: kind.connector };
      if (kind.connector !== "straight") value.bends = 2;
      if (kind.head) value.head = arrowEnd();
      if (kind.tail) value.tail = arrowEnd();
      return { id, name: "", transform: frame, kind: { kind: "connector", value }, fill: { kind: "none" }, line: solidLine(theme("accent1")) };
    }
    case "freehand":
      return freeformShapeRecord(frame, { w: frame.w, h: frame.h, fill: false, stroke: true, commands: [] }, id);
    case "preset": {
      const text: TextBody = {
        props: { anchor: "middle", wrap: true, insets: { ...INSETS }, autofit: "none" },
        paragraphs: [{ props: { alignment: "center" } }],
      };
      const shape: Shape = {
        id,
        name: "",
        transform: frame,
        kind: { kind: "auto", value: { geometry: kind.token, text } },
        fill: { kind: "solid", value: theme("accent1") },
        line: solidLine(theme("accent1", -0.25)),
        textColor: theme("light1"),
      };
      const target = Object.hasOwn(ACTION_TARGETS, kind.token) ? ACTION_TARGETS[kind.token] : undefined;
      if (target) shape.clickAction = { target: { kind: "slide", value: target } };
      return shape;
    }
  }
}

/** A freeform or scribble shape: one custom path, filled when the path is. */
export function freeformShapeRecord(frame: Transform, path: GeomPath, id: number): Shape {
  const filled = path.fill === true;
  return {
    id,
    name: "",
    transform: frame,
    kind: { kind: "auto", value: { geometry: { custom: { paths: [path] } } } },
    fill: filled ? { kind: "solid", value: theme("accent1") } : { kind: "none" },
    line: solidLine(filled ? theme("accent1", -0.25) : theme("accent1")),
  };
}

export const RECENT_SHAPES_LIMIT = 10;

/** The recent-shapes list after using a tool: it first, at most 10. */
export function recentShapesAfterUse(list: readonly string[], tool: string): string[] {
  return [tool, ...list.filter((t) => t !== tool)].slice(0, RECENT_SHAPES_LIMIT);
}

/** A copy of a preset's default adjust values; empty for anything else. */
export function defaultAdjustOf(token: string): Record<string, number> {
  return Object.hasOwn(presetCatalogue, token) ? { ...presetCatalogue[token].adjust } : {};
}
