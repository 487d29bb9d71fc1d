// Full screen for the show: asked for at the start; leaving it from outside
// ends the show. Touch devices turn to landscape for it.

import { useEffect, type RefObject } from "react";

import type { ShowAction } from "./navigation";

/**
 * Holds the show in full screen unless `fullScreen` is false; the audience window
 * (`mirrored`) stays open out of it and asks again through `again` at each
 * action until it has been in full screen.
 */
export function useShowFullScreen(
  root: RefObject<HTMLElement | null>, fullScreen: boolean | undefined, mirrored: boolean, dispatch: (a: ShowAction) => void, again: RefObject<(() => void) | null>,
): void {
  useEffect(() => {
    if (fullScreen === false) return;
    const el = root.current;
    let was = false;
    const onChange = () => {
      if (document.fullscreenElement) was = true;
      // The audience window stays open out of full screen.
      else if (was && !mirrored) dispatch({ type: "exit" });
    };
    document.addEventListener("fullscreenchange", onChange);
    const ask = () => {
      try {
        const r = el?.requestFullscreen?.();
        if (r && typeof r.catch === "function") r.catch(() => undefined);
      } catch {
        // refused: the show goes on in the window
      }
    };
    ask();
    // The audience asks again at each action until it has been in full screen.
    again.current = () => {
      if (!was && !document.fullscreenElement) ask();
    };
    // Touch devices turn to landscape for the show.
    const orientation = typeof screen !== "undefined" ? (screen.orientation as (ScreenOrientation & { lock?: (o: string) => Promise<void> }) | undefined) : undefined;
    const touch = typeof navigator !== "undefined" && navigator.maxTouchPoints > 0;
    let locked = false;
    if (touch && orientation?.lock) {
      try {
        orientation.lock("landscape").then(() => (locked = true), () => undefined);
      } catch {
        // no lock on this device
      }
    }
    return () => {
      if (locked) {
        try {
          orientation?.unlock();
        } catch {
          // released already
        }
      }
      document.removeEventListener("fullscreenchange", onChange);
      again.current = null;
      if (document.fullscreenElement) {
        try {
          const r = document.exitFullscreen?.();
          if (r && typeof r.catch === "function") r.catch(() => undefined);
        } catch {
          // left already
        }
      }
    };
  }, [root, again, dispatch, fullScreen, mirrored]);
}
