// What the assistant's answers can do to the presentation: set or add to
// the speaker notes, replace a text box's text, set a picture's alternative
// text, apply a layout, insert the slides of an outline. Each is one step
// of the editor store; a refusal is thrown as a text the pane shows.
import { Cmd } from "../../platform/model/generated";
import type { Translate } from "../../platform/i18n/translator";
import type { Turn } from "../../platform/assistant/store/ai_store";
import type { EditorStore } from "../../document/store/editor_store";
import { runAfterEdit, textBodyOf } from "../../document/store/ops/context";
import { insertOutline, type OutlineSlide } from "../../document/assistant/outline";
import { altTextOf, answerLines, cleanAnswer, rebuildBody, stripListMarker } from "../../document/assistant/slide_text";
import type { Anchor, DeckView } from "./deck_view";

export function applyEntries(store: EditorStore, deck: DeckView, t: Translate) {
  const { state, single, textShape, slideOf, shapeOn } = deck;
  const notApplied = () => new Error(t("ai.dravo.notApplied"));
  const noSlide = () => new Error(t("ai.dravo.noSlide"));
  /** Runs one change; a refusal is "The change could not be applied.". */
  const change = async (cmd: Parameters<typeof runAfterEdit>[1]) => {
    if (!(await runAfterEdit(store, cmd))) throw notApplied();
  };

  const notesLines = (answer: unknown) => answerLines(cleanAnswer(String(answer ?? ""))).join("\n");
  const setNotes = {
    label: t("ai.dravo.setNotes"),
    async run(value: unknown, turn: Turn) {
      const slide = slideOf(turn);
      if (!slide) throw noSlide();
      const text = notesLines(value);
      await change(Cmd.setNotes({ slide: slide.id, notes: text === "" ? null : text }));
      return t("ai.dravo.notesSet");
    },
  };
  const addNotes = {
    label: t("ai.dravo.addNotes"),
    async run(value: unknown, turn: Turn) {
      const slide = slideOf(turn);
      if (!slide) throw noSlide();
      const text = notesLines(value);
      const old = (slide.notes ?? "").trimEnd();
      const notes = old === "" ? text : `${old}\n${text}`;
      await change(Cmd.setNotes({ slide: slide.id, notes: notes === "" ? null : notes }));
      return t("ai.dravo.notesAdded");
    },
  };
  const replaceText = {
    label: t("ai.dravo.replaceText"),
    async run(value: unknown, turn: Turn) {
      const slide = slideOf(turn);
      const anchored = shapeOn(slide, (turn.anchor as Anchor | undefined)?.shape);
      const shape = anchored && textBodyOf(anchored) ? anchored : textShape(slide);
      const body = textBodyOf(shape);
      if (!shape || !body) throw new Error(t("ai.dravo.noText"));
      const lines = answerLines(cleanAnswer(String(value ?? ""))).map((l) => stripListMarker(l));
      const paragraphs = body.paragraphs ?? [];
      const levelled = lines.map((text, i) => ({ text, level: lines.length === paragraphs.length ? (paragraphs[i].props?.level ?? 0) : 0 }));
      await change(Cmd.setTextBody({ shape: shape.id, body: rebuildBody(body, levelled) }));
      return t("ai.dravo.textReplaced");
    },
  };
  const setAlt = {
    label: t("ai.dravo.setAlt"),
    async run(value: unknown, turn: Turn) {
      const anchored = shapeOn(slideOf(turn), (turn.anchor as Anchor | undefined)?.shape);
      const picture = anchored?.kind.kind === "picture" ? anchored : single("picture");
      const text = altTextOf(String(value ?? ""));
      if (!picture || text === "") throw new Error(t("ai.dravo.noPicture"));
      await change(Cmd.setAltText({ shape: picture.id, alt: text }));
      return t("ai.dravo.altSet");
    },
  };
  const applyLayout = {
    label: t("ai.dravo.applyLayout"),
    async run(value: unknown, turn: Turn) {
      const slide = slideOf(turn);
      if (!slide) throw noSlide();
      const chosen = value as { layout: string };
      await change(Cmd.setSlideLayout({ slide: slide.id, layout: chosen.layout }));
      return t("ai.dravo.layoutApplied");
    },
  };
  const insertSlides = {
    label: t("ai.dravo.insertSlides"),
    async run(value: unknown) {
      if (!state().pres) throw noSlide();
      const ids = await insertOutline(store, value as OutlineSlide[]);
      if (ids === null) throw notApplied();
      return t("ai.dravo.inserted", { count: ids.length });
    },
  };

  return { setNotes, addNotes, replaceText, setAlt, applyLayout, insertSlides };
}
