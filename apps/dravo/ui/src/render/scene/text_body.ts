// A whole text body in its box: columns, vertical and stacked text,
// anchoring, overflow, the shrink-on-overflow search, the size that
// resize-to-fit text needs, and the slide-number and date fields.
import type { BodyProps, TextBody, TextField } from "../../platform/model/generated";
import { dateTexts as storeDateTexts } from "./date_texts";
import { layOutParagraphs, MEASURE_TOLERANCE_PX, type TextEnvironment, type TextLayout } from "./text_layout";
import { EMU_PER_PX } from "../geometry/units";


export interface AutofitStep { fontScale: number; lineReduction: number }

export const SHRINK_STEPS: readonly AutofitStep[] = [
  { fontScale: 1, lineReduction: 0 },
  { fontScale: 1, lineReduction: 0.1 },
  { fontScale: 1, lineReduction: 0.2 },
  ...[0.925, 0.85, 0.775, 0.7, 0.625, 0.55, 0.475, 0.4, 0.325, 0.25].map((fontScale) => ({ fontScale, lineReduction: 0.2 })),
];

export interface Placement extends TextLayout {
  overflow: boolean;
  rotation?: 90 | 270;
}

function insetsPx(props: BodyProps) {
  const i = props.insets ?? { left: 91440, top: 45720, right: 91440, bottom: 45720 };
  return { l: i.left / EMU_PER_PX, t: i.top / EMU_PER_PX, r: i.right / EMU_PER_PX, b: i.bottom / EMU_PER_PX };
}

interface LayoutBox { width: number; height: number; body: TextBody; columns: number; columnWidth: number }

/** The box the paragraphs are laid out in, and the body as laid out (stacked text always wraps). */
function layoutBox(body: TextBody, w: number, h: number): LayoutBox {
  const props = body.props ?? {};
  const vert = props.vert ?? "horizontal";
  let width = w, height = h;
  if (vert === "rotate90" || vert === "rotate270") [width, height] = [h, w];
  const ins = insetsPx(props);
  if (vert === "stacked") {
    return { width: ins.l + ins.r + 1, height, body: { ...body, props: { ...props, wrap: true } }, columns: 1, columnWidth: 1 };
  }
  const n = Math.max(1, Math.floor(props.columns ?? 1));
  if (n > 1) {
    const spacing = (props.columnSpacing ?? 0) / EMU_PER_PX;
    const u = Math.max(1, (width - ins.l - ins.r - (n - 1) * spacing) / n);
    return { width: u + ins.l + ins.r, height: height * n, body, columns: n, columnWidth: u };
  }
  return { width, height, body, columns: 1, columnWidth: width - ins.l - ins.r };
}

function layIn(box: LayoutBox, env: TextEnvironment, step: AutofitStep): TextLayout {
  return layOutParagraphs(box.body, { ...env, width: box.width, height: box.height }, step.fontScale, step.lineReduction);
}

/** The first shrink step whose text fits the box, else the last. */
export function shrinkStep(body: TextBody, env: TextEnvironment): AutofitStep {
  const box = layoutBox(body, env.width, env.height);
  for (const step of SHRINK_STEPS) {
    if (layIn(box, env, step).height <= box.height + MEASURE_TOLERANCE_PX) return step;
  }
  return SHRINK_STEPS[SHRINK_STEPS.length - 1];
}

function storedStep(props: BodyProps): AutofitStep | null {
  if (props.fontScale == null && props.lineReduction == null) return null;
  return { fontScale: (props.fontScale ?? 100000) / 100000, lineReduction: (props.lineReduction ?? 0) / 100000 };
}

/** Places a body in the environment's box of width × height pixels. */
export function placeBody(body: TextBody, env: TextEnvironment): Placement {
  const props = body.props ?? {};
  const w = env.width, h = env.height;
  const vert = props.vert ?? "horizontal";
  const step = props.autofit === "shrink" ? storedStep(props) ?? shrinkStep(body, env) : { fontScale: 1, lineReduction: 0 };
  const box = layoutBox(body, w, h);
  const laid = layIn(box, env, step);
  const fragments = laid.fragments.map((f) => ({ ...f }));
  const ins = insetsPx(props);
  const c = vert === "rotate90" || vert === "rotate270" ? w : h;
  let height = laid.height;
  let overflow: boolean;
  if (box.columns > 1) {
    const g = Math.max(1, c - ins.t - ins.b);
    const advance = box.columnWidth + (props.columnSpacing ?? 0) / EMU_PER_PX;
    for (const f of fragments) {
      const k = Math.min(box.columns - 1, Math.max(0, Math.floor((f.y - ins.t + 0.2 * f.fontSize) / g)));
      f.x += k * advance;
      f.y -= k * g;
    }
    overflow = laid.height > g * box.columns + ins.t + ins.b + MEASURE_TOLERANCE_PX;
    height = Math.min(height, c);
  } else {
    overflow = height > c + MEASURE_TOLERANCE_PX;
  }
  if (vert === "stacked") for (const f of fragments) f.x = (w - f.width) / 2;
  if (box.columns === 1) {
    const shift = props.anchor === "middle" ? (c - height) / 2 : props.anchor === "bottom" ? c - height : 0;
    if (shift) for (const f of fragments) f.y += shift;
  }
  const out: Placement = { ...laid, fragments, height, overflow };
  if (vert === "rotate90") out.rotation = 90;
  if (vert === "rotate270") out.rotation = 270;
  return out;
}

