// What every slide view opens with: the texts, the presentation's slides in
// order, its deck and sections, and the media its thumbnails draw.
import { useMemo } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import { deckOf } from "../../render/scene/slide";
import type { EditorStore } from "../../document/store/editor_store";
import type { EditorState } from "../../document/store/state";
import { sectionRanges } from "./drop";

export function useSlideViews(store: EditorStore, state: EditorState) {
  const { t } = useTranslation();
  const pres = state.pres;
  const slides = pres?.slides ?? [];
  const deck = useMemo(() => (pres ? deckOf(pres) : null), [pres]);
  const ranges = useMemo(() => sectionRanges(pres), [pres]);
  const media = useMemo(() => ({ get: (id: number) => store.mediaUrl(id) }), [store]);
  const order = slides.map((s) => s.id);
  return { t, pres, slides, deck, ranges, media, order };
}
