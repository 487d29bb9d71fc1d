// A bare page for the pane tests: the slide list, the notes pane, the
// animation, selection and reuse panes and the dialog host with the timing
// dialog, over an editor store whose requests go to window.__panesDispatch
// (a real dravo-core on the test's side).
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import { useEditorState } from "../src/document/react";
import { DialogHost } from "../src/views/dialogs/DialogHost";
import { pageI18n } from "../src/platform/ui_language/page";
import type { DravoCommand, Shape } from "../src/platform/model/generated";
import { AnimationPane } from "../src/views/panes/animation/AnimationPane";
import { TimingDialog } from "../src/views/panes/animation/TimingDialog";
import { NotesPane } from "../src/views/panes/notes/NotesPane";
import { ReusePane } from "../src/views/panes/reuse/ReusePane";
import { SelectionPane } from "../src/views/panes/selection/SelectionPane";
import { SlideList } from "../src/views/slides/SlideList";
import { ShapePathCache } from "../src/render/geometry/shape_path_cache";
import type { EditorState } from "../src/document/store/state";
import { entryStore } from "./entry_store";

declare global {
  interface Window {
    __panesDispatch(request: string): Promise<string>;
  }
}

const entry = entryStore((request) => window.__panesDispatch(request), { translate: pageI18n.translate });
export const { store, undo, presentationText, settled } = entry;
const paths = new ShapePathCache();
const root = createRoot(document.getElementById("root")!);

function Slides() {
  const state = useEditorState(store);
  return state.pres ? <SlideList store={store} state={state} paths={paths} /> : null;
}

/**
 * A new presentation with `slideCount` slides, the shapes on the first and
 * the commands applied ("$slide" stands for the first slide's id), shown
 * with every pane open.
 */
export async function mount(shapes: Shape[], commands: DravoCommand[], slideCount = 1): Promise<{ current: number; ids: number[] }> {
  await pageI18n.setLanguage("en", false);
  const slide = await entry.freshDeck(shapes, commands, slideCount);
  store.set({ current: slide, animPane: true, selectionPane: true, reusePane: true, notesVisible: true, reuse: null, selection: [], animSelection: null, toasts: [], dialog: null });
  flushSync(() =>
    root.render(
      <div style={{ display: "flex", height: "100vh" }}>
        <Slides />
        <div style={{ flex: 1, display: "flex", flexDirection: "column" }}>
          <div style={{ flex: 1 }} />
          <NotesPane store={store} />
        </div>
        <AnimationPane store={store} />
        <SelectionPane store={store} />
        <ReusePane store={store} />
        <DialogHost store={store} renderers={{ animTiming: (dialog, close) => <TimingDialog store={store} dialog={dialog} onClose={close} /> }} />
      </div>,
    ),
  );
  return { current: slide!, ids: store.getState().pres!.slides.map((s) => s.id) };
}

export const set = (partial: Partial<EditorState>) => flushSync(() => store.set(partial));
export const state = () => {
  const s = store.getState();
  return {
    current: s.current, selection: s.selection, animSelection: s.animSelection, dialog: s.dialog, toasts: s.toasts.map((t) => t.text),
    reuse: s.reuse?.name ?? null, reusePane: s.reusePane,
  };
};
export const slides = () => store.getState().pres?.slides ?? [];
export const reuseDesigns = () => (store.getState().reuse?.pres.designs ?? []).map((d) => d.id);
