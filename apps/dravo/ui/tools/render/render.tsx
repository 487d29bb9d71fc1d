// The page of render-slides.mjs: opens a PPTX through the page's document
// core, draws every visible slide with the slide scene view and hands back
// one PNG data URL a slide.
import type Konva from "konva";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { Layer, Stage } from "react-konva";

import type { PresentationData, Slide } from "../../src/platform/model/generated";
import { DocumentClient } from "../../src/document/store/client";
import { ShapePathCache } from "../../src/render/geometry/shape_path_cache";
import { emuToPx, pxToEmu } from "../../src/render/geometry/units";
import { chartPictureUrlsOf } from "../../src/render/chart/picture_url";
import { imageLoaded } from "../../src/render/scene/picture";
import { deckOf } from "../../src/render/scene/slide";
import { drawnShapeQueries } from "../../src/render/scene/slide_pictures";
import { SlideScene } from "../../src/render/scene/SlideScene";
import { drawChangedOnly } from "../../src/render/scene/changed_region";
import { drawHitOnDemand } from "../../src/render/scene/hit_on_demand";
import { loadDrawnWith } from "../../src/render/scene/builtin_table_styles_loader";

const frame = () => new Promise<void>((r) => requestAnimationFrame(() => setTimeout(r, 0)));

const bridge = () => {
  const b = window.__corvaneBridge;
  if (!b) throw new Error("no bridge");
  return b;
};

const client = new DocumentClient({
  async dispatch(request) {
    const reply = await bridge().invoke("dispatch", { request: JSON.stringify(request) });
    return typeof reply === "string" ? JSON.parse(reply) : reply;
  },
});

export interface SlideDrawn {
  /** The ids of the top-level shape nodes drawn, bottom to top. */
  shapes: number[];
  /** The shape ids under the inherited-shapes group. */
  inherited: number[];
  /** The slide's own shapes that are not hidden, in order. */
  expected: number[];
  /** The boxes of the chart frames, in slide pixels. */
  charts: { x: number; y: number; width: number; height: number }[];
}

/** What a deliberately broken renderer leaves out, for checking that the outside comparison notices. */
export type Breakage = "tints" | "inherited";

/** Every theme colour's tint set to 0 and every colour modification dropped. */
function withoutTints<T>(value: T): T {
  return JSON.parse(JSON.stringify(value), (k, v) => (k === "tint" && typeof v === "number" ? 0 : k === "mods" && Array.isArray(v) ? [] : v)) as T;
}

/** The presentation as a renderer that lost what slides inherit (master and layout placeholders, text styles, shapes). */
function broken(pres: PresentationData & { slides: Slide[] }, how: Breakage | undefined): PresentationData & { slides: Slide[] } {
  if (how === "tints") return withoutTints(pres);
  if (how !== "inherited") return pres;
  const bare = <L extends object>(l: L): L => ({ ...l, placeholders: [], shapes: [], textStyles: undefined });
  const layouts = <L extends object>(list: L[] | null | undefined): L[] => (list ?? []).map(bare);
  return {
    ...pres, master: pres.master ? bare(pres.master) : pres.master, layouts: layouts(pres.layouts),
    designs: (pres.designs ?? []).map((d) => ({ ...d, master: bare(d.master), layouts: layouts(d.layouts) })),
  };
}

