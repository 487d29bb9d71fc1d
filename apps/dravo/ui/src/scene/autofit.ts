// The autofit upkeep the editor store runs after edits: text that shrinks
// on overflow keeps stored font scale and line reduction that match what is
// drawn, and resize-to-fit shapes take the size their text needs.
import type { BodyProps, DravoCommand, PresentationData, Shape, Slide, Transform } from "../model/generated";
import { deckOf, shapeTextEnvironment, type SceneContext } from "./slide";
import { shrinkUpdate, sizeToFit } from "./text_body";
import type { TextEnvironment } from "./text_layout";
import { canvasMeasure, type Measure } from "./text_style";
import { paletteOf } from "./colour";

const EMU_PX = 9525;

export interface AutofitOptions { measure?: Measure; now?: Date; language?: string }

function contextFor(pres: PresentationData, slide: Slide, o: AutofitOptions): SceneContext {
  const deck = deckOf(pres);
  const i = deck.order.indexOf(slide.id);
  return {
    deck, slide, palette: paletteOf(deck.theme), media: new Map(), interactive: false, hiddenText: null, hiddenCell: null,
    builtInTableStyles: [], prompts: false, asMaster: false, slideNumber: i < 0 ? null : i + 1, paths: undefined,
    measure: o.measure ?? canvasMeasure, now: o.now ?? new Date(), language: o.language ?? "en", translate: (k) => k,
  };
}

/** The text environment of an auto shape outside a scene, for its own or a given transform. */
export function textEnvironmentOf(
  pres: PresentationData, slide: Slide, shape: Shape, transform: Transform = shape.transform, o: AutofitOptions = {},
): TextEnvironment | null {
  if (shape.kind.kind !== "auto") return null;
  const ctx = contextFor(pres, slide, o);
  return shapeTextEnvironment({ ...shape, transform }, transform.w / EMU_PX, transform.h / EMU_PX, ctx);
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
  if (command.type !== "setTransform" || !slide) return command;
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
