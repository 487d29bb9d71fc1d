// The texts beside an axis: the style of its tick labels, the side a value
// axis puts them on, and its title with the room the title takes.
import type { Axis } from "../../platform/model/generated";
import { type Ctx, PT, type Rect, type TextStyle, rectHit, textOfSource, usableLayout } from "./scene_base";
import type { AxisId } from "./types";

/** The style of an axis' tick labels. */
export function tickStyle(ctx: Ctx, a: Axis): TextStyle {
  return ctx.style(12, a.textFormat);
}

/** Which side a value axis' tick labels go: false = low (left; bottom in horizontal charts). */
export function valueLabelHigh(id: "val" | "secondVal", axis: Axis, catReverse: boolean): boolean {
  if (axis.tickLabels === "low") return false;
  if (axis.tickLabels === "high") return true;
  if (id === "secondVal") return axis.crosses?.type !== "min";
  return (axis.crosses?.type === "max") !== catReverse;
}

export function axisTitleText(ctx: Ctx, axis: Axis): string | undefined {
  if (!axis.title || axis.delete) return undefined;
  return textOfSource(axis.title.text) ?? ctx.labels.axisTitle;
}

export function axisTitleStyle(ctx: Ctx, axis: Axis): TextStyle {
  return ctx.style(10 * PT, axis.title?.textFormat, true);
}

function axisTitleRotation(axis: Axis, vertical: boolean): number {
  return axis.title?.textFormat?.rotation ?? (vertical ? -90 : 0);
}

/**
 * The room an axis title takes beside the plot, across its side: its line
 * height, or for a title not turned to run along the side (a level title
 * beside a vertical axis) the width of its text.
 */
export function axisTitleBand(ctx: Ctx, axis: Axis, vertical: boolean): number {
  const text = axisTitleText(ctx, axis);
  if (!text) return 0;
  const st = axisTitleStyle(ctx, axis);
  const rad = (axisTitleRotation(axis, vertical) * Math.PI) / 180;
  const w = ctx.measure(text, st.size, st.bold), h = st.size * 1.2;
  const across = vertical ? Math.abs(w * Math.cos(rad)) + Math.abs(h * Math.sin(rad)) : Math.abs(w * Math.sin(rad)) + Math.abs(h * Math.cos(rad));
  return Math.max(h, across) + 4;
}

/** The text of an axis title placed beside the plot on one side. */
export function drawAxisTitle(ctx: Ctx, id: AxisId, axis: Axis, side: "left" | "right" | "top" | "bottom", plot: Rect, work: Rect) {
  const text = axisTitleText(ctx, axis);
  if (!text || ctx.thumb) return;
  const st = axisTitleStyle(ctx, axis);
  const el = { el: "axisTitle" as const, axis: id };
  const vertical = side === "left" || side === "right";
  const rot = axisTitleRotation(axis, vertical);
  let x: number, y: number;
  const layout = usableLayout(axis.title?.layout);
  if (layout) {
    x = layout.x * ctx.W;
    y = layout.y * ctx.H;
    ctx.text(x, y, text, st, "left", "top", el, rot || undefined);
  } else {
    // The middle of the title's band at the working rectangle's edge.
    const off = Math.max(0.6 * st.size, (axisTitleBand(ctx, axis, vertical) - 4) / 2);
    if (side === "left") { x = work.x + off; y = plot.y + plot.h / 2; }
    else if (side === "right") { x = work.x + work.w - off; y = plot.y + plot.h / 2; }
    else if (side === "top") { x = plot.x + plot.w / 2; y = work.y + off; }
    else { x = plot.x + plot.w / 2; y = work.y + work.h - off; }
    ctx.text(x, y, text, st, "center", "middle", el, rot || undefined);
  }
  const w = ctx.measure(text, st.size, st.bold), h = st.size * 1.2;
  const turned = Math.abs(rot) === 90;
  const bw = turned ? h : w, bh = turned ? w : h;
  ctx.hit(el, rectHit({ x: x - bw / 2, y: y - bh / 2, w: bw, h: bh }));
}
