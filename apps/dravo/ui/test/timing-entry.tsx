// A bare page for the timing tabs' tests: the Transitions and Animations
// tabs in the ribbon above the editing stage, over an editor store whose
// requests go to window.__timingDispatch (a real dravo-core on the test's
// side).
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { useCallback, useSyncExternalStore } from "react";

import { animationsTab } from "../src/views/tabs/animations_tab";
import { SoundInput } from "../src/views/tabs/SoundInput";
import { editorFlags, type EditorTabContext } from "../src/views/tabs/tab_context";
import { transitionsTab } from "../src/views/tabs/transitions_tab";
import { pageI18n } from "../src/platform/ui_language/page";
import { Translator } from "../src/platform/i18n/translator";
import sharedEnglish from "../src/platform/i18n/shared.en.json";
import dravoEnglish from "../src/platform/i18n/dravo.en.json";
import type { DravoCommand, Shape } from "../src/platform/model/generated";
import { Ribbon } from "../src/views/ribbon/Ribbon";
import { DocumentClient } from "../src/document/store/client";
import { EditorStore } from "../src/document/store/editor_store";
import { select } from "../src/document/store/ops/arrange";
import { addSlide, selectSlide } from "../src/document/store/ops/slides";
import { setRibbonTab } from "../src/document/store/ops/view";
import { ShapePathCache } from "../src/render/geometry/shape_path_cache";
import { EditorStage } from "../src/views/stage/EditorStage";
import { withAutofit } from "../src/render/scene/autofit";

declare global {
  interface Window {
    __timingDispatch(request: string): Promise<string>;
  }
}

const tr = new Translator();
tr.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
pageI18n.translator.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
const t = tr.bind("en");
const paths = new ShapePathCache();
const client = new DocumentClient({ dispatch: async (request: unknown) => JSON.parse(await window.__timingDispatch(JSON.stringify(request))) });
const files = { openFile: async () => null, saveFile: async () => false };
export const store = new EditorStore({ autofit: withAutofit, client, files, translate: t, shapePaths: paths });
const root = createRoot(document.getElementById("root")!);

function Page() {
  const state = useSyncExternalStore(useCallback((l: () => void) => store.subscribe(l), []), () => store.getState());
  const ctx: EditorTabContext = {
    store, state, services: {} as never, host: null, t, combo: (c) => c, flags: editorFlags(state), textFormat: null, compact: false, actions: {},
  };
  const tabs = [transitionsTab(ctx), animationsTab(ctx)];
  return (
    <div>
      <Ribbon tabs={tabs} activeTab={state.ribbonTab === "animations" ? "animations" : "transitions"} onTabChange={(id) => setRibbonTab(store, id)} appName="Dravo" />
      <div data-testid="stage-box" style={{ position: "absolute", left: 40, top: 200 }}>
        {state.pres && <EditorStage store={store} paths={paths} width={1280} height={720} scale={1} />}
      </div>
      <SoundInput store={store} />
    </div>
  );
}

/** A new presentation of `count` slides, the shapes on the first, the first slide current; answers the slide ids. */
export async function mount(count: number, shapes: Shape[]): Promise<number[]> {
  await store.newFile();
  for (let i = 1; i < count; i++) await addSlide(store, "blank");
  const ids = store.getState().pres!.slides.map((s) => s.id);
  for (const shape of shapes) await client.apply({ type: "addShape", slide: ids[0], shape } as unknown as DravoCommand);
  await store.init();
  await selectSlide(store, ids[0]);
  flushSync(() => root.render(<Page />));
  return ids;
}

/** Makes `current` the current slide with `selected` selected in the slide list. */
export const focusSlides = (current: number, selected: number[]) => selectSlide(store, current, selected);
export const selectShapes = (ids: number[]) => select(store, ids);
export const showTab = (id: string) => setRibbonTab(store, id);
export const state = () => {
  const s = store.getState();
  return { painter: s.painter, pathDraw: s.pathDraw, selection: s.selection, toasts: s.toasts.map((x) => x.text) };
};
export const slides = () => store.getState().pres!.slides.map((s) => ({ id: s.id, transition: s.transition ?? null, animations: s.animations ?? [] }));
export const settled = () => store.enqueue(async () => undefined);
