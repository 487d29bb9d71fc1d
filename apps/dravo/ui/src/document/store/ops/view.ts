// Views, zoom, the document's view properties, panes, dialogs, slide-show
// settings, custom shows and reusing slides of another file.
import { Cmd, type CustomShow, type InsertSlides, type ShowSettings, type ViewProps } from "../../../platform/model/generated";
import type { StoreCore } from "../store_core";
import type { Dialog, PageView, Presentation, ShowRequest } from "../state";
import { DravoApiError } from "../client";
import { editTextOf } from "../edit_text";
import { runAfterEdit, shapeById, textBodyOf } from "./context";
import { reusePick } from "../reuse_pick";

export async function setView(store: StoreCore, view: PageView): Promise<void> {
  await store.finishTextEdit();
  const s = store.getState();
  store.set({
    view,
    masterView: null,
    slideSel: s.current !== null && !s.slideSel.includes(s.current) ? [s.current] : s.slideSel,
    crop: null,
    drawMode: null,
    pathDraw: false,
  });
}

export function setZoom(store: StoreCore, zoom: number | "fit"): void {
  store.set({ zoom: zoom === "fit" || !Number.isFinite(zoom) ? "fit" : Math.min(4, Math.max(0.1, zoom)) });
}

export const DEFAULT_VIEW_PROPS: ViewProps = Object.freeze({
  guides: [],
  gridSpacing: 76200,
  snapToGrid: false,
  snapToShapes: true,
  showGrid: false,
  showGuides: false,
  showRuler: false,
  lastView: "normal",
  sorterZoom: 90,
  restoredLeft: 15620,
  restoredTop: 100000,
});

export function viewProps(store: StoreCore): ViewProps {
  return store.getState().pres?.view ?? DEFAULT_VIEW_PROPS;
}

export async function updateView(store: StoreCore, fields: Partial<ViewProps>): Promise<void> {
  if (!store.getState().pres) return;
  const now = viewProps(store);
  const view = { ...now, ...fields };
  if (JSON.stringify(view) === JSON.stringify(now)) return;
  await store.run(Cmd.setViewProps({ view }));
}

export function toggleRuler(store: StoreCore, on?: boolean): Promise<void> {
  return updateView(store, { showRuler: on ?? !viewProps(store).showRuler });
}

export function toggleGrid(store: StoreCore, on?: boolean): Promise<void> {
  return updateView(store, { showGrid: on ?? !viewProps(store).showGrid });
}

export function toggleGuides(store: StoreCore, on?: boolean): Promise<void> {
  const v = viewProps(store);
  const show = on ?? !v.showGuides;
  let guides = v.guides ?? [];
  const size = store.getState().pres?.slideSize;
  if (show && guides.length === 0 && size) {
    guides = [
      { orient: "vertical", pos: Math.round(size.width / 2) },
      { orient: "horizontal", pos: Math.round(size.height / 2) },
    ] as typeof guides;
  }
  return updateView(store, { showGuides: show, guides });
}

export function setSidebarWidth(store: StoreCore, px: number): void {
  store.set({ slideListWidth: Math.min(480, Math.max(120, Math.round(px))) });
}

export function setSorterZoom(store: StoreCore, pct: number): void {
  store.set({ sorterZoom: Math.min(200, Math.max(20, Math.round(pct))) });
}

export function setRibbonTab(store: StoreCore, id: string): void {
  store.set({ ribbonTab: id });
}

export function openFormatPane(store: StoreCore, pane: "size" | "text" | "cell" | null): void {
  store.set({ formatPane: pane });
}

type Pane = "selectionPane" | "reusePane" | "animPane" | "bgPane" | "chartPane";

function togglePane(store: StoreCore, pane: Pane, on?: boolean): void {
  store.set({ [pane]: on ?? !store.getState()[pane] });
}

export const toggleSelectionPane = (store: StoreCore, on?: boolean) => togglePane(store, "selectionPane", on);
export const toggleReusePane = (store: StoreCore, on?: boolean) => togglePane(store, "reusePane", on);
export const toggleAnimPane = (store: StoreCore, on?: boolean) => togglePane(store, "animPane", on);
export const toggleBgPane = (store: StoreCore, on?: boolean) => togglePane(store, "bgPane", on);
export const toggleChartPane = (store: StoreCore, on?: boolean) => togglePane(store, "chartPane", on);