async function render(bytesBase64: string, name: string, dpi: number, breakage?: Breakage, fragmentNodes = false): Promise<{ slides: string[]; drawn: SlideDrawn[] } | { error: string }> {
  let pres: PresentationData & { slides: Slide[] };
  try {
    pres = (await client.openPptx(bytesBase64, name)).presentation as PresentationData & { slides: Slide[] };
  } catch (e) {
    return { error: e instanceof Error ? e.message : String(e) };
  }
  pres = broken(pres, breakage);
  const media = new Map<number, string>();
  for (const m of pres.media ?? []) media.set(m.id, `data:${m.contentType};base64,${m.data}`);
  await Promise.all([...media.values(), ...chartPictureUrlsOf([pres.slides, pres.layouts, pres.master, pres.designs])].map(imageLoaded));
  const paths = new ShapePathCache();
  paths.setFetcher((queries) => client.shapePaths(queries));
  const deck = deckOf(pres);
  await paths.ensure(drawnShapeQueries(deck, pres.slides)).catch(() => undefined);
  // The chart code and the built-in table styles the slides need, loaded on first use.
  await loadDrawnWith(pres);
  await document.fonts.ready;
  const w = emuToPx(deck.slideSize.w), h = emuToPx(deck.slideSize.h);
  // The render page's root, else (a page the view was brought into) the body.
  const host = document.getElementById("root") ?? document.body;
  const out: string[] = [];
  const drawn: SlideDrawn[] = [];
  for (const slide of pres.slides) {
    if (slide.hidden) continue;
    const box = document.createElement("div");
    host.append(box);
    const root = createRoot(box);
    let stage: Konva.Stage | null = null;
    flushSync(() => {
      root.render(
        <Stage width={w} height={h} listening={false} ref={(s) => { stage = s; }}>
          <Layer listening={false}>
            <SlideScene deck={deck} slide={slide} media={media} mediaVersion={0} paths={paths} fragmentNodes={fragmentNodes} />
          </Layer>
        </Stage>,
      );
    });
    // Images found in the page's cache show after the view's effects ran.
    for (let i = 0; i < 3; i++) await frame();
    const st = stage as Konva.Stage | null;
    if (!st) continue;
    out.push(st.toDataURL({ pixelRatio: dpi / 96, mimeType: "image/png" }));
    const group = st.findOne(".master-shapes") as Konva.Group | undefined;
    drawn.push({
      shapes: st.find(".shape").map((n) => n.getAttr("shapeId") as number),
      inherited: group ? group.getChildren().map((n: Konva.Node) => n.getAttr("shapeId") as number) : [],
      expected: (slide.shapes ?? []).filter((x) => !x.hidden).map((x) => x.id),
      charts: st.find(".chart-hit").map((n) => n.getClientRect({ relativeTo: st })),
    });
    root.unmount();
    box.remove();
  }
  return { slides: out, drawn };
}

const median = (xs: number[]) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)] ?? 0;
const p95 = (xs: number[]) => xs.slice().sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * 0.95))] ?? 0;

/** Draws the stage's layers now and waits for the pixels (one read). */
function paintNow(stage: Konva.Stage) {
  for (const layer of stage.getLayers()) layer.draw();
  stage.getLayers()[0]?.getContext()._context.getImageData(0, 0, 1, 1);
}

export interface SceneBenchResult {
  /**
   * coldMs: the first paint with an empty outline cache (the view draws its
   * fallback shapes and asks the core for the outlines in one batch);
   * outlinesMs: from the start of such a paint until the outlines that
   * came back are drawn in place of the fallbacks, of which landedPaintMs is
   * the repaint after they landed and the rest the wait for the core.
   */
  slides: { name: string; warmMs: number; coldMs: number; outlinesMs: number; landedPaintMs: number }[];
  editMs: number[];
  dragP95Ms: number[];
}

/**
 * The slide view's timings: per visible slide the first paint with warm
 * caches (inputs handed to the view → pixels drawn) and with a cold outline
 * cache (the view draws fallback shapes while the outlines of the slide's
 * shapes and of those it inherits are asked for), and the time until those
 * outlines are drawn, each the median of `runs`;
 * the repaint after one shape of the slide moves; and the frame time (p95)
 * of dragging one of its nodes in 120 steps.
 */
