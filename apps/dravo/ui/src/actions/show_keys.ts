// The show's keys, one listener for the player, the presenter console and
// the reading view: in the capture phase, ahead of the editor's, a key
// typed into a field left to it; the show's tools first, then the show.

import { useEffect, useRef } from "react";
import { keyAction, type ShowAction } from "../show/navigation";

/** The show's action for a key event, or null when it is not the show's. */
export function keyEventAction(e: Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "altKey">): ShowAction | null {
  if (e.ctrlKey || e.metaKey || e.altKey) return null;
  return keyAction(e.key);
}

function fromEditable(t: EventTarget | null): boolean {
  const el = t as HTMLElement | null;
  if (!el || typeof el.tagName !== "string") return false;
  return el.tagName === "INPUT" || el.tagName === "TEXTAREA" || el.tagName === "SELECT" || el.isContentEditable;
}

export interface ShowKeys {
  /** Runs the show's action of a key. */
  readonly dispatch: (a: ShowAction) => void;
  /** The keys rest while this answers true (the show closing, a question asked). */
  readonly resting?: () => boolean;
  /** The show's tools, tried first: answers whether they took the key. */
  readonly tools?: (e: KeyboardEvent) => boolean;
}

/** Listens for the show's keys while the view is shown; the latest `resting` and `tools` are asked at each key. */
export function useShowKeys(keys: ShowKeys): void {
  const latest = useRef(keys);
  latest.current = keys;
  const { dispatch } = keys;
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const k = latest.current;
      if (fromEditable(e.target) || k.resting?.()) return;
      if (k.tools?.(e)) {
        e.preventDefault();
        e.stopPropagation();
        return;
      }
      const a = keyEventAction(e);
      if (!a) return;
      e.preventDefault();
      e.stopPropagation();
      dispatch(a);
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [dispatch]);
}
