// A bare page for the editing stage's tests: the stage over an editor store
// whose requests go to window.__stageDispatch (a real dravo-core on the
// test's side, every request recorded there).
import "../src/app/styles.css";
import Konva from "konva";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import { Translator } from "../src/platform/i18n/translator";
import sharedEnglish from "../src/platform/i18n/shared.en.json";
import dravoEnglish from "../src/platform/i18n/dravo.en.json";
import type { DravoCommand, Shape } from "../src/platform/model/generated";
import { select } from "../src/document/store/ops/arrange";
import { action } from "../src/views/actions/registry";
import { stepHandle as stepHandleOp } from "../src/document/store/ops/handles";
import { updateView } from "../src/document/store/ops/view";
import { setDrawMode } from "../src/document/store/ops/drawing";
import { armCustomPath, selectAnimation } from "../src/document/store/ops/animations";
import { setEditPoints, startCrop } from "../src/document/store/ops/points";
import { moveCellEdit } from "../src/document/store/ops/tables";
import { addSlide as addSlideOp, selectSlide } from "../src/document/store/ops/slides";
import type { CellMove } from "../src/document/store/table_cells";
import { ShapePathCache } from "../src/render/geometry/shape_path_cache";
import { EditorStage, type EditorStageProps } from "../src/views/stage/EditorStage";
import { buildSlideScene, deckOf } from "../src/render/scene/slide";
import { canvasMeasure } from "../src/render/scene/text_style";
import { entryStore } from "./entry_store";

declare global {
  interface Window {
    __stageDispatch(request: string): Promise<string>;
  }
}

const tr = new Translator();
tr.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
const paths = new ShapePathCache();
/** How long each request took to come back, as the page sees it (ms). */
export const dispatchTimes: number[] = [];
const entry = entryStore(async (request) => {
  const t = performance.now();
  const reply = await window.__stageDispatch(request);
  dispatchTimes.push(performance.now() - t);
  return reply;
}, { translate: tr.bind("en"), shapePaths: paths });
export const { store, shapes, undo, presentationText, settled } = entry;
const root = createRoot(document.getElementById("root")!);
/** Further stage properties the next mount passes (an entry built on this one sets them). */
export const stageExtras: { -readonly [K in keyof EditorStageProps]?: EditorStageProps[K] } = {};

/** A new presentation with the shapes on its slide and the commands applied, shown at `scale` on a stage of that size. */
export async function mount(shapes: Shape[], commands: DravoCommand[], width: number, height: number, scale: number, touch = false): Promise<number> {
  await entry.freshDeck(shapes, commands);
  flushSync(() => root.render(<EditorStage store={store} paths={paths} width={width} height={height} scale={scale} touch={touch} {...stageExtras} />));
  return store.getState().current ?? -1;
}

let freshStages = 0;
/**
 * A stage of its own (not the one drawn before) of those shapes and
 * commands, with `ids` selected before it first draws; answers, from its
 * first frame, whether its top layer shows and the colours it has drawn
 * (red, green, blue, alpha) in the 5 × 5 pixels round stage point (x, y).
 */
export async function firstFrame(shapes: Shape[], commands: DravoCommand[], ids: number[], x: number, y: number): Promise<{ shown: boolean; colours: number[][] }> {
  await entry.freshDeck(shapes, commands);
  select(store, ids);
  flushSync(() => root.render(<EditorStage key={`fresh-${++freshStages}`} store={store} paths={paths} width={1280} height={720} scale={1} {...stageExtras} />));
  // Registered after the stage asked for its first draw: called in that frame, after the draw and before the paint.
  return new Promise((resolve) => requestAnimationFrame(() => {
    const top = Konva.stages.at(-1)!.getLayers().at(-1)!;
    const canvas = top.getCanvas();
    const r = canvas.getPixelRatio();
    const { data } = canvas.getContext()._context.getImageData(Math.round((x - 2) * r), Math.round((y - 2) * r), Math.round(5 * r), Math.round(5 * r));
    const colours: number[][] = [];
    for (let i = 0; i < data.length; i += 4) colours.push([data[i]!, data[i + 1]!, data[i + 2]!, data[i + 3]!]);
    resolve({ shown: top.isVisible(), colours });
  }));
}

