// The outline answer: its structured form, the parser that checks it, and
// inserting it as "titleContent" slides after the current one in one step.
// The new slides and their placeholders get temporary ids the core turns
// into real ones; the reply's id map names them. Ids taken from the page's
// copy could be given meanwhile by a change still queued ahead of this one.
import { Cmd, type DravoCommand, type PlaceholderKind } from "../../platform/model/generated";
import type { EditorStore } from "../store/editor_store";
import { oneStep, realId, runAfterEdit } from "../store/ops/context";
import { newSlidePlaceholders } from "../store/ops/outline";
import { selectSlide } from "../store/ops/slides";
import { AiError } from "../../platform/assistant/client/types";
import { rebuildBody, stripListMarker } from "./slide_text";

export const MAX_OUTLINE_SLIDES = 40;
const NEW_SLIDE_LAYOUT = "titleContent";

export interface OutlineSlide {
  readonly title: string;
  readonly bullets: readonly string[];
  readonly notes: string;
}

export const CREATE_SLIDES_TOOL = {
  name: "create_slides",
  description: "Slides to add to the presentation.",
  schema: {
    type: "object",
    properties: {
      slides: {
        type: "array",
        description: "The slides in order.",
        items: {
          type: "object",
          properties: {
            title: { type: "string", description: "Slide title, plain text." },
            bullets: { type: "array", items: { type: "string" }, description: "Bullet points, plain text without list markers (3 to 6 short lines)." },
            notes: { type: "string", description: "Speaker notes for the slide (plain text, may be empty)." },
          },
          required: ["title", "bullets", "notes"],
          additionalProperties: false,
        },
      },
    },
    required: ["slides"],
    additionalProperties: false,
  },
} as const;

const invalid = (what: string) => new AiError("badResponse", `The model's answer is not a valid ${what}`);
const isObject = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

/** The outline of a structured answer, or a "badResponse" naming what was wrong. */
export function parseOutline(value: unknown): OutlineSlide[] {
  if (!isObject(value) || !Array.isArray(value.slides)) throw invalid("slide outline");
  const list = value.slides;
  if (list.length === 0) throw invalid("slide outline");
  if (list.length > MAX_OUTLINE_SLIDES) throw new AiError("badResponse", `The answer has ${list.length} slides; at most ${MAX_OUTLINE_SLIDES} are added`);
  return list.map((s): OutlineSlide => {
    if (!isObject(s)) throw invalid("slide");
    if (typeof s.title !== "string") throw invalid("slide title");
    if (s.bullets !== undefined && (!Array.isArray(s.bullets) || s.bullets.some((b) => typeof b !== "string"))) throw invalid("bullet list");
    if (s.notes !== undefined && typeof s.notes !== "string") throw invalid("speaker notes");
    const bullets = ((s.bullets as string[] | undefined) ?? []).map((b) => stripListMarker(b).trim()).filter((b) => b !== "");
    return { title: s.title.trim(), bullets, notes: ((s.notes) ?? "").trim() };
  });
}

const TITLE_KINDS: readonly PlaceholderKind[] = ["title", "centeredTitle"];
const BODY_KINDS: readonly PlaceholderKind[] = ["body", "subtitle"];

/**
 * Inserts the outline after the current slide (at the end without one) as
 * one step and makes the first new slide current; answers the new slides'
 * ids, or null when the presentation has no "titleContent" layout or the
 * core refused the step.
 */
export async function insertOutline(store: EditorStore, outline: readonly OutlineSlide[]): Promise<number[] | null> {
  await store.finishTextEdit();
  const state = store.getState();
  const pres = state.pres;
  if (!pres) return null;
  const layout = (pres.layouts ?? []).find((l) => l.kind === NEW_SLIDE_LAYOUT);
  if (!layout) return null;
  const placeholders = newSlidePlaceholders(store, layout);
  // A new placeholder's body: one empty paragraph with the layout's body defaults.
  const find = (ids: readonly number[], kinds: readonly PlaceholderKind[]) => {
    for (const kind of kinds) {
      const i = placeholders.findIndex((p) => p.kind === kind);
      if (i >= 0) return { id: ids[i + 1], old: { props: placeholders[i].def?.bodyDefaults ?? {}, paragraphs: [{}] } };
    }
    return null;
  };

  const commands: DravoCommand[] = [];
  const made: number[] = [];
  let after: number | null = state.current !== null && pres.slides.some((s) => s.id === state.current) ? state.current : null;
  for (const slide of outline) {
    const ids = [store.nextTempId(), ...placeholders.map(() => store.nextTempId())];
    commands.push(Cmd.addSlide({ layout: NEW_SLIDE_LAYOUT, newIds: ids, ...(after !== null ? { after } : {}) }));
    const title = find(ids, TITLE_KINDS);
    if (slide.title !== "" && title !== null) commands.push(Cmd.setTextBody({ shape: title.id, body: rebuildBody(title.old, [{ text: slide.title, level: 0 }]) }));
    const body = find(ids, BODY_KINDS);
    if (slide.bullets.length > 0 && body !== null)
      commands.push(Cmd.setTextBody({ shape: body.id, body: rebuildBody(body.old, slide.bullets.map((text) => ({ text, level: 0 }))) }));
    if (slide.notes !== "") commands.push(Cmd.setNotes({ slide: ids[0], notes: slide.notes }));
    made.push(ids[0]);
    after = ids[0];
  }
  const step = oneStep(commands);
  if (!step) return [];
  const result = await runAfterEdit(store, step);
  if (!result) return null;
  const before = new Set(pres.slides.map((s) => s.id));
  const ids = made.map((temp) => realId(result, temp)).filter((id) => id >= 0 && !before.has(id));
  if (ids.length > 0) await selectSlide(store, ids[0]);
  return ids;
}
