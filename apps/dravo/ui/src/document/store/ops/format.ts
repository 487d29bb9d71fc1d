// The Format Shape dialog's values and the one step its OK sends: fill and
// line of the selection, text box alignment and margins, and the size,
// position and rotation of a single shape. The dialog works in centimetres
// and points whatever the interface language.
import { Cmd, type Color, type DravoCommand, type LineDash, type Shape, type TextAnchor, type Transform } from "../../../platform/model/generated";
import { sameValue } from "../../../platform/model/same_value";
import type { StoreCore } from "../store_core";
import { oneStep, runAfterEdit, selectedShapes, textBodyOf } from "./context";
import { DEFAULT_INSETS } from "./text";
import { EMU_PER_CM, EMU_PER_PT } from "../../../render/geometry/units";


export interface FormatMargins {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

/** What the dialog shows and edits; lengths in centimetres, the line width in points. */
export interface FormatValues {
  /** The solid fill colour, or null for no fill. */
  readonly fill: Color | null;
  /** The line's solid colour, or null for no line. */
  readonly line: Color | null;
  readonly lineWidth: number;
  readonly dash: LineDash;
  readonly anchor: TextAnchor;
  readonly margins: FormatMargins;
  readonly x: number;
  readonly y: number;
  readonly w: number;
  readonly h: number;
  readonly rotation: number;
}

const round2 = (v: number) => Math.round(v * 100) / 100;
const cm = (emu: number) => round2(emu / EMU_PER_CM);
const emu = (centimetres: number) => Math.round(centimetres * EMU_PER_CM);

/** The dialog's initial values, taken from a shape (the first selected one). */
export function formatValuesOf(shape: Shape): FormatValues {
  const line = shape.line;
  const body = textBodyOf(shape);
  const insets = body?.props?.insets ?? DEFAULT_INSETS;
  const t = shape.transform;
  return {
    fill: shape.fill?.kind === "solid" ? shape.fill.value : null,
    line: line?.fill?.kind === "solid" ? line.fill.value : null,
    lineWidth: round2((line?.width ?? 0) / EMU_PER_PT),
    dash: line?.dash ?? "solid",
    anchor: body?.props?.anchor ?? "top",
    margins: { left: cm(insets.left), top: cm(insets.top), right: cm(insets.right), bottom: cm(insets.bottom) },
    x: cm(t.x),
    y: cm(t.y),
    w: cm(t.w),
    h: cm(t.h),
    rotation: t.rotationDeg ?? 0,
  };
}

const same = sameValue;

/** A rotation brought into [0, 360) and rounded to three decimals. */
export function normalRotation(deg: number): number {
  const r = Math.round((((deg % 360) + 360) % 360) * 1000) / 1000;
  return r >= 360 ? 0 : r;
}

/** The line width to send: the shape's own when the width was left as shown (it shows rounded to 2 decimals). */
function lineWidth(first: Shape, initial: FormatValues, next: FormatValues): number {
  const own = first.line?.width;
  if (initial.lineWidth === next.lineWidth && own !== undefined && own >= 0) return own;
  return Math.max(0, Math.round(next.lineWidth * EMU_PER_PT));
}

/** The commands that turn the initial values into the new ones, in the dialog's order. */
export function formatCommands(selection: readonly Shape[], initial: FormatValues, next: FormatValues): DravoCommand[] {
  const out: DravoCommand[] = [];
  if (selection.length === 0) return out;
  const style: Record<string, unknown> = {};
  if (!same(initial.fill, next.fill)) style.fill = next.fill === null ? null : { kind: "solid", value: next.fill };
  if (!same(initial.line, next.line) || initial.lineWidth !== next.lineWidth || initial.dash !== next.dash) {
    style.line =
      next.line === null
        ? null
        : { fill: { kind: "solid", value: next.line }, width: lineWidth(selection[0], initial, next), dash: next.dash };
  }
  if (Object.keys(style).length > 0) out.push(Cmd.setShapeStyle({ shapes: selection.map((s) => s.id), ...style }));

  const marginsChanged = !same(initial.margins, next.margins);
  if (marginsChanged || initial.anchor !== next.anchor) {
    const m = next.margins;
    for (const s of selection) {
      const body = textBodyOf(s);
      if (!body) continue;
      const props = { ...body.props, anchor: next.anchor };
      if (marginsChanged) {
        // A margin left as shown keeps the shape's own length: the dialog
        // shows centimetres rounded to two decimals, which would move it.
        const own = body.props?.insets ?? DEFAULT_INSETS;
        const side = (k: keyof FormatMargins) => (initial.margins[k] === m[k] ? own[k] : emu(m[k]));
        props.insets = { left: side("left"), top: side("top"), right: side("right"), bottom: side("bottom") };
      }
      out.push(Cmd.setTextBody({ shape: s.id, body: { ...body, props } }));
    }
  }

  if (selection.length === 1) {
    const s = selection[0];
    const t: Transform = { ...s.transform };
    let moved = false;
    if (initial.x !== next.x) { t.x = emu(next.x); moved = true; }
    if (initial.y !== next.y) { t.y = emu(next.y); moved = true; }
    if (initial.w !== next.w) { t.w = Math.max(0, emu(next.w)); moved = true; }
    if (initial.h !== next.h) { t.h = Math.max(0, emu(next.h)); moved = true; }
    if (initial.rotation !== next.rotation) { t.rotationDeg = normalRotation(next.rotation); moved = true; }
    if (moved) out.push(Cmd.setTransform({ shapes: [[s.id, t]] }));
  }
  return out;
}

/** Sends what the Format Shape dialog changed as one step; nothing when nothing changed. */
export async function applyFormat(store: StoreCore, initial: FormatValues, next: FormatValues): Promise<void> {
  const commands = formatCommands(selectedShapes(store), initial, next);
  if (commands.length === 0) return;
  await runAfterEdit(store, oneStep(commands));
}
