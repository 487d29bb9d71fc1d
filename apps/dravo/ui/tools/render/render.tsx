// The page of render-slides.mjs: opens a PPTX through the page's document
// core, draws every visible slide with the slide scene view and hands back
// one PNG data URL a slide.
import type Konva from "konva";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { Layer, Stage } from "react-konva";

import type { PresentationData, Slide } from "../../src/model/generated";
import { DocumentClient } from "../../src/store/client";
import { ShapePathCache } from "../../src/store/shape_paths";
import { slideShapeQueries } from "../../src/geometry/shape_path";
import { imageLoaded } from "../../src/scene/picture";
import { deckOf } from "../../src/scene/slide";
import { SlideScene } from "../../src/scene/SlideScene";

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

async function render(bytesBase64: string, name: string, dpi: number): Promise<{ slides: string[]; drawn: SlideDrawn[] } | { error: string }> {
  let pres: PresentationData & { slides: Slide[] };
  try {
    pres = (await client.openPptx(bytesBase64, name)).presentation as PresentationData & { slides: Slide[] };
  } catch (e) {
    return { error: e instanceof Error ? e.message : String(e) };
  }
  const media = new Map<number, string>();
  for (const m of pres.media ?? []) media.set(m.id, `data:${m.contentType};base64,${m.data}`);
  await Promise.all([...media.values()].map(imageLoaded));
  const paths = new ShapePathCache();
  paths.setFetcher((queries) => client.shapePaths(queries));
  await paths.ensure(slideShapeQueries(pres.slides)).catch(() => undefined);
  await document.fonts.ready;
  const deck = deckOf(pres);
  const w = deck.slideSize.w / 9525, h = deck.slideSize.h / 9525;
  const host = document.getElementById("root")!;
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
            <SlideScene deck={deck} slide={slide} media={media} mediaVersion={0} paths={paths} />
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
      inherited: group ? group.getChildren().map((n) => n.getAttr("shapeId") as number) : [],
      expected: (slide.shapes ?? []).filter((x) => !x.hidden).map((x) => x.id),
      charts: st.find(".chart-hit").map((n) => n.getClientRect({ relativeTo: st })),
    });
    root.unmount();
    box.remove();
  }
  return { slides: out, drawn };
}

(window as unknown as { __dravoRender: typeof render }).__dravoRender = render;
document.body.dataset.ready = "1";
