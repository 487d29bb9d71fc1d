// The rows of deleted slides the list keeps, hidden, until the page is idle.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties } from "react";

import type { Slide } from "../../platform/model/generated";
import { IdleWork } from "../../render/scene/idle_work";
import type { Deck } from "../../render/scene/slide";

/** A slide's row as last drawn: what a row of a slide deleted since keeps showing, out of sight. */
export interface KeptRow {
  readonly slide: Slide;
  readonly deck: Deck;
  readonly style: CSSProperties;
}

/**
 * The rows of slides deleted since the last render, and of those deleted
 * before that and not yet let go. A deleted slide's row is kept hidden
 * until the page is idle and only then leaves the document: taking its
 * thumbnail's canvas apart is no part of the edit that deleted it (and an
 * undo that brings the slide back finds its thumbnail drawn).
 */
export function useKeptRows(order: readonly number[]) {
  const idle = useMemo(() => new IdleWork(), []);
  useEffect(() => () => idle.dispose(), [idle]);
  const [, setLetGo] = useState(0);
  // Written in the commit only, so a render made and set aside changes nothing.
  const held = useRef<{ shown: ReadonlyMap<number, KeptRow>; kept: ReadonlyMap<number, KeptRow> }>({ shown: new Map(), kept: new Map() });
  const letGo = useMemo(() => () => {
    held.current = { ...held.current, kept: new Map() };
    setLetGo((n) => n + 1);
  }, []);
  const present = new Set(order);
  const kept = new Map<number, KeptRow>();
  for (const rows of [held.current.kept, held.current.shown]) for (const [id, row] of rows) if (!present.has(id) && !kept.has(id)) kept.set(id, row);
  const shown = new Map<number, KeptRow>();
  useLayoutEffect(() => {
    held.current = { shown, kept };
    if (kept.size > 0) idle.add(letGo);
  });
  return { kept, shown };
}
