// A bare page for the slide-show tests: decks opened through the document
// core (or given as JSON), shown by the player, by one show slide at a
// visit, or by the overlay alone.
import "../src/app/styles.css";
import { createRoot, type Root } from "react-dom/client";
import { flushSync } from "react-dom";

import type { Hyperlink, PresentationData, Slide } from "../src/platform/model/generated";
import { DocumentClient } from "../src/document/store/client";
import { ShapePathCache } from "../src/render/geometry/shape_path_cache";
import { slideShapeQueries } from "../src/render/geometry/shape_path";
import { mediaCommands } from "../src/views/show/overlay";
import { pageMediaUrls } from "../src/platform/files/media_urls";
import { ShowOverlay } from "../src/views/show/ShowOverlay";
import { nextVisit, type Visit } from "../src/views/show/navigation";
import { ShowSlide } from "../src/views/show/ShowSlide";
import { Player } from "../src/views/show/Player";
import { showSlides } from "../src/views/show/navigation";
import Konva from "konva";
import { slideShowTimeline } from "../src/views/show/show_timeline";
import { ShowSounds } from "../src/views/show/sounds";
import { EMU_PER_PX } from "../src/render/geometry/units";

type Deck = PresentationData & { slides: Slide[] };

const client = new DocumentClient({
  async dispatch(request) {
    const b = window.__corvaneBridge;
    if (!b) throw new Error("no bridge");
    const reply = await b.invoke("dispatch", { request: JSON.stringify(request) });
    return typeof reply === "string" ? JSON.parse(reply) : reply;
  },
});

let deck: Deck | null = null;
let media = new Map<number, string>();
let paths: ShapePathCache | undefined;
let root: Root | null = null;
let mounts = 0;
const events: { kind: string; value: unknown }[] = [];

function host(): Root {
  if (!root) root = createRoot(document.getElementById("root")!);
  return root;
}

function mediaOf(p: PresentationData): Map<number, string> {
  const m = new Map<number, string>();
  for (const e of p.media ?? []) m.set(e.id, `data:${e.contentType};base64,${e.data}`);
  return m;
}

/** Opens a PPTX through the core; answers its slide ids. */
export async function openDeck(bytesBase64: string, name: string): Promise<{ ids: number[] } | { error: string }> {
  try {
    deck = (await client.openPptx(bytesBase64, name)).presentation as Deck;
  } catch (e) {
    return { error: e instanceof Error ? e.message : String(e) };
  }
  media = mediaOf(deck);
  pageMediaUrls.retain(media.values());
  paths = new ShapePathCache();
  paths.setFetcher((q) => client.shapePaths(q));
  await paths.ensure(slideShapeQueries(deck.slides)).catch(() => undefined);
  return { ids: deck.slides.map((s) => s.id) };
}

/** Takes a presentation as it is, with extra media (id → data URL). */
export function useDeck(p: Deck, extraMedia: Record<string, string> = {}): void {
  deck = p;
  media = mediaOf(p);
  for (const [k, v] of Object.entries(extraMedia)) media.set(Number(k), v);
  pageMediaUrls.retain(media.values());
  paths = undefined;
}

export function takeEvents() {
  return events.splice(0);
}

/**
 * The player over the deck, from the slide with id `current` (the first
 * when null), rehearsing or recording when told; kept times and ink become
 * events.
 */
export function mountPlayer(current: number | null = null, timing: "rehearse" | "record" | null = null): boolean {
  if (!deck) return false;
  const d = deck;
  const list = showSlides(d, { currentSlide: current ?? d.slides[0]?.id ?? null, ...(timing ? { [timing]: true } : {}) });
  if (list.slides.length === 0) return false;
  flushSync(() =>
    host().render(
      <Player
        key={++mounts} pres={d} slides={list.slides} startIndex={list.start} loop={list.loop} media={media} mediaVersion={0} {...(paths ? { paths } : {})}
        fullScreen={false} onSlide={(id) => events.push({ kind: "slide", value: id })} {...(timing ? { timing } : {})}
        onApplyTimings={async (times) => void events.push({ kind: "timings", value: Object.fromEntries(times) })}
        onKeepInk={async (ink) => void events.push({ kind: "ink", value: [...ink.keys()] })}
        onEnd={() => {
          events.push({ kind: "end", value: null });
          host().render(null);
        }}
      />,
    ),
  );
  return true;
}

/** The drawn node of a shape on the incoming layer (the last stage made). */
export function nodeOf(shape: number): { x: number; y: number; opacity: number; visible: boolean } | null {
  const stages = Konva.stages.filter((st) => st.container().closest("[data-testid=show-layer-in]"));
  const n = stages[stages.length - 1]?.findOne(`#shape-${shape}`);
  return n ? { x: n.x(), y: n.y(), opacity: n.opacity(), visible: n.visible() } : null;
}

/** One show slide at a visit from `from` (−1: none) to `index`, at `step`. */
export function mountSlide(index: number, from: number, fromStep = 0, step = 0, width = 960, height = 540): void {
  if (!deck) return;
  const d = deck;
  const prev: Visit | null = from >= 0 ? nextVisit(null, from, 0) : null;
  const visit = nextVisit(prev, index, fromStep);
  flushSync(() =>
    host().render(
      <ShowSlide
        key={++mounts} pres={d} slides={d.slides} visit={visit} step={step} media={media} mediaVersion={0} fired={[]} width={width} height={height}
        timelineOf={(s) => slideShowTimeline(s, { w: d.slideSize!.width! / EMU_PER_PX, h: d.slideSize!.height! / EMU_PER_PX })}
      />,
    ),
  );
}

const sounds = new ShowSounds();

/** The overlay of a slide alone, at a scale, with the given fired keys. */
export function mountOverlay(index: number, scale = 1, step = 0, fired: string[] = []): void {
  if (!deck) return;
  const d = deck;
  const slide = d.slides[index]!;
  const tl = slideShowTimeline(slide, { w: d.slideSize!.width! / EMU_PER_PX, h: d.slideSize!.height! / EMU_PER_PX });
  const commands = mediaCommands([...tl.groups.slice(0, step + 1), ...tl.firedGroups(fired)]);
  flushSync(() =>
    host().render(
      <div style={{ position: "relative", width: 960 * scale, height: 540 * scale }}>
        <ShowOverlay
          pres={d} slide={slide} media={media} commands={commands} scale={scale} showControls sounds={sounds}
          onLink={(l: Hyperlink) => events.push({ kind: "link", value: l })} onTrigger={(k) => events.push({ kind: "trigger", value: k })}
        />
      </div>,
    ),
  );
}

export function unmount(): void {
  flushSync(() => host().render(null));
}

export function objectUrlCount(): number {
  return pageMediaUrls.size;
}

// "?autoplay=FILE": the page itself mounts a slide whose audio clip (FILE,
// served next to the page) starts automatically, without any gesture.
const autoplay = new URLSearchParams(location.search).get("autoplay");
if (autoplay) {
  void (async () => {
    const blob = await (await fetch(autoplay)).blob();
    const url = await new Promise<string>((done) => {
      const r = new FileReader();
      r.onload = () => done(String(r.result).replace(/^data:[^;,]*/, "data:audio/wav"));
      r.readAsDataURL(blob);
    });
    useDeck({
      slideSize: { width: 9144000, height: 5143500 },
      slides: [{ id: 1, layout: "blank", shapes: [{ id: 5, name: "clip", transform: { x: 952500, y: 952500, w: 952500, h: 952500 }, kind: { kind: "media", value: { kind: "audio", media: 900, start: "automatically" } } }] }],
    }, { 900: url });
    mountOverlay(0);
  })();
}
