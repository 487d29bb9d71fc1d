// The layout mode: compact while the viewport is at most 899 px wide,
// unless the page-global switch forces it; one shared query for all views.

import { createContext, useContext, useSyncExternalStore } from "react";

export const COMPACT_QUERY = "(max-width: 899px)";
export const FORCE_COMPACT_EVENT = "corvane:force-compact";

type Globals = { __CORVANE_FORCE_COMPACT__?: unknown };

// While views listen, the query's answer is kept from its change events:
// reading it anew in every render (and after every commit) would make the
// browser bring its styles up to date each time, mid-commit.
const heard = { listeners: 0, matches: false };

/** Whether the compact layout applies now. */
export function compactNow(win: (Window & Globals) | undefined = typeof window === "undefined" ? undefined : window): boolean {
  if (!win) return false;
  const forced = win.__CORVANE_FORCE_COMPACT__;
  if (typeof forced === "boolean") return forced;
  if (heard.listeners > 0 && typeof window !== "undefined" && win === window) return heard.matches;
  return typeof win.matchMedia === "function" && win.matchMedia(COMPACT_QUERY).matches;
}

function subscribeLayout(onChange: () => void): () => void {
  if (typeof window === "undefined") return () => undefined;
  const media = typeof window.matchMedia === "function" ? window.matchMedia(COMPACT_QUERY) : null;
  const changed = () => {
    heard.matches = media?.matches ?? false;
    onChange();
  };
  if (heard.listeners++ === 0) heard.matches = media?.matches ?? false;
  media?.addEventListener("change", changed);
  window.addEventListener(FORCE_COMPACT_EVENT, onChange);
  return () => {
    heard.listeners--;
    media?.removeEventListener("change", changed);
    window.removeEventListener(FORCE_COMPACT_EVENT, onChange);
  };
}

/** The layout query: true in the compact layout; re-renders on every change. */
export function useCompact(): boolean {
  return useSyncExternalStore(subscribeLayout, () => compactNow(), () => false);
}

/** True for controls drawn inside the compact command bar's strip. */
export const CompactStripContext = createContext(false);

export function useCompactStrip(): boolean {
  return useContext(CompactStripContext);
}