/** Body properties to store for an autofit step: shrink values only where they differ from none. */
export function autofitProps(props: BodyProps, step: AutofitStep): BodyProps {
  const { fontScale: _f, lineReduction: _l, ...rest } = props;
  const out: BodyProps = { ...rest };
  if (props.autofit === "shrink") {
    const fs = Math.round(step.fontScale * 100000);
    const lr = Math.round(step.lineReduction * 100000);
    if (fs !== 100000) out.fontScale = fs;
    if (lr !== 0) out.lineReduction = lr;
  }
  return out;
}

/** New body properties when a shrink body's stored scale no longer matches a fresh search, else null. */
export function shrinkUpdate(body: TextBody, env: TextEnvironment): BodyProps | null {
  const props = body.props ?? {};
  if (props.autofit !== "shrink") return null;
  const { fontScale: _f, lineReduction: _l, ...bare } = props;
  const step = shrinkStep({ ...body, props: bare }, env);
  const next = autofitProps(props, step);
  const same = (next.fontScale ?? 100000) === (props.fontScale ?? 100000) && (next.lineReduction ?? 0) === (props.lineReduction ?? 0);
  return same ? null : next;
}

/** The height in EMU a horizontal body's shape needs, or null for vertical text. */
export function heightToFit(body: TextBody, env: TextEnvironment, shapeHeightPx: number): number | null {
  const props = body.props ?? {};
  if ((props.vert ?? "horizontal") !== "horizontal") return null;
  const placed = placeBody({ ...body, props: { ...props, autofit: "none" } }, env);
  const ratio = shapeHeightPx / Math.max(1, env.height);
  return Math.max(4 * EMU_PER_PX, Math.round(placed.height * ratio * EMU_PER_PX));
}

/**
 * The size in EMU a resize-to-fit body's shape needs; the width never
 * shrinks. envFor makes the environment of the shape at a given width.
 */
export function sizeToFit(
  body: TextBody, shape: { w: number; h: number }, envFor: (wEmu: number) => TextEnvironment,
): { w: number; h: number } | null {
  const props = body.props ?? {};
  if (props.autofit !== "resize") return null;
  let w = shape.w;
  const horizontal = (props.vert ?? "horizontal") === "horizontal";
  if (props.wrap === false && horizontal) {
    const env = envFor(shape.w);
    const placed = placeBody({ ...body, props: { ...props, autofit: "none" } }, env);
    const right = placed.fragments.reduce((m, f) => Math.max(m, f.x + f.width), 0);
    const needed = right + insetsPx(props).r;
    const scale = shape.w / EMU_PER_PX / Math.max(1, env.width);
    w = Math.max(shape.w, Math.ceil(needed * scale + 1) * EMU_PER_PX);
  }
  const env = envFor(w);
  const h = heightToFit(body, env, shape.h / EMU_PER_PX);
  return h === null ? null : { w, h };
}

/** The text a field shows. */
export function fieldText(
  field: TextField, stored: string, slideNumber: number | null, dateText: (format: number) => string,
): string {
  if (field.kind === "slideNumber") return slideNumber == null ? "‹#›" : String(slideNumber);
  if (field.kind === "dateTime") return dateText(field.value.format);
  return stored;
}

/** The locale of date fields: German for a German interface, US English for every other. */
export function dateLocale(language: string): "de-DE" | "en-US" {
  return language === "de" ? "de-DE" : "en-US";
}

/** The date text of a field format for a date; an unknown format reads as format 0. */
export function dateText(format: number, date: Date, language: string): string {
  const texts = storeDateTexts(dateLocale(language), date);
  return texts[String(format)] ?? texts["0"];
}

/** The date texts of all fourteen formats for one date, keyed by format number. */
export function dateTexts(date: Date, language: string): Record<string, string> {
  return storeDateTexts(dateLocale(language), date);
}

/** A body shows nothing when its text is empty and no run has a field. */
export function isEmptyBody(body: TextBody | null | undefined): boolean {
  const paras = body?.paragraphs ?? [];
  if (paras.some((p) => (p.runs ?? []).some((r) => r.field))) return false;
  return paras.map((p) => (p.runs ?? []).map((r) => r.text).join("")).join("\n") === "";
}
