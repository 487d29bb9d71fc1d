// The master or layout being edited in master view, and what the stage
// draws of it: a slide-like record whose shapes stand for the target's
// placeholders, each a dashed frame holding its prompt or the sample text.

import type { Layout, PlaceholderDef, PlaceholderKind, Shape, Slide, TextParagraph } from "../../../platform/model/generated";
import type { MasterViewTarget, Presentation } from "../state";
import { EMU_PER_PT } from "../../../render/geometry/units";

export const DESIGN_SLIDE_ID = 1999999999;
/** Design shape ids: this base plus the placeholder's number in its target. */
export const DESIGN_SHAPE_BASE = 2000000000;

type Translate = (key: string, params?: Record<string, string | number>) => string;

export const MASTER_TARGET: MasterViewTarget = Object.freeze({ kind: "master" });

export function layoutTarget(kind: string): MasterViewTarget {
  return { kind: "layout", layout: kind };
}

/** The layout kind a target edits, or null for the master. */
export function targetLayoutKind(target: MasterViewTarget): string | null {
  return target.kind === "layout" && typeof target.layout === "string" ? target.layout : null;
}

/** "master", or "layout:" and the layout's kind; equal keys are the same target. */
export function targetKey(target: MasterViewTarget): string {
  const kind = targetLayoutKind(target);
  return kind === null ? "master" : `layout:${kind}`;
}

export function sameTarget(a: MasterViewTarget | null, b: MasterViewTarget | null): boolean {
  if (a === null || b === null) return a === b;
  return targetKey(a) === targetKey(b);
}

/** The target as the core's commands name it. */
export function designTarget(target: MasterViewTarget): { kind: "master" } | { kind: "layout"; value: string } {
  const kind = targetLayoutKind(target);
  return kind === null ? { kind: "master" } : { kind: "layout", value: kind };
}

export function findLayout(pres: Presentation, kind: string | null): Layout | undefined {
  return kind === null ? undefined : (pres.layouts ?? []).find((l) => l.kind === kind);
}

/** The placeholders of the target, in order; none when the layout is gone. */
export function targetPlaceholders(pres: Presentation, target: MasterViewTarget): readonly PlaceholderDef[] {
  const kind = targetLayoutKind(target);
  if (kind === null) return pres.master?.placeholders ?? [];
  return findLayout(pres, kind)?.placeholders ?? [];
}

/** The placeholder a design shape id stands for, with its number; null for other ids. */
export function placeholderOfShape(pres: Presentation, target: MasterViewTarget, id: number): { index: number; def: PlaceholderDef } | null {
  const index = id - DESIGN_SHAPE_BASE;
  if (!Number.isInteger(index) || index < 0) return null;
  const def = targetPlaceholders(pres, target)[index];
  return def ? { index, def } : null;
}

const SAMPLE_KEYS: Partial<Record<PlaceholderKind, readonly string[]>> = {
  title: ["dravo.master.sampleTitle"],
  centeredTitle: ["dravo.master.sampleTitle"],
  subtitle: ["dravo.master.sampleSubtitle"],
  body: ["dravo.master.sampleLevel1", "dravo.master.sampleLevel2", "dravo.master.sampleLevel3", "dravo.master.sampleLevel4", "dravo.master.sampleLevel5"],
  picture: ["dravo.master.samplePicture"],
  chart: ["dravo.master.sampleChart"],
  table: ["dravo.master.sampleTable"],
  footer: ["dravo.master.sampleFooter"],
};

/** The sample text of a placeholder kind, paragraphs joined by "\n"; empty for date and slide number. */
export function sampleText(kind: PlaceholderKind, translate: Translate): string {
  return (SAMPLE_KEYS[kind] ?? []).map((k) => translate(k)).join("\n");
}

/** Whether a placeholder kind shows a prompt of its own (date and slide number never do). */
export function takesPrompt(kind: PlaceholderKind): boolean {
  return kind !== "dateTime" && kind !== "slideNumber";
}

