// Pictures of whole slides: each slide drawn off screen by the slide scene
// view at its pixel size, once its media pictures, fonts and (for a slide
// with a chart) the chart code are ready, and exported as a PNG data URL. A picture is kept per slide object for the
// same deck; a slide whose object or deck changed is drawn again.

import type Konva from "konva";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { Layer, Stage } from "react-konva";

import { shapeQueries, slideShapeQueries } from "../geometry/shape_path";
import type { PathQuery, Shape, Slide } from "../../platform/model/generated";
import type { ShapePathCache } from "../geometry/shape_path_cache";
import { chartPictureUrlsOf } from "../chart/picture_url";
import { loadDrawnWith } from "./builtin_table_styles_loader";
import { imageLoaded } from "./picture";
import { inheritedShapes, slideDeck, type Deck } from "./slide";
import { SlideScene } from "./SlideScene";
import { EMU_PER_PX } from "../geometry/units";


/** The media pictures of a document by id, as image URLs. */
export type MediaUrls = { get(id: number): string | undefined } | ReadonlyMap<number, string>;

/** How long a frame or the preparation of pictures is waited for at most (a hidden window may draw no frames). */
export const FRAME_WAIT_MS = 250;
export const PREPARE_WAIT_MS = 10_000;

const within = (ms: number, p: Promise<unknown>) =>
  Promise.race([p.then(() => undefined, () => undefined), new Promise<void>((done) => setTimeout(done, ms))]);

const nextFrame = () => within(FRAME_WAIT_MS, new Promise<void>((done) => requestAnimationFrame(() => done())));

/** The media ids a list of shapes draws (pictures, picture fills, media frames), groups entered. */
export function mediaIdsOf(value: unknown, out = new Set<number>(), depth = 0): Set<number> {
  if (depth > 64 || value === null || typeof value !== "object") return out;
  if (Array.isArray(value)) {
    for (const v of value) mediaIdsOf(v, out, depth + 1);
    return out;
  }
  for (const [k, v] of Object.entries(value)) {
    if ((k === "media" || k === "poster") && typeof v === "number") out.add(v);
    else mediaIdsOf(v, out, depth + 1);
  }
  return out;
}

/** The font names a list of shapes names (named run fonts) and the theme's Latin fonts. */
export function fontsInUse(shapes: readonly Shape[], deck: Deck): Set<string> {
  const out = new Set<string>();
  if (deck.theme) {
    out.add(deck.theme.fonts.majorLatin);
    out.add(deck.theme.fonts.minorLatin);
  }
  const visit = (value: unknown, depth: number) => {
    if (depth > 64 || value === null || typeof value !== "object") return;
    if (Array.isArray(value)) {
      for (const v of value) visit(v, depth + 1);
      return;
    }
    const o = value as Record<string, unknown>;
    const f = o.font as { kind?: unknown; value?: unknown } | undefined;
    if (f && f.kind === "named" && typeof f.value === "string") out.add(f.value);
    for (const v of Object.values(o)) visit(v, depth + 1);
  };
  visit(shapes, 0);
  out.delete("");
  return out;
}

/** Resolves once the fonts the slides use (with their masters' and layouts' shapes) are loaded. */
export async function fontReadiness(slides: readonly Slide[], deck: Deck): Promise<void> {
  const fonts = typeof document !== "undefined" ? document.fonts : undefined;
  if (!fonts) return;
  const shapes: Shape[] = [];
  for (const s of slides) shapes.push(...(s.shapes ?? []), ...inheritedShapes(slideDeck(deck, s, undefined), s, undefined));
  const names = fontsInUse(shapes, deck);
  await Promise.all([...names].map((n) => fonts.load(`16px "${n.replace(/["\\]/g, "")}"`).catch(() => undefined)));
  await fonts.ready;
}

export interface SlidePictureOptions {
  readonly paths?: ShapePathCache;
  /** Device pixels per slide pixel; 2 unless given. */
  readonly pixelRatio?: number;
  /** The media's version: pictures drawn under another one are drawn again. */
  readonly mediaVersion?: number;
}

