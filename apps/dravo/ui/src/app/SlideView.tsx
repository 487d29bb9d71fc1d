// The current slide as the editor shows it until the editing stage takes
// this region: the slide drawn by the renderer at the stage's scale, with
// placeholder prompts, and the text being edited left out.

import { useMemo } from "react";
import { Group, Layer, Rect, Stage } from "react-konva";

import { useTranslation } from "../i18n/react";
import { deckOf } from "../scene/slide";
import { SlideScene } from "../scene/SlideScene";
import { useEditorState, type RootServices } from "./EditorRoot";

export function SlideView({ services, width, height, scale }: { services: RootServices; width: number; height: number; scale: number }) {
  const { store, paths } = services;
  const state = useEditorState(store);
  const { t, language } = useTranslation();
  const pres = state.pres;
  const deck = useMemo(() => (pres ? deckOf(pres) : null), [pres]);
  const media = useMemo(() => ({ get: (id: number) => store.mediaUrl(id) }), [store]);
  const slide = pres && state.masterView === null ? (pres.slides.find((s) => s.id === state.current) ?? null) : null;
  return (
    <Stage width={width} height={height} listening={false}>
      <Layer listening={false}>
        <Rect x={0} y={0} width={width} height={height} fill="#ffffff" />
        {deck && slide && (
          <Group scaleX={scale} scaleY={scale}>
          <SlideScene
            deck={deck}
            slide={slide}
            media={media}
            mediaVersion={state.mediaVersion}
            paths={paths}
            prompts
            hiddenText={state.editing && !state.editing.cell ? state.editing.shape : null}
            translate={t}
            language={language}
          />
          </Group>
        )}
      </Layer>
    </Stage>
  );
}
