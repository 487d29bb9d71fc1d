// The slide scenes on the stage's slide layer: the slide shown, and kept
// hidden beside it the slide shown just before (until the page is idle) and
// the slides next to the shown one, built ahead in idle moments. Going to
// one of them (an undo that takes the shown slide away, the next or the
// previous row of the slide list) shows its nodes instead of building
// them, and taking a scene's nodes apart is left out of the edit that left it.
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { KonvaRenderer } from "react-konva";

import type { Slide } from "../../platform/model/generated";
import { allShapes } from "../../document/store/state";
import { deckParts } from "../../render/scene/slide";
import { SlideScene, type SlideSceneProps } from "../../render/scene/SlideScene";
import { AheadWork, IdleWork, type AheadJob } from "../../render/scene/idle_work";

export interface StageScene {
  readonly key: string;
  readonly props: SlideSceneProps;
}

/** A slide whose scene is worth building before it is shown, and the key it is shown under. */
export interface AheadSlide {
  readonly key: string;
  readonly slide: Slide;
}

export interface StageScenesProps {
  readonly shown: StageScene | null;
  /** The slides to build ahead, the likeliest first. */
  readonly ahead: readonly AheadSlide[];
}

/** The key of the scene of a slide, or of a master or layout view's design slide. */
export const sceneKeyOf = (design: string | undefined, slide: number) => `${design ?? "slide"}:${slide}`;

// Hidden scenes kept at most: past this the oldest go at once.
const MOST_HIDDEN = 4;
// A scene's build time in ms: a base whatever it holds, and a guess for
// each shape until builds have been timed.
const BUILD_BASE_MS = 1;
const FIRST_MS_PER_SHAPE = 0.5;

/** The props a slide's scene is shown with, in place of the shown slide's, with nothing of an edit in them. */
function aheadProps(shown: SlideSceneProps, slide: Slide): SlideSceneProps {
  return { ...shown, slide, hiddenText: null, hiddenCell: null, overrides: undefined };
}

/** Whether a scene built with `held` draws what one with `fresh` would. */
function sameInputs(held: SlideSceneProps, fresh: SlideSceneProps): boolean {
  const a = deckParts(held.deck), b = deckParts(fresh.deck);
  return a.every((v, i) => v === b[i]) && held.slide === fresh.slide && held.media === fresh.media && held.mediaVersion === fresh.mediaVersion
    && held.interactive === fresh.interactive && held.prompts === fresh.prompts && held.paths === fresh.paths
    && held.translate === fresh.translate && held.language === fresh.language;
}

export function StageScenes({ shown, ahead }: StageScenesProps) {
  // As of the last commit: the scene shown and those kept hidden, oldest first.
  const last = useRef<StageScene | null>(null);
  const held = useRef<ReadonlyMap<string, SlideSceneProps>>(new Map());
  const latest = useRef({ shown, ahead });
  const perShape = useRef(FIRST_MS_PER_SHAPE);
  const [, changed] = useState(0);

  const drops = useMemo(() => new IdleWork(), []);
  // The hidden scenes of slides no longer next to the one shown go once the page is idle.
  const drop = useMemo(() => () => {
    const wanted = new Set(latest.current.ahead.map((a) => a.key));
    const now = held.current;
    const kept = new Map([...now].filter(([k]) => wanted.has(k)));
    if (kept.size === now.size) return;
    held.current = kept;
    changed((n) => n + 1);
  }, []);
  const builds = useMemo(() => new AheadWork((longest): AheadJob | null => {
    const { shown, ahead } = latest.current;
    if (!shown) return null;
    for (const a of ahead) {
      if (a.key === shown.key) continue;
      const props = aheadProps(shown.props, a.slide);
      const kept = held.current.get(a.key);
      if (kept && sameInputs(kept, props)) continue;
      let shapes = 1;
      for (const _ of allShapes(a.slide.shapes)) shapes++;
      const cost = BUILD_BASE_MS + shapes * perShape.current;
      if (cost > longest) continue;
      return {
        cost,
        run: () => {
          const start = performance.now();
          const next = new Map(held.current);
          next.delete(a.key);
          held.current = next.set(a.key, props);
          KonvaRenderer.flushSyncFromReconciler(() => changed((n) => n + 1));
          const took = performance.now() - start;
          perShape.current = Math.max(0.01, (perShape.current + Math.max(0, took - BUILD_BASE_MS) / shapes) / 2);
        },
      };
    }
    return null;
  }), []);
  useEffect(() => () => {
    drops.dispose();
    builds.dispose();
  }, [drops, builds]);

  // The scene shown before goes hidden; a hidden one shown again leaves them.
  const key = shown?.key ?? null;
  const before = last.current;
  let hidden = held.current;
  if ((before !== null && before.key !== key) || (key !== null && hidden.has(key))) {
    const next = new Map(hidden);
    if (before !== null && before.key !== key) {
      next.delete(before.key);
      next.set(before.key, before.props);
    }
    if (key !== null) next.delete(key);
    const wanted = new Set(ahead.map((a) => a.key));
    for (const k of next.keys()) {
      if (next.size <= MOST_HIDDEN) break;
      if (!wanted.has(k) && k !== before?.key) next.delete(k);
    }
    hidden = next;
  }

  useLayoutEffect(() => {
    last.current = shown;
    latest.current = { shown, ahead };
    if (held.current === hidden) return;
    held.current = hidden;
    drops.add(drop);
  });
  const mediaVersion = shown?.props.mediaVersion;
  // The first slide shown: the start leaves no idle moment before the first
  // key, so the slide after it is built once its frame is drawn.
  const first = useRef(true);
  useEffect(() => {
    if (first.current && key !== null) {
      first.current = false;
      builds.soon();
    } else builds.wake();
  }, [builds, key, ahead, mediaVersion]);

  // One list, so that a scene keeps its nodes as it goes from hidden to shown.
  const scenes = [...hidden].map(([k, props]) => <SlideScene key={k} {...props} hidden />);
  if (shown) scenes.unshift(<SlideScene key={shown.key} {...shown.props} hidden={false} />);
  return scenes;
}
