// The running slide: the incoming slide's animated view, and while a
// transition plays the outgoing slide on a second layer, the two moved
// against each other with Web Animations.

import { useLayoutEffect, useRef, useState, type CSSProperties } from "react";

import type { PresentationData, Slide } from "../../platform/model/generated";
import { deckOf } from "../../render/scene/slide";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { AnimatedSlide } from "./AnimatedSlide";
import { hasOutgoing, type Visit } from "./navigation";
import type { ShowTimeline } from "./show_timeline";
import type { ShowSounds } from "./sounds";
import { transitionPlan, type Keyframe } from "./transition_plan";
import { EMU_PER_PX } from "../../render/geometry/units";

/** The largest box of the slide's shape that fits, and its scale. */
export function fitBox(slideW: number, slideH: number, width: number, height: number): { w: number; h: number; scale: number } {
  if (slideW <= 0 || slideH <= 0 || width <= 0 || height <= 0) return { w: 0, h: 0, scale: 0 };
  const scale = Math.min(width / slideW, height / slideH);
  return { w: slideW * scale, h: slideH * scale, scale };
}

export interface ShowSlideProps {
  pres: PresentationData;
  slides: readonly Slide[];
  visit: Visit;
  step: number;
  media: { get(id: number): string | undefined };
  mediaVersion: number;
  paths?: ShapePathCache;
  fired: readonly string[];
  width: number;
  height: number;
  timelineOf(slide: Slide): ShowTimeline;
  sounds?: ShowSounds;
  onPlayed?: () => void;
  /** The visit's entry animation or transition has started. */
  onMark?: (what: "entry" | "transition") => void;
}

function canAnimate(el: HTMLElement | null): el is HTMLElement {
  return !!el && typeof el.animate === "function";
}

export function ShowSlide(p: ShowSlideProps) {
  const deck = deckOf(p.pres);
  const box = fitBox(deck.slideSize.w / EMU_PER_PX, deck.slideSize.h / EMU_PER_PX, p.width, p.height);
  const v = p.visit;
  const slide = p.slides[v.index];
  const outgoingSlide = hasOutgoing(v) ? p.slides[v.from] : undefined;
  const plan = transitionPlan(slide?.transition);
  const [running, setRunning] = useState<number | null>(null);
  const outRef = useRef<HTMLDivElement>(null);
  const inRef = useRef<HTMLDivElement>(null);
  const sounds = useRef(p.sounds);
  sounds.current = p.sounds;
  const mark = useRef(p.onMark);
  mark.current = p.onMark;

  useLayoutEffect(() => {
    if (v.transition.played) return;
    mark.current?.("transition");
    if (v.forward && slide) sounds.current?.transitionSound(slide.transition?.sound, p.media);
    if (!(plan.durationMs > 0) || !outgoingSlide) return;
    setRunning(v.seq);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once per slide change: the transition starts then
  }, [v.seq]);

  const showing = running === v.seq && !!outgoingSlide;
  useLayoutEffect(() => {
    if (!showing) return;
    const timing: KeyframeAnimationOptions = { duration: plan.durationMs, easing: "ease-in-out", fill: "both" };
    const anims: Animation[] = [];
    const layers: [HTMLDivElement | null, Keyframe[] | null][] = [[inRef.current, plan.incoming], [outRef.current, plan.outgoing]];
    for (const [el, frames] of layers) {
      if (!frames || !canAnimate(el)) continue;
      try {
        anims.push(el.animate(frames as globalThis.Keyframe[], timing));
      } catch {
        // keyframes the page cannot animate: that layer stays put
      }
    }
    let live = true;
    if (anims.length === 0) {
      setRunning(null);
      return;
    }
    Promise.allSettled(anims.map((a) => a.finished)).then(() => {
      if (live) setRunning((r) => (r === v.seq ? null : r));
    });
    return () => {
      live = false;
      for (const a of anims) {
        try {
          a.cancel();
        } catch {
          // finished already
        }
      }
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the plan is that of the slide change the sequence number counts
  }, [showing, v.seq]);

  if (!slide || box.scale <= 0) return <div data-testid="show-slide" />;
  const layer = (z: number): CSSProperties => ({ position: "absolute", inset: 0, zIndex: z });
  const stage: CSSProperties = showing && plan.stage ? { ...(plan.stage.perspective ? { perspective: plan.stage.perspective } : {}), ...(plan.stage.background ? { background: plan.stage.background } : {}) } : {};
  return (
    <div
      data-testid="show-slide" data-transition={showing ? slide.transition?.kind : undefined} data-visit-forward={v.forward ? "1" : "0"}
      style={{ position: "relative", width: box.w, height: box.h, overflow: "hidden", ...stage }}
    >
      <div ref={inRef} data-testid="show-layer-in" style={layer(1)}>
        <AnimatedSlide
          key={`in:${slide.id}`} pres={p.pres} slide={slide} media={p.media} mediaVersion={p.mediaVersion} {...(p.paths ? { paths: p.paths } : {})}
          scale={box.scale} step={p.step} timeline={p.timelineOf(slide)} entry={v.entry} entryDelayMs={outgoingSlide && plan.durationMs > 0 ? plan.durationMs : 0}
          fired={p.fired} {...(p.onPlayed ? { onPlayed: p.onPlayed } : {})} onEntryPlayed={() => mark.current?.("entry")}
        />
      </div>
      {showing && outgoingSlide && (
        <div ref={outRef} data-testid="show-layer-out" style={layer(plan.outgoingOnTop ? 2 : 0)}>
          <AnimatedSlide
            key={`out:${outgoingSlide.id}`} pres={p.pres} slide={outgoingSlide} media={p.media} mediaVersion={p.mediaVersion}
            {...(p.paths ? { paths: p.paths } : {})} scale={box.scale} step={v.fromStep} timeline={p.timelineOf(outgoingSlide)} still
          />
        </div>
      )}
    </div>
  );
}
