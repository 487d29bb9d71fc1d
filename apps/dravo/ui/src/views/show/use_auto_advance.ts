import { useEffect } from "react";

import type { Slide } from "../../platform/model/generated";
import { advanceWait, type NavState, type ShowAction } from "./navigation";

/**
 * The automatic advance: after the wait the slide or step asks for, the
 * next step (none in the audience window, which follows the presenter).
 */
export function useAutoAdvance(
  state: NavState, slide: Slide | undefined, mirrored: boolean, wait: (ms: number, done: () => void) => () => void, dispatch: (a: ShowAction) => void,
): void {
  useEffect(() => {
    const ms = mirrored ? null : advanceWait(state, slide);
    if (ms === null) return;
    return wait(ms, () => dispatch({ type: "next", via: "timer" }));
    // The timer restarts when the slide, step, end or blank screen or the stop change.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the fields listed are those that restart the timer
  }, [slide, state.index, state.step, state.ended, state.blank, state.autoStopped, wait, dispatch]);
}
