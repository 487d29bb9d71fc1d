// What the show's views need of a slide's animation timeline: its click
// groups as playable items, its step count, the resting states at a step
// and the groups due by fired triggers.

import { useCallback, useRef } from "react";

import type { PresentationData, Slide } from "../../platform/model/generated";
import { deckOf } from "../../render/scene/slide";
import type { ShapeState } from "./nodes";
import type { MediaGroup } from "./overlay";
import type { PlayGroup, PlayItem } from "./play";
import { frameOf, itemProgress } from "./frames";
import { firedGroups, slideTimeline, statesAfter, triggerSequences, type ClickGroup, type TimelineItem } from "./timeline";
import { EMU_PER_PX } from "../../render/geometry/units";

export interface ShowGroup extends PlayGroup, MediaGroup {}

export interface ShowTimeline {
  /** Group 0 (automatic) and one group per click step. */
  readonly groups: readonly ShowGroup[];
  /** Number of click steps: groups − 1. */
  readonly steps: number;
  /** The animated shapes' resting states after the first `groups` groups, with the fired trigger groups. */
  state(groups: number, fired: readonly string[]): ReadonlyMap<number, ShapeState>;
  /** The trigger groups due for `fired`, in firing order. */
  firedGroups(fired: readonly string[]): readonly ShowGroup[];
}

/** `size`: the slide's size in pixels. */
export type TimelineSource = (slide: Slide, size: { w: number; h: number }) => ShowTimeline;

/** A slide drawn as it is, without animations. */
export const stillTimeline: TimelineSource = () => ({
  groups: [{ items: [], animations: [], durationMs: 0 }],
  steps: 0,
  state: () => new Map(),
  firedGroups: () => [],
});

function playItem(item: TimelineItem, W: number, H: number): PlayItem {
  const a = item.animation;
  const out: PlayItem = {
    shape: a.shape, cls: a.kind, start: item.start, end: item.end, loop: !!item.loop, rewind: !!a.rewind,
    frame: (p, base) => (a.kind === "media" ? null : frameOf(a, itemProgress(a, p), base, W, H)),
  };
  if (item.paras) out.paras = item.paras;
  if (item.bg) out.bg = true;
  return out;
}

function showGroup(g: ClickGroup, W: number, H: number): ShowGroup {
  const out: ShowGroup = { items: g.items.map((i) => playItem(i, W, H)), animations: g.items.map((i) => i.animation), durationMs: g.durationMs };
  if (g.media != null) (out as { media?: number }).media = g.media;
  return out;
}

/** The show's view of a slide's timeline. */
export const slideShowTimeline: TimelineSource = (slide, size) => {
  const show = (g: ClickGroup) => showGroup(g, size.w, size.h);
  const groups = slideTimeline(slide).map(show);
  const sequences = triggerSequences(slide);
  return {
    groups, steps: groups.length - 1,
    state: (count, fired) => statesAfter(slide, count, fired),
    firedGroups: (fired) => firedGroups(sequences, fired).map(show),
  };
};

/** The deck of a show's presentation, its slide size in pixels, and each
 *  slide's timeline, worked out once per slide object. */
export function useShowTimelines(pres: PresentationData) {
  const deck = deckOf(pres);
  const slideW = deck.slideSize.w / EMU_PER_PX, slideH = deck.slideSize.h / EMU_PER_PX;
  const timelines = useRef(new WeakMap<Slide, ShowTimeline>());
  const timelineOf = useCallback((s: Slide) => {
    let tl = timelines.current.get(s);
    if (!tl) {
      tl = slideShowTimeline(s, { w: slideW, h: slideH });
      timelines.current.set(s, tl);
    }
    return tl;
  }, [slideW, slideH]);
  return { deck, slideW, slideH, timelineOf };
}
