// A slide drawn on its own stage and shown at a step of its animations:
// stepping forward animates only the new group, the first display of a
// visit plays the automatic group after the entry delay, anything else
// sets the resting state at once.

import type Konva from "konva";
import { useLayoutEffect, useMemo, useRef } from "react";
import { Layer, Stage } from "react-konva";

import type { PresentationData, Slide } from "../../platform/model/generated";
import { deckOf } from "../../render/scene/slide";
import { SlideScene } from "../../render/scene/SlideScene";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { applyShapeState, shapeNodeOf } from "./nodes";
import { playGroups } from "./play";
import type { ShowGroup, ShowTimeline } from "./show_timeline";
import { stateAttributes } from "./timeline";
import { EMU_PER_PX } from "../../render/geometry/units";

export interface EntryRecord {
  readonly played: boolean;
}

export interface AnimatedSlideProps {
  pres: PresentationData;
  slide: Slide;
  media: { get(id: number): string | undefined };
  mediaVersion: number;
  paths?: ShapePathCache;
  scale: number;
  step: number;
  timeline: ShowTimeline;
  entry?: EntryRecord;
  entryDelayMs?: number;
  /** Animate every group from the start (previews). */
  playAll?: boolean;
  /** Never animate (previews of a step). */
  still?: boolean;
  fired?: readonly string[];
  onPlayed?: () => void;
  /** The visit's entry animation has started. */
  onEntryPlayed?: () => void;
}

interface Run {
  cancel: () => void;
  from: number;
  groups: readonly ShowGroup[];
  delay: number;
  step: number;
}

const NONE: readonly string[] = [];

export function AnimatedSlide(p: AnimatedSlideProps) {
  const layer = useRef<Konva.Layer>(null);
  const run = useRef<Run | null>(null);
  const memory = useRef<{ slide: number; shown: number; cut: Run | null; fired: number }>({ slide: -1, shown: -1, cut: null, fired: 0 });
  const played = useRef(p.onPlayed);
  played.current = p.onPlayed;
  const entryPlayed = useRef(p.onEntryPlayed);
  entryPlayed.current = p.onEntryPlayed;
  const deck = deckOf(p.pres);
  const W = deck.slideSize.w / EMU_PER_PX, H = deck.slideSize.h / EMU_PER_PX;
  const tl = p.timeline;
  const last = tl.groups.length - 1;
  const step = p.playAll ? last : Math.max(0, Math.min(p.step, last));
  const fired = p.fired ?? NONE;
  const attrs = useMemo(() => stateAttributes(tl.state(step + 1, fired)), [tl, step, fired]);

  const applyAt = (groups: number) => {
    const l = layer.current;
    if (!l) return;
    for (const [id, s] of tl.state(groups, fired)) {
      const node = shapeNodeOf(l, id);
      if (node) applyShapeState(node, s, W, H);
    }
    l.batchDraw();
  };

  const animate = (from: number, groups: readonly ShowGroup[], delay: number, target: number) => {
    const l = layer.current;
    if (!l) return;
    applyAt(from);
    const r: Run = { cancel: () => undefined, from, groups, delay, step: target };
    run.current = r;
    r.cancel = playGroups({
      root: l, layers: [l], groups, delayMs: delay,
      onDone: () => {
        if (run.current === r) run.current = null;
        applyAt(target + 1);
        played.current?.();
      },
    });
  };

  useLayoutEffect(() => {
    const m = memory.current;
    const sameSlide = m.slide === p.slide.id;
    if (!sameSlide) {
      m.slide = p.slide.id;
      m.shown = -1;
      m.cut = null;
      m.fired = fired.length;
    }
    const cut = m.cut;
    m.cut = null;
    if (p.still) applyAt(step + 1);
    else if (p.playAll) animate(0, tl.groups, 0, last);
    else if (sameSlide && m.shown >= 0 && step === m.shown + 1) animate(step, [tl.groups[step]], 0, step);
    else if (cut && cut.step === step) animate(cut.from, cut.groups, cut.delay, step);
    else if (step === 0 && p.entry && !p.entry.played) {
      entryPlayed.current?.();
      animate(0, [tl.groups[0]], p.entryDelayMs ?? 0, 0);
    } else applyAt(step + 1);
    m.shown = step;
    return () => {
      const r = run.current;
      run.current = null;
      if (!r) return;
      // Re-laid out while animating: jump to the end, and remember the run
      // so that the same step again starts it over.
      r.cancel();
      m.cut = r;
    };
    // The scene's own redraws (media, outlines) keep what is shown.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the scene's own redraws keep what is shown
  }, [p.slide, step, p.still, p.playAll, p.scale, tl]);

  // Triggers fired on this slide: the groups newly due play at once.
  useLayoutEffect(() => {
    const m = memory.current;
    const before = m.fired;
    m.fired = fired.length;
    if (fired.length <= before || p.still) return;
    const due = tl.firedGroups(fired).slice(tl.firedGroups(fired.slice(0, before)).length);
    if (due.length === 0) {
      applyAt(step + 1);
      return;
    }
    const l = layer.current;
    if (!l) return;
    const r: Run = { cancel: () => undefined, from: step + 1, groups: due, delay: 0, step };
    r.cancel = playGroups({ root: l, layers: [l], groups: due, delayMs: 0, onDone: () => applyAt(step + 1) });
    return () => r.cancel();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- plays what each new trigger makes due, once
  }, [fired]);

  const w = Math.max(1, Math.round(W * p.scale)), h = Math.max(1, Math.round(H * p.scale));
  return (
    <div
      data-testid="animated-slide" data-slide={p.slide.id} data-step={step} data-hidden-shapes={attrs.hiddenShapes}
      data-hidden-paras={attrs.hiddenParas} data-moved={attrs.moved} style={{ width: w, height: h }}
    >
      <Stage width={w} height={h} scaleX={p.scale} scaleY={p.scale} listening={false}>
        <Layer ref={layer} listening={false}>
          <SlideScene deck={deck} slide={p.slide} media={p.media} mediaVersion={p.mediaVersion} {...(p.paths ? { paths: p.paths } : {})} fragmentNodes />
        </Layer>
      </Stage>
    </div>
  );
}
