// The assistant's view of the open presentation: what a request is about
// (the current slide, its selected text box, the deck when asked), the six
// slide actions with their prompts, structured answers, pictures and apply
// entries, the free question, and the pictures the user can attach. Every
// change an answer makes goes through the editor store as one step.
import { Cmd, type Shape, type Slide } from "../../platform/model/generated";
import type { ReactNode } from "react";

import { themeColorMap } from "../../render/chart/labels";
import { chartCode, type ChartCode } from "../../render/chart/loader";
import type { Translate } from "../../platform/i18n/translator";
import { deckOf } from "../../render/scene/slide";
import { SlidePictures } from "../../render/scene/slide_pictures";
import type { EditorStore } from "../../document/store/editor_store";
import { runAfterEdit, textBodyOf } from "../../document/store/ops/context";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { AiError } from "../../platform/assistant/client/types";
import type { AiAdapter, AttachSource, PaneAction } from "./AiPane";
import type { AiContext, Picture, Turn } from "../../platform/assistant/store/ai_store";
import { preparePicture } from "../../platform/assistant/store/pictures";
import { wrapTag } from "../../platform/assistant/store/prompt";
import { CREATE_SLIDES_TOOL, insertOutline, parseOutline, type OutlineSlide } from "../../document/assistant/outline";
import {
  altTextOf, answerLines, chartDataTable, cleanAnswer, documentSize, documentText, layoutList, layoutsText, outlineText,
  rebuildBody, shapeText, slideTextShape, stripListMarker, type LayoutChoice,
} from "../../document/assistant/slide_text";

export const PLAIN_TEXT_RULE =
  "Return only the resulting text – no preface, no quotes around it, no explanations, and no Markdown (no **, #, backticks, tables or list markers); it is inserted into the document exactly as you write it. Separate paragraphs with a blank line.";

const ASK_SYSTEM =
  "Answer the user's request about their document. If the answer is text meant for the document, write it as plain text without Markdown. " +
  PLAIN_TEXT_RULE.replace("it is inserted", "it may be inserted");

const TASKS = {
  outline: (input: string) =>
    `Create presentation slides for this topic or outline: ${input}. Each slide gets a short title, 3 to 6 concise bullet points and brief speaker notes. Use the language of the request.`,
  notes: "Write speaker notes for the current slide: what the presenter should say, in a few short paragraphs of plain text.",
  rewrite: "Rewrite the text of the selected text box (or the slide's body) for a slide: clear, concise, parallel phrasing; one line per bullet; keep the meaning and the language.",
  layout: "Choose the layout of this presentation that fits the current slide's content best.",
  alt:
    "Write alternative text for the attached picture, for people who cannot see it: one or two plain sentences (at most about 250 characters) saying what it shows and, if it carries information (a chart, a diagram, text in it), that information." +
    ' No preface such as "Image of", no quotes, no Markdown. Write it in the language of the document.',
  explainChart:
    "Explain the attached chart: what it shows, the main trend or comparison, and anything notable (highest and lowest values, outliers). Take exact values from the data table in <chart_data>, not from the picture. A short paragraph or a few short lines of plain text, no Markdown.",
};

export interface Anchor {
  readonly slide: number;
  readonly shape?: number;
}

export interface DravoAdapterOptions {
  readonly store: EditorStore;
  readonly translate: Translate;
  readonly paths?: ShapePathCache;
  /** Draws slides as pictures; one is made when none is given. */
  readonly slidePictures?: SlidePictures;
  /** Makes a picture ready to be sent (scaled and encoded as needed). */
  readonly prepare?: (url: string, label: string) => Promise<Picture>;
}

const EMU_PER_PX = 9525;

/** A chart drawn for its frame's size in pixels, at twice that size over white, as a PNG data address. */
function chartPicture(code: ChartCode, shape: Shape, themeColors: Record<string, string>): string {
  if (shape.kind.kind !== "chart") return "";
  const { buildChartScene, buildChartRenderData, drawChartScene, stageChartOptions } = code;
  const w = Math.max(1, Math.round(shape.transform.w / EMU_PER_PX));
  const h = Math.max(1, Math.round(shape.transform.h / EMU_PER_PX));
  const value = shape.kind.value;
  const scene = buildChartScene(value.chart, buildChartRenderData(value), w, h, stageChartOptions(themeColors));
  const canvas = document.createElement("canvas");
  canvas.width = w * 2;
  canvas.height = h * 2;
  const c = canvas.getContext("2d");
  if (!c) return "";
  c.fillStyle = "#ffffff";
  c.fillRect(0, 0, canvas.width, canvas.height);
  c.scale(2, 2);
  drawChartScene(c, scene);
  return canvas.toDataURL("image/png");
}

