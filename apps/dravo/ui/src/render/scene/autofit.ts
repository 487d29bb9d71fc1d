// The autofit upkeep the editor store runs after edits: text that shrinks
// on overflow keeps stored font scale and line reduction that match what is
// drawn, and resize-to-fit shapes take the size their text needs.
import type { BodyProps, DravoCommand, PresentationData, RunProperties, Shape, Slide, TextBody, TextParagraph, TextRun, Transform } from "../../platform/model/generated";
import { deckOf, shapeTextEnvironment, textSlotOf, type SceneContext } from "./slide";
import { shrinkUpdate, sizeToFit } from "./text_body";
import type { TextEnvironment } from "./text_layout";
import { canvasMeasure, type Measure } from "./text_style";
import { paletteOf } from "./colour";
import { EMU_PER_PX } from "../geometry/units";


export interface AutofitOptions { measure?: Measure; now?: Date; language?: string }

function contextFor(pres: PresentationData, slide: Slide, o: AutofitOptions): SceneContext {
  const deck = deckOf(pres);
  const i = deck.order.indexOf(slide.id);
  return {
    deck, slide, palette: paletteOf(deck.theme), textSlot: textSlotOf(deck, slide, undefined), media: new Map(), interactive: false, hiddenText: null, hiddenCell: null,
    builtInTableStyles: [], prompts: false, asMaster: false, slideNumber: i < 0 ? null : i + 1, paths: undefined,
    measure: o.measure ?? canvasMeasure, now: o.now ?? new Date(), language: o.language ?? "en", translate: (k) => k, revision: 0,
  };
}

/** The text environment of an auto shape outside a scene, for its own or a given transform. */
export function textEnvironmentOf(
  pres: PresentationData, slide: Slide, shape: Shape, transform: Transform = shape.transform, o: AutofitOptions = {},
): TextEnvironment | null {
  if (shape.kind.kind !== "auto") return null;
  const ctx = contextFor(pres, slide, o);
  return shapeTextEnvironment({ ...shape, transform }, transform.w / EMU_PER_PX, transform.h / EMU_PER_PX, ctx);
}

function findShape(slide: Slide, id: number): Shape | undefined {
  return slide.shapes?.find((s) => s.id === id);
}

/** New body properties for a shape whose stored shrink values are stale at a transform, or null. */
export function shrinkPropsAt(
  pres: PresentationData, slide: Slide, shape: Shape, transform: Transform, o: AutofitOptions = {},
): BodyProps | null {
  if (shape.kind.kind !== "auto" || !shape.kind.value.text) return null;
  const env = textEnvironmentOf(pres, slide, shape, transform, o);
  return env ? shrinkUpdate(shape.kind.value.text, env) : null;
}

/**
 * A transform command with the body-property changes it causes: every
 * resized shape whose text shrinks on overflow and whose fresh scale
 * differs gets a setBodyProps, all sent as one compound. Other commands
 * are returned unchanged.
 */
export function withAutofit(command: DravoCommand, pres: PresentationData, slide: Slide | null | undefined, o: AutofitOptions = {}): DravoCommand {
  if (!slide) return command;
  if (command.type !== "setTransform") return withTextAutofit(command, pres, slide, o);
  const extra: DravoCommand[] = [];
  for (const [id, t] of command.shapes) {
    const shape = findShape(slide, id);
    if (!shape) continue;
    if (shape.transform.w === t.w && shape.transform.h === t.h) continue;
    const props = shrinkPropsAt(pres, slide, shape, t, o);
    if (props) extra.push({ type: "setBodyProps", shapes: [id], props });
  }
  return extra.length === 0 ? command : { type: "compound", commands: [command, ...extra] };
}

/** The size a top-level resize-to-fit shape needs for its text, when it differs from its own. */
export function fitTransform(pres: PresentationData, slide: Slide, shape: Shape, o: AutofitOptions = {}): Transform | null {
  if (shape.kind.kind !== "auto" || !shape.kind.value.text) return null;
  const body = shape.kind.value.text;
  const size = sizeToFit(body, shape.transform, (w) => {
    const t = { ...shape.transform, w };
    return textEnvironmentOf(pres, slide, shape, t, o)!;
  });
  if (!size || (size.w === shape.transform.w && size.h === shape.transform.h)) return null;
  return { ...shape.transform, w: size.w, h: size.h };
}

