// A bare page for the slide views' tests: the slide list, sorter, outline,
// notes page or reading view over an editor store whose requests go to
// window.__slidesDispatch (a real dravo-core on the test's side).
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { useCallback, useSyncExternalStore } from "react";

import { Translator } from "../src/platform/i18n/translator";
import sharedEnglish from "../src/platform/i18n/shared.en.json";
import dravoEnglish from "../src/platform/i18n/dravo.en.json";
import type { DravoCommand } from "../src/platform/model/generated";
import { DocumentClient } from "../src/document/store/client";
import { EditorStore } from "../src/document/store/editor_store";
import { commitOutlineLines } from "../src/document/store/ops/outline";
import { addSlide, selectSlide, toggleHidden } from "../src/document/store/ops/slides";
import { setView } from "../src/document/store/ops/view";
import type { PageView } from "../src/document/store/state";
import { ShapePathCache } from "../src/render/geometry/shape_path_cache";
import { NotesPage } from "../src/views/slides/NotesPage";
import { OutlinePane } from "../src/views/slides/OutlinePane";
import { ReadingView } from "../src/views/slides/ReadingView";
import { SlideList } from "../src/views/slides/SlideList";
import { SlideSorter } from "../src/views/slides/SlideSorter";
import { SlideStrip } from "../src/views/slides/SlideStrip";
import { withAutofit } from "../src/render/scene/autofit";

declare global {
  interface Window {
    __slidesDispatch(request: string): Promise<string>;
  }
}

const tr = new Translator();
tr.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
const paths = new ShapePathCache();
const client = new DocumentClient({ dispatch: async (request: unknown) => JSON.parse(await window.__slidesDispatch(JSON.stringify(request))) });
const files = { openFile: async () => null, saveFile: async () => false };
export const store = new EditorStore({ autofit: withAutofit, client, files, translate: tr.bind("en"), shapePaths: paths });
const root = createRoot(document.getElementById("root")!);
let shows = 0;

function Views({ notes, strip }: { notes: { width: number; height: number }; strip: boolean }) {
  const state = useSyncExternalStore(useCallback((l: () => void) => store.subscribe(l), []), () => store.getState());
  if (!state.pres) return null;
  const props = { store, state, paths };
  return (
    <div style={{ display: "flex", height: 700 }}>
      {state.view === "normal" && !strip && <SlideList {...props} />}
      {state.view === "normal" && strip && <div style={{ width: 600 }}><SlideStrip {...props} /></div>}
      {state.view === "outline" && <OutlinePane {...props} />}
      {state.view === "sorter" && <SlideSorter {...props} />}
      {state.view === "notesPage" && <NotesPage {...props} width={notes.width} height={notes.height} />}
      {state.view === "reading" && <ReadingView {...props} onSlideShow={() => void (shows += 1)} />}
      <button type="button" data-testid="elsewhere">elsewhere</button>
    </div>
  );
}

/**
 * A new presentation of `titles.length` "titleContent" slides with those
 * titles (the first slide keeps its layout), the commands applied, shown in
 * `view`; answers the slide ids.
 */
export async function mount(titles: string[], commands: DravoCommand[], view: PageView | "strip", notes = { width: 900, height: 700 }): Promise<number[]> {
  await store.newFile();
  for (let i = 1; i < titles.length; i++) await addSlide(store, "titleContent");
  const ids = store.getState().pres!.slides.map((s) => s.id);
  for (let i = 0; i < titles.length; i++) if (titles[i]) await commitOutlineLines(store, ids[i], [{ depth: 0, runs: [{ text: titles[i] }] }]);
  for (const c of commands) await client.apply(JSON.parse(JSON.stringify(c).replace(/"\$(\d+)"/g, (_m, i) => String(ids[Number(i)]))) as DravoCommand);
  await store.init();
  await selectSlide(store, ids[0]);
  await setView(store, view === "strip" ? "normal" : view);
  flushSync(() => root.render(<Views notes={notes} strip={view === "strip"} />));
  return ids;
}

export const order = () => store.getState().pres!.slides.map((s) => s.id);
export const sections = () => (store.getState().pres!.sections ?? []).map((s) => [s.name, ...(s.slideIds ?? [])]);
export const state = () => {
  const s = store.getState();
  return { ribbonTab: s.ribbonTab, current: s.current, slideSel: s.slideSel, view: s.view, width: s.slideListWidth, clip: s.clip, collapsed: s.collapsedSections, dialog: s.dialog, shows, toasts: s.toasts.map((t) => t.text) };
};
export const select = (id: number, sel?: number[]) => selectSlide(store, id, sel);
export const hide = (ids: number[]) => toggleHidden(store, ids);
export const view = (v: PageView) => setView(store, v);
export const outline = () =>
  store.getState().pres!.slides.map((s) => {
    const title = s.shapes?.find((x) => x.placeholder === "title" || x.placeholder === "centeredTitle");
    const body = s.shapes?.find((x) => x.placeholder === "body" || x.placeholder === "subtitle");
    const text = (sh: typeof title) => (sh?.kind.kind === "auto" ? (sh.kind.value.text?.paragraphs ?? []).map((p) => `${p.props?.level ?? 0}:${(p.runs ?? []).map((r) => r.text).join("")}`) : []);
    return { id: s.id, layout: s.layout, title: text(title), body: text(body), notes: s.notes ?? null };
  });
export const undo = () => store.undo();
/** Gives slide `id` these outline lines (depth, text). */
export const setLines = (id: number, lines: [number, string][]) =>
  commitOutlineLines(store, id, lines.map(([depth, text]) => ({ depth, runs: text ? [{ text }] : [] })));
export const presentationText = async () => JSON.stringify((await client.getPresentation()).presentation);
export const settled = () => store.enqueue(async () => undefined);