export const currentSlide = () => store.getState().current;
/** A blank slide after the current one, which it shows; answers its id. */
export const addBlankSlide = () => addSlideOp(store, "blank");
export const showSlide = (id: number) => selectSlide(store, id);
export const selectShapes = (ids: number[]) => select(store, ids);
export const setView = (fields: Record<string, unknown>) => updateView(store, fields);
export const state = () => {
  const s = store.getState();
  return { selection: s.selection, toasts: s.toasts.map((t) => t.text), canUndo: s.canUndo, editing: s.editing };
};
export const run = (command: DravoCommand) => store.run(command);
/** The transformer's offered anchors and the nodes it holds. */
export const transformer = () => {
  const tr = Konva.stages[0]?.findOne("Transformer") as Konva.Transformer | undefined;
  return { anchors: tr?.enabledAnchors() ?? [], nodes: tr?.nodes().length ?? 0 };
};
/** The transformer's turn and its box beside the box round its nodes (stage pixels, without line widths). */
export const transformerBox = () => {
  const tr = Konva.stages[0]?.findOne("Transformer") as Konva.Transformer | undefined;
  const rects = (tr?.nodes() ?? []).map((n) => n.getClientRect({ skipStroke: true }));
  const x0 = Math.min(...rects.map((r) => r.x)), y0 = Math.min(...rects.map((r) => r.y));
  const x1 = Math.max(...rects.map((r) => r.x + r.width)), y1 = Math.max(...rects.map((r) => r.y + r.height));
  return { rotation: tr?.rotation() ?? 0, box: { x: tr?.x() ?? 0, y: tr?.y() ?? 0, w: tr?.width() ?? 0, h: tr?.height() ?? 0 }, nodes: { x: x0, y: y0, w: x1 - x0, h: y1 - y0 } };
};
/** The absolute places of the stage's nodes of that name. */
export const nodesNamed = (name: string) => (Konva.stages[0]?.find(`.${name}`) ?? []).map((n) => n.getAbsolutePosition());
export const stepHandle = (step: 1 | -1) => stepHandleOp(store, step);
/** Runs the store's step of the window action of that name, as its key does. */
export const keyAction = async (name: string) => {
  let step: unknown;
  action(name).run?.({ store: (f) => ((step = f(store)), true), key: null });
  await step;
};
/** Waits for the outlines the stage asked for. */
export const outlines = async () => {
  for (let i = 0; i < 50 && paths.version === 0; i++) await new Promise((r) => setTimeout(r, 20));
  return paths.version;
};
export const arm = (choice: string | null) => setDrawMode(store, choice);
export const armPath = () => armCustomPath(store, true);
export const modes = () => ({ drawMode: store.getState().drawMode, pathDraw: store.getState().pathDraw });
export const editPoints = (on: boolean) => setEditPoints(store, on);
export const crop = () => startCrop(store);
export const showAnimations = () => store.set({ ribbonTab: "animations" });
export const showHome = () => store.set({ ribbonTab: "home" });
export const animSelection = () => store.getState().animSelection;
export const pickAnimation = (id: number) => selectAnimation(store, id);
export const animations = () => {
  const s = store.getState();
  return s.pres?.slides.find((x) => x.id === s.current)?.animations ?? [];
};
/**
 * The slide layer's pixels as they stand (the layer drawing only where it
 * changed) against a whole draw of it on the same canvas: how many bytes
 * differ, and how many of the bytes of the canvas are not blank.
 */
export const slideLayerAgainstWholeDraw = () => {
  const layer = Konva.stages[0]?.getLayers()[0];
  if (!layer) return null;
  layer.draw();
  const canvas = layer.getCanvas();
  const context = canvas.getContext()._context;
  const shown = context.getImageData(0, 0, canvas.width, canvas.height).data;
  Konva.Layer.prototype.drawScene.call(layer);
  const whole = context.getImageData(0, 0, canvas.width, canvas.height).data;
  let differing = 0, painted = 0, most = 0;
  const at: number[][] = [];
  for (let i = 0; i < whole.length; i++) {
    if (whole[i] !== shown[i]) {
      differing++;
      most = Math.max(most, Math.abs(whole[i]! - shown[i]!));
      if (at.length < 8) at.push([(i >> 2) % canvas.width, Math.floor((i >> 2) / canvas.width), whole[i]!, shown[i]!]);
    }
    if (whole[i] !== 0) painted++;
  }
  return { differing, painted, most, at };
};
/** The shape ids of the slide's layer in drawing order. */
export const drawnOrder = () => (Konva.stages[0]?.getLayers()[0]?.find(".shape") ?? []).filter((n) => n.isVisible()).map((n) => n.getAttr("shapeId") as number);
/** How long building the current slide's scene takes (ms), for the benchmark's account. */
export const timeScene = () => {
  const s = store.getState();
  const slide = s.pres!.slides.find((x) => x.id === s.current)!;
  const deck = deckOf(s.pres!);
  // Copies of the shapes: built from scratch, and the stage's own nodes of them stay as they are.
  const fresh = { ...slide, shapes: slide.shapes?.map((x) => ({ ...x })) };
  const t = performance.now();
  buildSlideScene({ deck, slide: fresh, media: { get: () => undefined }, interactive: true, prompts: true, measure: canvasMeasure, paths });
  return performance.now() - t;
};
/** The cell selection and the edit, for the table overlay's checks. */
export const cells = () => {
  const s = store.getState();
  return { cellSel: s.cellSel, editing: s.editing, selection: s.selection };
};
export const moveCell = (move: CellMove) => moveCellEdit(store, move);