/** A patch over an object: a null value removes the key, undefined leaves it. */
function patched<T extends object>(now: T | undefined, patch: object): T {
  const out: Record<string, unknown> = { ...(now ?? {}) };
  for (const [k, v] of Object.entries(patch)) {
    if (v === null) delete out[k];
    else if (v !== undefined) out[k] = v;
  }
  return out as T;
}

/** A paragraph with run properties patched over characters from..to (code points). */
function runsPatched(p: TextParagraph, from: number, to: number, patch: RunProperties): TextParagraph {
  const runs: TextRun[] = [];
  let at = 0;
  for (const r of p.runs ?? []) {
    const chars = [...r.text];
    const a = Math.max(0, Math.min(chars.length, from - at)), b = Math.max(0, Math.min(chars.length, to - at));
    at += chars.length;
    if (a >= b || r.field) {
      if (r.field && a < b) runs.push({ ...r, props: patched(r.props, patch) });
      else runs.push(r);
      continue;
    }
    if (a > 0) runs.push({ ...r, text: chars.slice(0, a).join("") });
    runs.push({ ...r, text: chars.slice(a, b).join(""), props: patched(r.props, patch) });
    if (b < chars.length) runs.push({ ...r, text: chars.slice(b).join("") });
  }
  return { ...p, runs };
}

/** The body a text command leaves in a shape (as the core applies it), or undefined when it does not touch it. */
function bodyAfter(command: DravoCommand, id: number, body: TextBody): TextBody | undefined {
  switch (command.type) {
    case "setTextBody":
      return command.shape === id ? command.body : undefined;
    case "setBodyProps":
      return command.shapes.includes(id) ? { ...body, props: command.props } : undefined;
    case "setParagraphProps": {
      if (command.shape !== id) return undefined;
      const pick = new Set(command.paragraphs);
      return { ...body, paragraphs: (body.paragraphs ?? []).map((p, i) => (pick.has(i) ? { ...p, props: patched(p.props, command.patch) } : p)) };
    }
    case "setRunProps": {
      if (command.shape !== id) return undefined;
      return { ...body, paragraphs: (body.paragraphs ?? []).map((p, i) => (i === command.paragraph ? runsPatched(p, command.from, command.to, command.patch) : p)) };
    }
    default:
      return undefined;
  }
}

const textCommands = new Set(["setTextBody", "setBodyProps", "setParagraphProps", "setRunProps"]);

function shapesTouched(command: DravoCommand): number[] {
  switch (command.type) {
    case "setBodyProps": return command.shapes;
    case "setTextBody": case "setParagraphProps": case "setRunProps": return [command.shape];
    default: return [];
  }
}

/**
 * A text command with the autofit upkeep it causes: each top-level shape
 * whose text it changes (a compound's commands taken in turn) is worked out
 * anew, and a shape that grows or shrinks to its text gets its fresh size
 * (setTransform), one that shrinks its text on overflow its fresh scale
 * (setBodyProps), all after the command in one compound. Commands that
 * leave the text alone, or after which every size and scale still holds,
 * come back unchanged.
 */
export function withTextAutofit(command: DravoCommand, pres: PresentationData, slide: Slide, o: AutofitOptions = {}): DravoCommand {
  const steps = command.type === "compound" ? command.commands : [command];
  if (!steps.some((c) => textCommands.has(c.type))) return command;
  const after = new Map<number, Shape>();
  for (const step of steps) {
    for (const id of shapesTouched(step)) {
      const shape = after.get(id) ?? findShape(slide, id);
      if (!shape || shape.kind.kind !== "auto" || !shape.kind.value.text) continue;
      const body = bodyAfter(step, id, shape.kind.value.text);
      if (body) after.set(id, { ...shape, kind: { kind: "auto", value: { ...shape.kind.value, text: body } } });
    }
  }
  const extra: DravoCommand[] = [];
  for (const [id, shape] of after) {
    const props = shape.kind.kind === "auto" ? shape.kind.value.text?.props : undefined;
    if (props?.autofit === "resize") {
      const t = fitTransform(pres, slide, shape, o);
      if (t) extra.push({ type: "setTransform", shapes: [[id, t]] });
    } else if (props?.autofit === "shrink") {
      const next = shrinkPropsAt(pres, slide, shape, shape.transform, o);
      if (next) extra.push({ type: "setBodyProps", shapes: [id], props: next });
    }
  }
  return extra.length === 0 ? command : { type: "compound", commands: [...steps, ...extra] };
}
