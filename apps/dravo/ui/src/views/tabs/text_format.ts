// The text format the Font and Paragraph groups show: the run at the caret
// (or the first run of the first paragraph) and its paragraph, resolved
// against the styles the shape inherits from its placeholder.

import { designSlide } from "../../document/store/master/design_slide";
import type { Layout, PlaceholderDef, RunProperties, Shape, SlideMaster, TextBody, TextParagraphProps, TextRun } from "../../platform/model/generated";
import { DEFAULT_RUN_SIZE, levelStylesOf, overlay, placeholderDefOf } from "../../render/scene/text_style";
import { bodyFromText, EMPTY_EDIT_BODY, positionOf } from "../../document/store/edit_text";
import { targetLayout } from "../../document/store/envelope";
import { allShapes, type EditorState, type TextEdit } from "../../document/store/state";

export interface TextFormat {
  /** The effective run properties. */
  readonly run: RunProperties;
  /** The effective paragraph properties. */
  readonly para: TextParagraphProps;
  /** The shape has a text body. */
  readonly hasText: boolean;
}

/** The design slide's text only matters here for its paragraph count: the catalogue keys stand in for it. */
const keysOnly = (key: string) => key;

interface ShownPart {
  readonly shapes: readonly Shape[];
  readonly placeholders: readonly PlaceholderDef[];
  readonly master: SlideMaster | null | undefined;
}

/** The shapes shown on the stage with the placeholders they inherit from. */
function shownPart(state: EditorState): ShownPart | null {
  const pres = state.pres;
  if (!pres) return null;
  const mv = state.masterView;
  if (mv) {
    // The frames of the design slide: their text takes its format from the placeholders they stand for.
    const shapes = designSlide(pres, mv, keysOnly).shapes ?? [];
    if (mv.kind === "master") return { shapes, placeholders: pres.master?.placeholders ?? [], master: pres.master };
    const layout = targetLayout(pres, mv);
    return layout ? { shapes, placeholders: layout.placeholders ?? [], master: pres.master } : null;
  }
  if (state.current === null) return null;
  const slide = pres.slides.find((s) => s.id === state.current);
  if (!slide) return null;
  const design = slide.design == null ? undefined : pres.designs?.find((d) => d.id === slide.design);
  const layouts: readonly Layout[] = design ? design.layouts : pres.layouts ?? [];
  const layout = layouts.find((l) => l.kind === slide.layout);
  return { shapes: slide.shapes ?? [], placeholders: layout?.placeholders ?? [], master: design ? design.master : pres.master };
}

function storedBody(shape: Shape, cell: TextEdit["cell"]): TextBody | null {
  if (shape.kind.kind === "auto") return shape.kind.value.text ?? null;
  if (shape.kind.kind === "table" && cell) return shape.kind.value.cells[cell.row]?.[cell.col]?.text ?? null;
  return null;
}

/** The run holding the caret: runs are walked adding their text lengths until the offset is reached. */
export function runAtOffset(runs: readonly TextRun[], offset: number): TextRun | undefined {
  let end = 0;
  for (const r of runs) {
    end += r.text.length;
    if (end >= offset) return r;
  }
  return runs[runs.length - 1];
}

/** The current text format of a state, or null without a presentation, slide or shape. */
export function currentTextFormat(state: EditorState): TextFormat | null {
  const part = shownPart(state);
  if (!part) return null;
  const e = state.editing;
  const id = e ? e.shape : state.selection[0];
  if (id === undefined) return null;
  let shape: Shape | undefined;
  for (const s of allShapes(part.shapes)) if (s.id === id) { shape = s; break; }
  if (!shape) return null;
  const stored = storedBody(shape, e?.cell);
  let body = stored;
  let at = { paragraph: 0, offset: 0 };
  if (e && (stored || e.body || e.text !== undefined)) {
    body = e.body ?? (e.text !== undefined ? bodyFromText(e.text, stored ?? EMPTY_EDIT_BODY) : stored);
    if (body) at = positionOf(body, e.start ?? e.end ?? 0);
  }
  const paragraph = body?.paragraphs?.[at.paragraph];
  const run = paragraph ? (e ? runAtOffset(paragraph.runs ?? [], at.offset) : paragraph.runs?.[0]) : undefined;
  const level = paragraph?.props?.level ?? 0;
  const def = placeholderDefOf(shape, part.placeholders);
  const inherited = levelStylesOf(def, part.master, level);
  return {
    // The size as the canvas draws it: a run that no style gives a size has the default one.
    run: overlay<RunProperties>(overlay<RunProperties>({ size: DEFAULT_RUN_SIZE }, inherited.run), run?.props),
    para: overlay<TextParagraphProps>(inherited.paragraph, paragraph?.props),
    hasText: body !== null,
  };
}