export function createDravoAdapter(o: DravoAdapterOptions): AiAdapter {
  const { store, translate: t } = o;
  const prepare = o.prepare ?? preparePicture;
  let pictures = o.slidePictures;

  const state = () => store.getState();
  const slideList = () => state().pres?.slides ?? [];
  const current = (): Slide | null => {
    const s = state();
    return s.current === null ? null : (slideList().find((x) => x.id === s.current) ?? null);
  };
  const slideNumber = (slide: Slide) => slideList().indexOf(slide) + 1;
  const selectedShapes = (): Shape[] => {
    const sel = new Set(state().selection);
    return (current()?.shapes ?? []).filter((s) => sel.has(s.id));
  };
  const single = (kind: "picture" | "chart"): Shape | null => {
    const list = selectedShapes();
    return list.length === 1 && list[0].kind.kind === kind ? list[0] : null;
  };
  const textShape = (slide: Slide | null) => (slide ? slideTextShape(slide, state().selection) : null);
  const textShapeSelected = (slide: Slide | null) => {
    const shape = textShape(slide);
    return !!shape && state().selection.includes(shape.id);
  };
  const layouts = (): LayoutChoice[] => layoutList(state().pres?.layouts);

  const anchor = (): Anchor | undefined => {
    const slide = current();
    if (!slide) return undefined;
    const shape = single("picture") ?? single("chart") ?? textShape(slide);
    return shape ? { slide: slide.id, shape: shape.id } : { slide: slide.id };
  };
  /** The turn's slide, else the current one. */
  const slideOf = (turn: Turn): Slide | null => {
    const a = turn.anchor as Anchor | undefined;
    return (a && slideList().find((s) => s.id === a.slide)) || current();
  };
  const shapeOn = (slide: Slide | null, id: number | undefined) => (slide && id !== undefined ? (slide.shapes ?? []).find((s) => s.id === id) ?? null : null);

  const selectionLabel = () => {
    const slide = current();
    if (!slide) return t("ai.dravo.ctxNone");
    const params = { n: slideNumber(slide), count: slideList().length };
    return t(textShapeSelected(slide) ? "ai.dravo.ctxShape" : "ai.dravo.ctxSlide", params);
  };

  const context = (includeDocument: boolean): AiContext => {
    const s = state();
    const slide = current();
    const count = slideList().length;
    const facts: string[] = [];
    if (slide) facts.push(`Current slide: ${slideNumber(slide)} of ${count}, layout ${slide.layout}`);
    else facts.push("No slide selected");
    facts.push(`Layouts of this presentation: ${layoutsText(layouts())}`);
    const shapeSelected = textShapeSelected(slide);
    if (shapeSelected) facts.push("The selection is one text box of the current slide.");
    let selection = "";
    if (slide) {
      if (shapeSelected) selection = shapeText(textShape(slide));
      else selection = outlineText(slide) + (slide.notes ? `\nSpeaker notes: ${slide.notes}` : "");
    }
    return {
      app: "dravo",
      title: s.name ?? t("doc.untitled"),
      description: `Presentation with ${count} slide(s).`,
      selectionLabel: selectionLabel(),
      selection,
      facts,
      ...(includeDocument ? { document: documentText(slideList()) } : {}),
    };
  };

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

  const pictureOfSelection = async (): Promise<Picture> => {
    const shape = single("picture");
    const url = shape?.kind.kind === "picture" ? store.mediaUrl(shape.kind.value.media) : undefined;
    if (!shape || !url) throw new Error(t("ai.dravo.noPicture"));
    return prepare(url, shape.name || t("ai.dravo.pictureLabel"));
  };

  const chooseLayoutTool = () => {
    const list = layouts();
    return {
      name: "choose_layout",
      description: "The slide layout of this presentation that fits the slide's content best.",
      schema: {
        type: "object",
        properties: {
          layout: { type: "string", enum: list.map((l) => l.id), description: `One of: ${layoutsText(list)}.` },
          reason: { type: "string", description: "One sentence why." },
        },
        required: ["layout", "reason"],
        additionalProperties: false,
      },
    };
  };

  const previewOutline = (value: unknown): ReactNode => (
    <ol data-testid="ai-outline-preview" className="list-decimal pl-5 text-sm">
      {(value as OutlineSlide[]).map((s, i) => (
        <li key={i}>
          <span className="font-medium">{s.title}</span>
          {` · ${t("ai.dravo.bullets", { count: s.bullets.length })}`}
        </li>
      ))}
    </ol>
  );
  const previewLayout = (value: unknown): ReactNode => {
    const v = value as { layout: string; reason: string };
    const name = layouts().find((l) => l.id === v.layout)?.name ?? v.layout;
    return (
      <div data-testid="ai-layout-preview" className="text-sm">
        <div className="font-medium">{name}</div>
        {v.reason && <div className="text-xs text-ui-muted">{v.reason}</div>}
      </div>
    );
  };

  const actions: PaneAction[] = [
    {
      id: "outline",
      label: t("ai.dravo.outline"),
      input: { placeholder: t("ai.dravo.outlinePlaceholder"), required: true },
      task: (input) => TASKS.outline(input ?? ""),
      tool: { ...CREATE_SLIDES_TOOL, parse: parseOutline },
      preview: previewOutline,
      apply: [insertSlides],
      unavailable: () => null,
    },
    {
      id: "notes",
      label: t("ai.dravo.notes"),
      task: () => TASKS.notes,
      system: PLAIN_TEXT_RULE,
      apply: [setNotes],
      unavailable: () => (current() ? null : t("ai.dravo.noSlide")),
    },
    {
      id: "rewrite",
      label: t("ai.dravo.rewrite"),
      task: () => TASKS.rewrite,
      system: `${PLAIN_TEXT_RULE} Write one bullet per line, without list markers.`,
      apply: [replaceText],
      unavailable: () => (textShape(current()) ? null : t("ai.dravo.noText")),
    },
    {
      id: "layout",
      label: t("ai.dravo.layout"),
      task: () => TASKS.layout,
      get tool() {
        const spec = chooseLayoutTool();
        return {
          ...spec,
          parse(result: unknown) {
            const r = result as Record<string, unknown> | null;
            if (typeof r !== "object" || r === null || typeof r.layout !== "string") throw new AiError("badResponse", "The model's answer is not a valid layout");
            if (!layouts().some((l) => l.id === r.layout)) throw new AiError("badResponse", "The model's answer is not a valid layout of this presentation");
            if (r.reason !== undefined && typeof r.reason !== "string") throw new AiError("badResponse", "The model's answer is not a valid layout");
            return { layout: r.layout, reason: (r.reason as string | undefined) ?? "" };
          },
        };
      },
      preview: previewLayout,
      apply: [applyLayout],
      unavailable: () => (current() ? null : t("ai.dravo.noSlide")),
    },
    {
      id: "alt",
      label: t("ai.dravo.describePicture"),
      task: () => TASKS.alt,
      system: PLAIN_TEXT_RULE,
      attachments: async () => ({ images: [await pictureOfSelection()] }),
      apply: [setAlt],
      unavailable: () => (single("picture") ? null : t("ai.dravo.noPicture")),
    },
    {
      id: "explainChart",
      label: t("ai.dravo.explainChart"),
      task: () => TASKS.explainChart,
      async attachments() {
        const shape = single("chart");
        if (!shape || shape.kind.kind !== "chart") throw new Error(t("ai.dravo.noChart"));
        const label = shape.name || t("ai.dravo.chartLabel");
        const code = await chartCode.load();
        const url = chartPicture(code, shape, themeColorMap(state().pres?.theme));
        const images = url ? [await prepare(url, label)] : [];
        return { images, text: wrapTag("chart_data", chartDataTable(code.buildChartRenderData(shape.kind.value))) };
      },
      apply: [addNotes],
      unavailable: () => (single("chart") ? null : t("ai.dravo.noChart")),
    },
  ];

  const free: PaneAction = {
    id: "ask",
    label: t("ai.pane.ask"),
    input: { placeholder: t("ai.pane.promptPlaceholder"), required: true },
    task: (input) => input ?? "",
    system: ASK_SYSTEM,
    apply: [replaceText, setNotes],
  };

  const sources: AttachSource[] = [
    {
      label: t("ai.pane.attachPicture"),
      unavailable: () => (single("picture") ? null : t("ai.dravo.noPicture")),
      async load() {
        const shape = single("picture");
        const url = shape?.kind.kind === "picture" ? store.mediaUrl(shape.kind.value.media) : undefined;
        if (!shape || !url) throw new Error(t("ai.dravo.noPicture"));
        return { url, label: shape.name || t("ai.dravo.pictureLabel") };
      },
    },
    {
      label: t("ai.dravo.attachSlide"),
      unavailable: () => (current() ? null : t("ai.dravo.noSlide")),
      async load() {
        const slide = current();
        const pres = state().pres;
        if (!slide || !pres) throw noSlide();
        pictures ??= new SlidePictures();
        const media = { get: (id: number) => store.mediaUrl(id) };
        const [url] = await pictures.render(deckOf(pres), [slide], media, { pixelRatio: 2, mediaVersion: state().mediaVersion, ...(o.paths ? { paths: o.paths } : {}) });
        if (!url) throw new Error(t("ai.dravo.noSlideImage"));
        return { url, label: t("ai.dravo.slideLabel", { n: slideNumber(slide) }) };
      },
    },
  ];

  return {
    actions: () => actions,
    freeQuestion: () => free,
    attachSources: () => sources,
    context,
    anchor,
    selectionLabel,
    hasSelection: () => current() !== null,
    documentSize: () => documentSize(slideList()),
    appName: () => "Corvane Dravo",
    subscribe: (listener) => store.subscribe(() => listener()),
  };
}