async function sceneBench(pres: PresentationData & { slides: Slide[] }, label: string, runs: number): Promise<SceneBenchResult> {
  const media = new Map<number, string>();
  for (const m of pres.media ?? []) media.set(m.id, `data:${m.contentType};base64,${m.data}`);
  await Promise.all([...media.values(), ...chartPictureUrlsOf([pres.slides, pres.layouts, pres.master, pres.designs])].map(imageLoaded));
  const deck = deckOf(pres);
  const warmPaths = new ShapePathCache();
  warmPaths.setFetcher((queries) => client.shapePaths(queries));
  await warmPaths.ensure(drawnShapeQueries(deck, pres.slides)).catch(() => undefined);
  await loadDrawnWith(pres);
  await document.fonts.ready;
  const w = emuToPx(deck.slideSize.w), h = emuToPx(deck.slideSize.h);
  const box = document.createElement("div");
  (document.getElementById("root") ?? document.body).append(box);
  const root = createRoot(box);
  let stage: Konva.Stage | null = null;
  const show = (slide: Slide | null, paths: ShapePathCache, interactive = false) => flushSync(() => {
    root.render(
      <Stage width={w} height={h} listening={interactive} ref={(s) => { stage = s; }}>
        <Layer listening={interactive}>
          {slide && <SlideScene deck={deck} slide={slide} media={media} mediaVersion={0} paths={paths} interactive={interactive} />}
        </Layer>
      </Stage>,
    );
  });
  const out: SceneBenchResult = { slides: [], editMs: [], dragP95Ms: [] };
  let stopStageDrawing: (() => void) | null = null;
  try {
    const visible = pres.slides.filter((s) => !s.hidden);
    for (const [i, slide] of visible.entries()) {
      // Warm: the page's images, fonts and outlines all at hand; a fresh
      // slide object each time, so that nothing of the last scene is reused.
      show(null, warmPaths);
      show({ ...slide }, warmPaths);
      paintNow(stage!);
      const warm: number[] = [], cold: number[] = [], outlines: number[] = [], landed: number[] = [];
      for (let r = 0; r < runs; r++) {
        show(null, warmPaths);
        const t = performance.now();
        show({ ...slide }, warmPaths);
        paintNow(stage!);
        warm.push(performance.now() - t);
      }
      // Cold: each paint with an empty cache of its own, one after another
      // as the warm paints are; the batches they send are answered after.
      const coldRuns = Math.max(3, Math.floor(runs / 3));
      const sent: Promise<unknown>[] = [];
      const emptyCache = () => {
        const paths = new ShapePathCache();
        paths.setFetcher((q) => {
          const answer = client.shapePaths(q);
          sent.push(answer);
          return answer;
        });
        return paths;
      };
      for (let r = 0; r < coldRuns; r++) {
        show(null, warmPaths);
        const paths = emptyCache();
        const t = performance.now();
        show({ ...slide }, paths);
        paintNow(stage!);
        cold.push(performance.now() - t);
      }
      show(null, warmPaths);
      await Promise.resolve();
      await Promise.all(sent).catch(() => undefined);
      // Until the outlines are drawn: the view's batch is answered, stored
      // (heard before the view's own listener) and drawn in place of the
      // fallbacks.
      for (let r = 0; r < coldRuns; r++) {
        show(null, warmPaths);
        sent.length = 0;
        const paths = emptyCache();
        let l = Number.NaN;
        const stopListening = paths.subscribe(() => { l = performance.now(); });
        const t = performance.now();
        show({ ...slide }, paths);
        paintNow(stage!);
        await Promise.resolve();
        await Promise.all(sent).catch(() => undefined);
        stopListening();
        if (Number.isNaN(l)) l = performance.now();
        flushSync(() => undefined);
        paintNow(stage!);
        const end = performance.now();
        landed.push(end - l);
        outlines.push(end - t);
      }
      out.slides.push({ name: `${label} slide ${i + 1}`, warmMs: median(warm), coldMs: median(cold), outlinesMs: median(outlines), landedPaintMs: median(landed) });
    }
    // One shape of the first slide moved: the view redraws that slide.
    const first = visible[0];
    const moved = first?.shapes?.find((s) => !s.hidden);
    if (first && moved) {
      show(first, warmPaths, true);
      // As on the editor's stage: the slide layer's hit graph is drawn when
      // a pointer needs it, not with every draw, and the layer is drawn
      // again where it changed.
      const stopHit = drawHitOnDemand(stage!.getLayers()[0]!);
      const stopChanged = drawChangedOnly(stage!.getLayers()[0]!);
      stopStageDrawing = () => { stopChanged(); stopHit(); };
      paintNow(stage!);
      for (let r = 0; r < runs; r++) {
        const t0 = moved.transform;
        const next = { ...first, shapes: first.shapes!.map((s) => (s === moved ? { ...s, transform: { ...t0, x: t0.x + pxToEmu(r + 1) } } : s)) };
        const t = performance.now();
        show(next, warmPaths, true);
        paintNow(stage!);
        out.editMs.push(performance.now() - t);
      }
      // Dragging one node of the interactive scene: each step moves it and
      // draws the layer.
      const node = (stage as Konva.Stage | null)?.findOne(".shape");
      if (node) {
        const frames: number[] = [];
        const start = node.position();
        for (let step = 1; step <= 120; step++) {
          const t = performance.now();
          node.position({ x: start.x + step, y: start.y + step / 2 });
          paintNow(stage!);
          frames.push(performance.now() - t);
        }
        out.dragP95Ms.push(p95(frames));
      }
    }
  } finally {
    stopStageDrawing?.();
    root.unmount();
    box.remove();
  }
  return out;
}

async function sceneBenchOf(bytesBase64: string | null, name: string, runs: number, given?: PresentationData): Promise<SceneBenchResult | { error: string }> {
  let pres: PresentationData & { slides: Slide[] };
  try {
    pres = (given ?? (await client.openPptx(bytesBase64 ?? "", name)).presentation) as PresentationData & { slides: Slide[] };
  } catch (e) {
    return { error: e instanceof Error ? e.message : String(e) };
  }
  return sceneBench(pres, name, runs);
}

(window as unknown as { __dravoRender: typeof render }).__dravoRender = render;
(window as unknown as { __dravoSceneBench: typeof sceneBenchOf }).__dravoSceneBench = sceneBenchOf;
document.body.dataset.ready = "1";
