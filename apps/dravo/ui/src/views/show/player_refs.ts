// What the player's hooks share: one record of the latest values their
// callbacks read, made once per player. The render that makes a value
// writes it here, so that a callback made earlier reads the newest.

import { useState, type RefObject } from "react";

import type { Slide } from "../../platform/model/generated";
import type { NavState, ShowAction } from "./navigation";
import type { Rehearsal } from "./timing";
import type { Stroke, ToolsState } from "./tools";

/** The shown position as the presenter sends it to the audience. */
export interface MirrorState {
  readonly slideIndex: number;
  readonly step: number;
  readonly blackout: "none" | "black" | "white";
  readonly ended: boolean;
}

/** The slides the show goes through, and where to come back to at the end of each custom show entered with return. */
export interface ListState {
  slides: readonly Slide[];
  returns: { slides: readonly Slide[]; index: number }[];
}

/** What the player's owner gave it, as of the latest render. */
export interface PlayerOutside {
  onAction: ((action: ShowAction) => void) | undefined;
  onKeepInk: ((ink: ReadonlyMap<number, readonly Stroke[]>) => Promise<void>) | undefined;
  onApplyTimings: ((times: ReadonlyMap<number, number>) => Promise<void>) | undefined;
  timing: "rehearse" | "record" | undefined;
  toolsOn: boolean;
  onEnd: () => void;
  onSlide: ((id: number) => void) | undefined;
}

export interface PlayerRefs {
  /** The shown position and the list it is in, as the latest change left them. */
  readonly state: RefObject<NavState>;
  readonly list: RefObject<ListState>;
  /** The slide shown now and the one shown before it (where a "back" link goes). */
  readonly shown: RefObject<{ current: number; previous: number | null }>;
  /** The tools in force: the player's own, or the presenter's in the audience window. */
  readonly tools: RefObject<ToolsState>;
  /** Where the pointer is over the slide, in fractions of its size. */
  readonly pointer: RefObject<{ x: number; y: number } | undefined>;
  /** The timings being rehearsed or recorded. */
  readonly rehearsal: RefObject<Rehearsal | null>;
  /** The show has ended; it is asking its closing question. */
  readonly ended: RefObject<boolean>;
  readonly closing: RefObject<boolean>;
  /** The wall clock in ms. */
  readonly clock: RefObject<() => number>;
  readonly outside: RefObject<PlayerOutside>;
  /** Asks for full screen again (the audience window, until it has been in full screen). */
  readonly fullScreenAgain: RefObject<(() => void) | null>;
}

export interface PlayerStart {
  state: NavState;
  list: ListState;
  tools: ToolsState;
  rehearsal: Rehearsal | null;
  clock: () => number;
  outside: PlayerOutside;
}

/** The player's record, made once from its first values. */
export function usePlayerRefs(first: () => PlayerStart): PlayerRefs {
  const [refs] = useState<PlayerRefs>(() => {
    const s = first();
    return {
      state: { current: s.state },
      list: { current: s.list },
      shown: { current: { current: s.state.index, previous: null } },
      tools: { current: s.tools },
      pointer: { current: undefined },
      rehearsal: { current: s.rehearsal },
      ended: { current: false },
      closing: { current: false },
      clock: { current: s.clock },
      outside: { current: s.outside },
      fullScreenAgain: { current: null },
    };
  });
  return refs;
}