export function toggleNotes(store: StoreCore): void {
  store.set({ notesVisible: !store.getState().notesVisible });
}

export async function openDialog(store: StoreCore, dialog: Dialog): Promise<void> {
  // The link dialog works on the text being edited: its shape, text and
  // selection are kept before the edit is committed.
  const e = store.getState().editing;
  if (dialog.kind === "link") {
    const text = e && !e.cell ? (e.text ?? editTextOf(textBodyOf(shapeById(store, e.shape)))) : "";
    store.set({ rememberedEdit: e && !e.cell ? { shape: e.shape, text, start: e.start ?? text.length, end: e.end ?? text.length } : null });
  }
  await store.finishTextEdit();
  store.set({ dialog });
}

export function closeDialog(store: StoreCore): void {
  store.set(store.getState().rememberedEdit ? { dialog: null, rememberedEdit: null } : { dialog: null });
}

export const DEFAULT_SHOW_SETTINGS: ShowSettings = Object.freeze({
  loop: false,
  withoutNarration: false,
  withoutAnimation: false,
  useTimings: true,
  showScrollbar: true,
  showMediaControls: true,
});

export async function setShowSettings(store: StoreCore, settings: ShowSettings): Promise<void> {
  const pres = store.getState().pres;
  if (!pres) return;
  const now = pres.showSettings ?? DEFAULT_SHOW_SETTINGS;
  if (JSON.stringify(settings) === JSON.stringify(now)) return;
  await store.run(Cmd.setShowSettings({ settings }));
}

export async function setCustomShows(store: StoreCore, shows: CustomShow[]): Promise<void> {
  const pres = store.getState().pres;
  if (!pres || JSON.stringify(shows) === JSON.stringify(pres.customShows ?? [])) return;
  await store.run(Cmd.setCustomShows({ shows }));
}

export async function requestShow(store: StoreCore, request: ShowRequest): Promise<void> {
  await store.finishTextEdit();
  store.set({ showRequest: request });
}

export function clearShowRequest(store: StoreCore): void {
  if (store.getState().showRequest) store.set({ showRequest: null });
}

/** Opens another presentation for reusing its slides. */
export async function peekReuse(store: StoreCore, file: { name: string; bytesBase64: string }): Promise<boolean> {
  try {
    const reply = await store.enqueue(() => store.client.peekPresentation(file.bytesBase64));
    // The core's document always has its slides list (a Presentation), as in StoreCore.install.
    store.set({ reuse: { name: file.name, pres: reply.presentation as Presentation, warnings: reply.warnings }, reusePane: true });
    return true;
  } catch (e) {
    store.pushError(e instanceof DravoApiError ? e.display : e instanceof Error ? e.message : String(e));
    return false;
  }
}

/** Inserts slides of the reused presentation after the current one; the last becomes current. */
export async function reuseSlides(store: StoreCore, ids: readonly number[], keepSourceFormatting: boolean): Promise<void> {
  const s = store.getState();
  const reuse = s.reuse;
  if (!reuse || ids.length === 0 || s.masterView) return;
  const pick = reusePick(reuse.pres, ids, keepSourceFormatting);
  if (pick.slides.length === 0) return;
  const fields: InsertSlides = {
    slides: pick.slides,
    layouts: pick.layouts,
    media: pick.media,
    keepSourceFormatting,
    ...(s.current !== null ? { after: s.current } : {}),
    ...(pick.designs.length > 0 ? { designs: pick.designs } : {}),
  };
  const before = new Set((s.pres?.slides ?? []).map((x) => x.id));
  const r = await runAfterEdit(store, Cmd.insertSlides(fields));
  if (!r) return;
  const added = (store.getState().pres?.slides ?? []).filter((x) => !before.has(x.id));
  const last = added.at(-1);
  if (last) store.set({ current: last.id, slideSel: [last.id], selection: [] });
}
