// Previews on the editing canvas: the current slide's transition from the
// slide before it, or its animations played from the start. A black cover
// over the canvas; a press on it or Escape ends the preview.

import { useEffect, useMemo } from "react";

import type { PresentationData, Slide } from "../../platform/model/generated";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { AnimatedSlide } from "./AnimatedSlide";
import type { Visit } from "./navigation";
import { ShowSlide } from "./ShowSlide";
import { slideShowTimeline } from "./show_timeline";
import { transitionPlan } from "./transition_plan";
import { DEFAULT_SLIDE_SIZE, EMU_PER_PX } from "../../render/geometry/units";

export interface StagePreviewProps {
  pres: PresentationData & { slides: Slide[] };
  current: number;
  kind: string;
  seq: number;
  media: { get(id: number): string | undefined };
  mediaVersion: number;
  paths?: ShapePathCache;
  width: number;
  height: number;
  onEnd(): void;
}

const BLACK = { kind: "fill", value: { kind: "solid", value: { kind: "rgb", value: "000000" } } };

export function StagePreview(p: StagePreviewProps) {
  const at = p.pres.slides.findIndex((s) => s.id === p.current);
  const slide = p.pres.slides[at];
  const size = { w: (p.pres.slideSize?.width ?? DEFAULT_SLIDE_SIZE.width) / EMU_PER_PX, h: (p.pres.slideSize?.height ?? DEFAULT_SLIDE_SIZE.height) / EMU_PER_PX };
  const prev: Slide = useMemo(
    () => (at > 0 ? p.pres.slides[at - 1] : { id: -1, layout: "blank", shapes: [], background: BLACK as Slide["background"] }),
    [at, p.pres.slides],
  );
  const timelines = useMemo(() => new WeakMap<Slide, ReturnType<typeof slideShowTimeline>>(), []);
  const timelineOf = (s: Slide) => {
    let tl = timelines.get(s);
    if (!tl) {
      tl = slideShowTimeline(s, size);
      timelines.set(s, tl);
    }
    return tl;
  };
  const end = p.onEnd;
  const transition = p.kind === "transition";
  const durationMs = transition && slide ? transitionPlan(slide.transition).durationMs : 0;

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== "Escape") return;
      e.preventDefault();
      e.stopPropagation();
      end();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [end]);

  // A transition preview ends by itself once the transition has run.
  useEffect(() => {
    if (!transition) return;
    const t = setTimeout(end, durationMs + 60);
    return () => clearTimeout(t);
  }, [transition, durationMs, end, p.seq]);

  if (!slide) return null;
  const scale = Math.min(p.width / size.w, p.height / size.h);
  const visit: Visit = { index: 1, forward: true, from: 0, fromStep: timelineOf(prev).steps, seq: p.seq, entry: { played: true }, transition: { played: false } };
  return (
    <div
      data-testid="stage-preview" data-preview={p.kind} className="absolute inset-0 z-20 flex items-center justify-center bg-black"
      onPointerDown={(e) => {
        e.stopPropagation();
        end();
      }}
    >
      {transition ? (
        <ShowSlide
          key={p.seq} pres={p.pres} slides={[prev, slide]} visit={visit} step={0} media={p.media} mediaVersion={p.mediaVersion}
          {...(p.paths ? { paths: p.paths } : {})} fired={[]} width={p.width} height={p.height} timelineOf={timelineOf}
        />
      ) : (
        <AnimatedSlide
          key={p.seq} pres={p.pres} slide={slide} media={p.media} mediaVersion={p.mediaVersion} {...(p.paths ? { paths: p.paths } : {})}
          scale={scale} step={0} timeline={timelineOf(slide)} playAll onPlayed={end}
        />
      )}
    </div>
  );
}
