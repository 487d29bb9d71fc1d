// The rehearsal of timings in the player: its bar redrawn every 500 ms,
// paused and resumed, and the slide's time started again.

import { useEffect, useState } from "react";

import type { PlayerRefs } from "./player_refs";
import { repeatSlide, toggleRehearsalPause } from "./timing";

export interface RehearsalControls {
  readonly pause: () => void;
  readonly repeat: () => void;
}

export function useRehearsal(refs: PlayerRefs, timing: "rehearse" | "record" | undefined): RehearsalControls {
  const [, setTick] = useState(0);
  // The rehearsal bar is redrawn every 500 ms.
  useEffect(() => {
    if (!timing) return;
    const timer = setInterval(() => setTick((n) => n + 1), 500);
    return () => clearInterval(timer);
  }, [timing]);
  const pause = () => {
    if (refs.rehearsal.current) refs.rehearsal.current = toggleRehearsalPause(refs.rehearsal.current, refs.clock.current());
    setTick((n) => n + 1);
  };
  const repeat = () => {
    if (refs.rehearsal.current) refs.rehearsal.current = repeatSlide(refs.rehearsal.current, refs.clock.current());
    setTick((n) => n + 1);
  };
  return { pause, repeat };
}
