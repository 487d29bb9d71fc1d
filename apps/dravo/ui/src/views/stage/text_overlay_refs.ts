// What the text overlay's hooks share between renders: the editable
// element and its box, the composition and selection state the page and the
// store agree on, the content's signatures and the local history. One
// record of refs, made once, handed to each of the overlay's hooks.
import { useMemo, useRef, type RefObject } from "react";

import type { EditorStore } from "../../document/store/editor_store";
import type { OverlayGeometry } from "./text_overlay";
import { EMPTY_HISTORY, type LocalHistory } from "./text_overlay_history";

/** Where the caret stands in a cell edit when a cell key is pressed. */
export interface CellKeyContext {
  readonly text: string;
  readonly start: number;
  readonly end: number;
}

/** What the bound handlers read of the latest render. */
export interface OverlayLive {
  readonly store: EditorStore;
  readonly onCellKey?: (e: KeyboardEvent, at: CellKeyContext) => boolean;
  readonly geometry: OverlayGeometry | null;
}

export interface OverlayRefs {
  readonly el: RefObject<HTMLDivElement | null>;
  readonly boxEl: RefObject<HTMLDivElement | null>;
  readonly composing: RefObject<boolean>;
  readonly backward: RefObject<boolean>;
  readonly applied: RefObject<{ start: number; end: number } | null>;
  readonly signature: RefObject<string>;
  /** The signatures the element's paragraph blocks were built from. */
  readonly built: RefObject<string[]>;
  readonly history: RefObject<LocalHistory>;
  readonly editKey: RefObject<string>;
  readonly revision: RefObject<number>;
  readonly live: RefObject<OverlayLive>;
}

export function useOverlayRefs(revision0: number, live0: OverlayLive): OverlayRefs {
  const el = useRef<HTMLDivElement>(null);
  const boxEl = useRef<HTMLDivElement>(null);
  const composing = useRef(false);
  const backward = useRef(false);
  const applied = useRef<{ start: number; end: number } | null>(null);
  const signature = useRef("");
  const built = useRef<string[]>([]);
  const history = useRef<LocalHistory>(EMPTY_HISTORY);
  const editKey = useRef("");
  const revision = useRef(revision0);
  const live = useRef(live0);
  return useMemo(() => ({ el, boxEl, composing, backward, applied, signature, built, history, editKey, revision, live }), []);
}
