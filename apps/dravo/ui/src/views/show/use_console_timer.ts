// The presenter console's timers: the show's and the slide's, redrawn every
// second; a new slide restarts the slide timer.

import { useEffect, useRef, useState } from "react";

import type { ConsoleRefs } from "./console_refs";
import { consoleSlideChanged, startConsole, type ConsoleTimer } from "./timing";

export function useConsoleTimer(refs: ConsoleRefs, index: number): [ConsoleTimer, (f: (r: ConsoleTimer) => ConsoleTimer) => void] {
  const [timer, setTimer] = useState<ConsoleTimer>(() => startConsole(refs.now.current()));
  const [, setTick] = useState(0);
  useEffect(() => {
    const id = setInterval(() => setTick((n) => n + 1), 1000);
    return () => clearInterval(id);
  }, []);
  const shownIndex = useRef(index);
  useEffect(() => {
    if (shownIndex.current === index) return;
    shownIndex.current = index;
    setTimer((r) => consoleSlideChanged(r, refs.now.current()));
  }, [refs, index]);
  return [timer, setTimer];
}
