// The assistant's view of the open presentation: what a request is about
// (the current slide, its selected text box, the deck when asked), the six
// slide actions with their prompts, structured answers, pictures and apply
// entries, the free question, and the pictures the user can attach. Every
// change an answer makes goes through the editor store as one step.
import type { Shape } from "../../platform/model/generated";

import { themeColorMap } from "../../render/chart/labels";
import { chartCode, type ChartCode } from "../../render/chart/loader";
import type { Translate } from "../../platform/i18n/translator";
import { deckOf } from "../../render/scene/slide";
import { SlidePictures } from "../../render/scene/slide_pictures";
import type { EditorStore } from "../../document/store/editor_store";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import type { AiContext, Picture } from "../../platform/assistant/store/ai_store";
import { preparePicture } from "../../platform/assistant/store/pictures";
import { wrapTag } from "../../platform/assistant/store/prompt";
import { CREATE_SLIDES_TOOL, parseOutline } from "../../document/assistant/outline";
import { chartDataTable, documentSize, documentText, layoutsText, outlineText, shapeText } from "../../document/assistant/slide_text";
import { previewLayout, previewOutline } from "./answer_previews";
import { applyEntries } from "./apply_entries";
import { deckView } from "./deck_view";
import { ASK_SYSTEM, PLAIN_TEXT_RULE, TASKS } from "./dravo_prompts";
import { chooseLayoutTool } from "./layout_tool";
import type { AiAdapter, AttachSource, PaneAction } from "./pane_types";
import { EMU_PER_PX } from "../../render/geometry/units";

export { PLAIN_TEXT_RULE } from "./dravo_prompts";
export type { Anchor } from "./deck_view";

export interface DravoAdapterOptions {
  readonly store: EditorStore;
  readonly translate: Translate;
  readonly paths?: ShapePathCache;
  /** Draws slides as pictures; one is made when none is given. */
  readonly slidePictures?: SlidePictures;
  /** Makes a picture ready to be sent (scaled and encoded as needed). */
  readonly prepare?: (url: string, label: string) => Promise<Picture>;
}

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

  const deck = deckView(store);
  const { state, slideList, current, slideNumber, single, textShape, textShapeSelected, layouts, anchor } = deck;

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

  const noSlide = () => new Error(t("ai.dravo.noSlide"));
  const { setNotes, addNotes, replaceText, setAlt, applyLayout, insertSlides } = applyEntries(store, deck, t);

  const pictureOfSelection = async (): Promise<Picture> => {
    const shape = single("picture");
    const url = shape?.kind.kind === "picture" ? store.mediaUrl(shape.kind.value.media) : undefined;
    if (!shape || !url) throw new Error(t("ai.dravo.noPicture"));
    return prepare(url, shape.name || t("ai.dravo.pictureLabel"));
  };

  const actions: PaneAction[] = [
    {
      id: "outline",
      label: t("ai.dravo.outline"),
      input: { placeholder: t("ai.dravo.outlinePlaceholder"), required: true },
      task: (input) => TASKS.outline(input ?? ""),
      tool: { ...CREATE_SLIDES_TOOL, parse: parseOutline },
      preview: (value) => previewOutline(value, t),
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
        return chooseLayoutTool(layouts);
      },
      preview: (value) => previewLayout(value, layouts()),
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