function paragraphsOf(def: PlaceholderDef, translate: Translate): TextParagraph[] {
  const prompt = def.prompt;
  if (prompt && takesPrompt(def.kind)) {
    return prompt.split("\n").map((line, i) => {
      const level = def.kind === "body" ? Math.min(i, 8) : 0;
      return { ...(level > 0 ? { props: { level } } : {}), runs: [{ text: line }] };
    });
  }
  switch (def.kind) {
    case "dateTime":
      return [{ runs: [{ text: "", field: { kind: "dateTime", value: { format: 1 } } }] }];
    case "slideNumber":
      return [{ runs: [{ text: "‹#›", field: { kind: "slideNumber" } }] }];
    case "picture":
    case "chart":
    case "table":
      return [{ props: { alignment: "center", bullet: { kind: "none" } }, runs: [{ text: sampleText(def.kind, translate) }] }];
    case "body":
      return SAMPLE_KEYS.body!.map((k, level) => ({ ...(level > 0 ? { props: { level } } : {}), runs: [{ text: translate(k) }] }));
    default:
      return [{ runs: [{ text: sampleText(def.kind, translate) }] }];
  }
}

function designShape(def: PlaceholderDef, index: number, translate: Translate): Shape {
  return {
    id: DESIGN_SHAPE_BASE + index,
    name: def.kind,
    transform: def.transform,
    kind: {
      kind: "auto",
      value: { geometry: "rect", text: { ...(def.bodyDefaults ? { props: def.bodyDefaults } : {}), paragraphs: paragraphsOf(def, translate) } },
    },
    fill: { kind: "none" },
    line: { fill: { kind: "solid", value: { kind: "rgb", value: "A6A6A6" } }, width: 0.75 * EMU_PER_PT, dash: "dash" },
    placeholder: def.kind,
    ...(def.idx !== undefined ? { placeholderIdx: def.idx } : {}),
  };
}

/** The design slide of a target, built anew. */
export function buildDesignSlide(pres: Presentation, target: MasterViewTarget, translate: Translate): Slide {
  const kind = targetLayoutKind(target);
  const layout = kind ?? pres.layouts?.[0]?.kind ?? "blank";
  const shapes = targetPlaceholders(pres, target).map((def, i) => designShape(def, i, translate));
  return { id: DESIGN_SLIDE_ID, layout, shapes };
}

// One design slide per master or layout list, target and language: the
// record is kept until the document's design changes (a new master or
// layout list replaces the record it is keyed by).
const built = new WeakMap<object, Map<string, { translate: Translate; slide: Slide }>>();

/** The design slide of a target, computed once per master-or-layouts record and target. */
export function designSlide(pres: Presentation, target: MasterViewTarget, translate: Translate): Slide {
  const record: object | null | undefined = targetLayoutKind(target) === null ? pres.master : pres.layouts;
  if (!record) return buildDesignSlide(pres, target, translate);
  let byTarget = built.get(record);
  if (!byTarget) {
    byTarget = new Map();
    built.set(record, byTarget);
  }
  // The master's slide names the first layout: keyed with it.
  const key = `${targetKey(target)}|${pres.layouts?.[0]?.kind ?? ""}`;
  const hit = byTarget.get(key);
  if (hit && hit.translate === translate) return hit.slide;
  const slide = buildDesignSlide(pres, target, translate);
  byTarget.set(key, { translate, slide });
  return slide;
}

/** How the scene draws the design slide of a target: over the master alone, or over the layout. */
export function designModeOf(target: MasterViewTarget | null): "master" | "layout" | undefined {
  if (!target) return undefined;
  return targetLayoutKind(target) === null ? "master" : "layout";
}

/** The slide the stage shows: the current slide, or in master view the design slide. */
export function shownSlide(state: { pres: Presentation | null; current: number | null; masterView: MasterViewTarget | null }, translate: Translate): Slide | null {
  if (!state.pres) return null;
  if (state.masterView) return designSlide(state.pres, state.masterView, translate);
  return state.pres.slides.find((s) => s.id === state.current) ?? null;
}