/** The outline queries of what the slides draw: their own shapes and the master and layout shapes under them. */
export function drawnShapeQueries(deck: Deck, slides: readonly Slide[]): PathQuery[] {
  const inherited = new Set<Shape>();
  for (const s of slides) for (const x of inheritedShapes(slideDeck(deck, s, undefined), s, undefined)) inherited.add(x);
  return [...slideShapeQueries(slides), ...shapeQueries([...inherited])];
}

/** Draws slides off screen and keeps their pictures while the slide objects and the deck stay. */
export class SlidePictures {
  private cache = new WeakMap<Slide, { deck: Deck; ratio: number; media: number; url: string }>();
  private queue: Promise<unknown> = Promise.resolve();

  /**
   * The PNG data URL of each slide, in order; "" for a slide that failed to
   * export. Calls run one after another, so a later call finds what an
   * earlier one drew.
   */
  render(deck: Deck, slides: readonly Slide[], media: MediaUrls, options: SlidePictureOptions = {}): Promise<string[]> {
    const run = this.queue.then(() => this.renderNow(deck, slides, media, options));
    this.queue = run.catch(() => undefined);
    return run;
  }

  private async renderNow(deck: Deck, slides: readonly Slide[], media: MediaUrls, options: SlidePictureOptions): Promise<string[]> {
    const ratio = options.pixelRatio ?? 2;
    const version = options.mediaVersion ?? 0;
    const kept = (s: Slide) => {
      const c = this.cache.get(s);
      return c && c.deck === deck && c.ratio === ratio && c.media === version ? c : null;
    };
    const todo = slides.filter((s) => !kept(s));
    if (todo.length > 0) {
      await this.prepare(deck, todo, media, options.paths);
      for (const s of todo) {
        const url = await drawSlide(deck, s, media, ratio, options.paths).catch(() => "");
        if (url !== "") this.cache.set(s, { deck, ratio, media: version, url });
      }
    }
    return slides.map((s) => kept(s)?.url ?? "");
  }

  private async prepare(deck: Deck, slides: readonly Slide[], media: MediaUrls, paths: ShapePathCache | undefined): Promise<void> {
    const shapes: unknown[] = [];
    for (const s of slides) shapes.push(s.shapes ?? [], s.background ?? null, inheritedShapes(slideDeck(deck, s, undefined), s, undefined));
    shapes.push(deck.master?.background ?? null, deck.layouts.map((l) => l.background ?? null));
    const urls = [...mediaIdsOf(shapes)].map((id) => media.get(id)).filter((u): u is string => typeof u === "string");
    // The pictures of chart fills, drawn from their own bytes.
    urls.push(...chartPictureUrlsOf(shapes));
    await within(PREPARE_WAIT_MS, Promise.all([
      ...urls.map(imageLoaded),
      // A chart is drawn only once the chart code is there, a table once the built-in styles are.
      loadDrawnWith(shapes),
      fontReadiness(slides, deck),
      paths ? paths.ensure(drawnShapeQueries(deck, slides)).catch(() => undefined) : Promise.resolve(),
    ]));
  }
}

/** One slide drawn on a hidden stage of its pixel size and exported after two frames. */
async function drawSlide(deck: Deck, slide: Slide, media: MediaUrls, ratio: number, paths: ShapePathCache | undefined): Promise<string> {
  const own = slideDeck(deck, slide, undefined);
  const w = own.slideSize.w / EMU_PER_PX;
  const h = own.slideSize.h / EMU_PER_PX;
  const box = document.createElement("div");
  box.setAttribute("aria-hidden", "true");
  box.style.cssText = "position:fixed;left:-100000px;top:0;pointer-events:none;";
  document.body.append(box);
  const root = createRoot(box);
  try {
    let stage: Konva.Stage | null = null;
    flushSync(() => {
      root.render(
        <Stage width={w} height={h} listening={false} ref={(s) => void (stage = s)}>
          <Layer>
            <SlideScene deck={deck} slide={slide} media={media} mediaVersion={0} {...(paths ? { paths } : {})} />
          </Layer>
        </Stage>,
      );
    });
    await nextFrame();
    await nextFrame();
    const st = stage as Konva.Stage | null;
    if (!st) return "";
    return st.toDataURL({ pixelRatio: ratio, mimeType: "image/png" });
  } finally {
    root.unmount();
    box.remove();
  }
}
