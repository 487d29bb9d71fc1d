// A scene's work for idle time, held while the scene lives.
import { useEffect, useLayoutEffect, useMemo, useRef } from "react";

import { IdleWork } from "./idle_work";

/** A scene's work for idle time: the first bitmaps of the shapes it put on the stage, and hit bitmaps. */
export interface SceneIdleWork {
  readonly bitmaps: IdleWork;
  readonly hits: IdleWork;
}

/**
 * The idle work of an interactive scene (null for any other), ended with
 * the scene; `tree` is the scene's node tree, drawn for `slideId`.
 */
export function useSceneIdleWork(interactive: boolean | undefined, hidden: boolean | undefined, tree: unknown, slideId: number): SceneIdleWork | null {
  // The scene's idle work ends with it.
  const idle = useMemo<SceneIdleWork | null>(() => (interactive === true ? { bitmaps: new IdleWork(), hits: new IdleWork() } : null), [interactive]);
  useEffect(() => () => { idle?.bitmaps.dispose(); idle?.hits.dispose(); }, [idle]);
  // The shapes' first bitmaps wait only while the slide is just shown: an
  // edit of it or a drag makes them at once, as the frames that follow
  // draw from them.
  // A scene shown again after it was kept hidden is just shown too.
  const shown = useRef<number | null>(null);
  // A hidden scene makes no bitmaps: it may never be shown.
  useLayoutEffect(() => {
    idle?.bitmaps.hold(hidden === true);
    idle?.hits.hold(hidden === true);
  }, [idle, hidden]);
  useLayoutEffect(() => {
    if (shown.current === slideId && hidden !== true) idle?.bitmaps.flush();
    shown.current = hidden === true ? null : slideId;
  }, [tree, slideId, idle, hidden]);
  return idle;
}
