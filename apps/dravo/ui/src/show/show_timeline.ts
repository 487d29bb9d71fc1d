// What the show's views need of a slide's animation timeline: its click
// groups as playable items, its step count, the resting states at a step
// and the groups due by fired triggers.

import type { Slide } from "../model/generated";
import type { ShapeState } from "./nodes";
import type { MediaGroup } from "./overlay";
import type { PlayGroup } from "./play";

export interface ShowGroup extends PlayGroup, MediaGroup {}

export interface ShowTimeline {
  /** Group 0 (automatic) and one group per click step. */
  readonly groups: readonly ShowGroup[];
  /** Number of click steps: groups − 1. */
  readonly steps: number;
  /** The animated shapes' resting states after `step` steps, with the fired trigger groups. */
  state(step: number, fired: readonly string[]): ReadonlyMap<number, ShapeState>;
  /** The trigger groups due for `fired`, in firing order. */
  firedGroups(fired: readonly string[]): readonly ShowGroup[];
}

export type TimelineSource = (slide: Slide, size: { w: number; h: number }) => ShowTimeline;

/** A slide drawn as it is, without animations. */
export const stillTimeline: TimelineSource = () => ({
  groups: [{ items: [], animations: [], durationMs: 0 }],
  steps: 0,
  state: () => new Map(),
  firedGroups: () => [],
});

/** The attributes that show the resting state for diagnosis. */
export function stateAttributes(states: ReadonlyMap<number, ShapeState>): { hiddenShapes: string; hiddenParas: string; moved: string } {
  const hiddenShapes: number[] = [];
  const paras: string[] = [];
  const moved: string[] = [];
  for (const [id, s] of states) {
    if (!s.visible) hiddenShapes.push(id);
    if (s.hiddenParas && s.hiddenParas.length > 0) paras.push(`${id}:${s.hiddenParas.join(",")}`);
    if ((s.dx ?? 0) !== 0 || (s.dy ?? 0) !== 0) moved.push(`${id}:${(s.dx ?? 0).toFixed(3)},${(s.dy ?? 0).toFixed(3)}`);
  }
  return { hiddenShapes: hiddenShapes.join(","), hiddenParas: paras.join(";"), moved: moved.join(";") };
}
