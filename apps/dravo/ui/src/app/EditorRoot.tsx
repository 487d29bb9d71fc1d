// The document window's root: the effects that run while the window lives
// (loading, shortcuts, the show) and its regions. Regions other views own
// are slots here; the window's services, its title, its toasts and the
// canvas area's measures are in the files beside it.

import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";

import { BottomSheet } from "../views/controls/BottomSheet";
import { Layer, Rect, Stage } from "react-konva";

import { installLongPress } from "../views/window/long_press";
import { useCompact } from "../views/window/layout";
import { trackVisualViewport } from "../views/window/viewport";
import { RecoveryBanner, UnsavedPrompts } from "./WindowPrompts";
import type { PageHost } from "../platform/host/types";
import { useTranslation } from "../platform/ui_language/react";
import { requestBackstage } from "../views/ribbon/open_backstage";
import { installShortcuts } from "../views/shortcuts/dispatcher";
import { editorShortcuts } from "../views/shortcuts/editor_table";
import { keyTipRows } from "../views/actions/registry";
import type { EditorStore } from "../document/store/editor_store";
import { sameFields, ServicesContext, useEditorSelector, useEditorState } from "../document/react";
import type { EditorState } from "../document/store/state";
import { NotesSheetContext, ShownZoomContext, type NotesSheet } from "../views/window/contexts";
import { shortcutStore } from "../views/shortcuts/shortcut_store";
import { stageBox } from "../views/stage/stage_size";
import { clearShowRequest } from "../document/store/ops/view";
import type { ShowFrom, ShowRun } from "../views/show/ShowHost";
import { endPreview } from "../document/store/ops/animations";
import { lazyNamed, OnFirstUse } from "../views/controls/lazy";
import { AiSettingsHost, AiSidePane, useAiShortcut, usePaneFiles } from "../views/assistant/window_ai";
import { createRootServices, MARK_ROOT_READY, type WindowServices } from "./root_services";
import { StoreToasts } from "./Toasts";
import { WindowTitle } from "./WindowTitle";
import { useElementSize, usePinch } from "./canvas_area";
import { emuToPx } from "../render/geometry/units";

// Loaded when first shown: the show and its presenter view, the stage's
// effect preview, the other views and the help and save-as prompts.
const loadShow = () => import("../views/show/ShowHost");
const ShowHost = lazyNamed(loadShow, "ShowHost");
const StagePreview = lazyNamed(() => import("../views/show/StagePreview"), "StagePreview");
const NotesPage = lazyNamed(() => import("../views/slides/NotesPage"), "NotesPage");
const ReadingView = lazyNamed(() => import("../views/slides/ReadingView"), "ReadingView");
const SlideSorter = lazyNamed(() => import("../views/slides/SlideSorter"), "SlideSorter");
const loadPrompts = () => import("../views/shortcuts/ShortcutHelp");
const ShortcutHelp = lazyNamed(loadPrompts, "ShortcutHelp");
const SaveAsPrompt = lazyNamed(loadPrompts, "SaveAsPrompt");

/** Keys the help names that no table entry takes: the ribbon's own and the way to a new slide. */
const HELP_ROWS = keyTipRows();

/** A view over the whole editor state, drawn again on every change of it. */
function WithState({ store, children }: { store: EditorStore; children: (state: EditorState) => ReactNode }) {
  return children(useEditorState(store));
}

/**
 * What the root itself shows of the state: the layout of the regions and
 * the stage's size. The views in the regions read the rest themselves, so
 * an edit redraws them and not the whole window.
 */
function rootSlice(s: EditorState) {
  return {
    hasPres: s.pres !== null,
    view: s.view,
    masterView: s.masterView,
    notesVisible: s.notesVisible,
    zoom: s.zoom,
    slideWidth: s.pres?.slideSize?.width ?? null,
    slideHeight: s.pres?.slideSize?.height ?? null,
    showRuler: !!s.pres?.view?.showRuler,
    showRequest: s.showRequest,
    preview: s.preview,
    hasCurrent: s.current !== null,
    name: s.name,
  };
}

/** What the root can be given in place of later views: each region's slot. */
export interface RootSlots {
  readonly ribbon?: ReactNode;
  readonly slideList?: ReactNode;
  /** The compact layout's slide strip above the canvas, in place of the list. */
  readonly slideStrip?: ReactNode;
  readonly stage?: (size: { width: number; height: number; scale: number }) => ReactNode;
  readonly statusBar?: ReactNode;
  readonly commandBar?: ReactNode;
  /** The notes pane in its sheet form, for the compact layout's notes sheet. */
  readonly notesSheet?: ReactNode;
  /** The panes docked at the right edge of the editing area. */
  readonly rightPanes?: ReactNode;
  /** The modal dialogs of the store's `dialog`. */
  readonly dialogs?: ReactNode;
  /** The speaker notes under the canvas in the wide layout. */
  readonly notesPane?: ReactNode;
}

export function EditorRoot({ host, services, slots = {} }: { host: PageHost; services?: WindowServices; slots?: RootSlots }) {
  const { t } = useTranslation();
  const [own] = useState(() => services ?? createRootServices(host));
  const { store, win } = own;
  const media = useMemo(() => ({ get: (id: number) => store.mediaUrl(id) }), [store]);
  const state = useEditorSelector(store, rootSlice, sameFields);
  const compact = useCompact();
  const [notesSheetOpen, setNotesSheetOpen] = useState(false);
  const notesSheet = useMemo<NotesSheet>(() => ({ compact, open: compact && notesSheetOpen, toggle: () => setNotesSheetOpen((o) => !o) }), [compact, notesSheetOpen]);
  const [touchZoom, setTouchZoom] = useState(1);
  const [rulerCursor, setRulerCursor] = useState<{ x: number; y: number } | null>(null);
  const [helpOpen, setHelpOpen] = useState(false);
  const [saveAsOpen, setSaveAsOpen] = useState(false);
  const [identity, setIdentity] = useState<string | null>(null);
  const [show, setShow] = useState<ShowRun | null>(null);
  const showRunning = show !== null;
  const startShow = useCallback(
    (from: ShowFrom, customShow: number | null = null) => {
      const pres = store.getState().pres;
      if (!pres || pres.slides.length === 0) return false;
      void loadShow().then((m) => m.prepareShow(store, from, customShow)).then(
        (run) => run && setShow(run),
        (e: unknown) => store.pushError(e instanceof Error ? e.message : String(e)),
      );
      return true;
    },
    [store],
  );
  const area = useRef<HTMLDivElement>(null);
  const stageHost = useRef<HTMLDivElement>(null);
  const canvas = useElementSize(area, `${state.hasPres} ${state.view} ${state.masterView} ${compact} ${state.notesVisible}`);

  useEffect(() => {
    let live = true;
    void (async () => {
      // The document's first load also tells whether files can be reached.
      const shown = await (own.firstLoad ?? store.init());
      if (!live) return;
      if (!shown) await store.probeFileIo();
      if (!live) return;
      await store.loadThemes();
    })();
    host.ping().then(
      (id) => live && setIdentity(id),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [store, host, own]);

  const hasDocument = state.hasPres;
  useEffect(() => {
    if (hasDocument && performance.getEntriesByName(MARK_ROOT_READY).length === 0) performance.mark(MARK_ROOT_READY);
  }, [hasDocument]);

  useEffect(() => {
    if (!showRunning) return;
    document.documentElement.setAttribute("data-presenting", "");
    return () => document.documentElement.removeAttribute("data-presenting");
  }, [showRunning]);

  useEffect(() => {
    if (!compact) return;
    document.documentElement.setAttribute("data-compact", "");
    const stop = trackVisualViewport();
    return () => {
      stop();
      document.documentElement.removeAttribute("data-compact");
    };
  }, [compact]);

  useEffect(() => installLongPress(), []);
  useAiShortcut(own.ai ?? null);
  const paneFiles = usePaneFiles(host);

  const table = useMemo(
    () =>
      editorShortcuts({
        store: shortcutStore(store),
        close: win.close,
        hasWindows: !!host.windows,
        fileIo: () => store.getState().fileIo,
        openSaveAs: () => setSaveAsOpen(true),
        openHelp: () => setHelpOpen(true),
        openBackstage: (page) => void requestBackstage(page),
        report: (e) => store.pushError(e instanceof Error ? e.message : String(e)),
        startShow: (from) => startShow(from),
      }),
    [store, win, host, startShow],
  );
  // The editor's keys rest while a show or the reading view has the window.
  const reading = state.view === "reading";
  useEffect(() => (showRunning || reading ? undefined : installShortcuts(() => table)), [table, showRunning, reading]);

  // A show asked for elsewhere: a custom show (ribbon, custom-shows dialog), a rehearsal or a recording (ribbon).
  const showRequest = state.showRequest;
  useEffect(() => {
    if (!showRequest) return;
    clearShowRequest(store);
    if ("timing" in showRequest) startShow(showRequest.timing);
    else startShow("current", showRequest.customShow);
  }, [showRequest, store, startShow]);

  const { slideWidth, slideHeight } = state;
  const slideSize = useMemo(() => (slideWidth !== null && slideHeight !== null ? { width: slideWidth, height: slideHeight } : null), [slideWidth, slideHeight]);
  const fit = state.zoom === "fit";
  const rulers = state.showRuler && state.masterView === null;
  const box = stageBox({ canvas, slide: slideSize, zoom: state.zoom, rulers, compact, touchZoom: fit ? touchZoom : 1 });
  const slideW = slideSize ? emuToPx(slideSize.width) : 0;
  const slideH = slideSize ? emuToPx(slideSize.height) : 0;
  const stageW = Math.floor(slideW * box.scale);
  const stageH = Math.floor(slideH * box.scale);
  const zoomed = fit && touchZoom !== 1;
  usePinch(area, stageHost, touchZoom, setTouchZoom);
  const touchCapable = typeof navigator !== "undefined" && (navigator.maxTouchPoints > 0 || "ontouchstart" in window);
  const still = (fit && touchZoom <= 1) || state.view === "notesPage";
  const sorter = state.view === "sorter" && state.masterView === null && state.hasPres;
  const notesPage = state.view === "notesPage" && state.masterView === null && state.hasPres;

  return (
    <ServicesContext.Provider value={own}>
    <WindowTitle store={store} host={host} win={win} />
    <div data-cv-app="" data-identity={identity ?? undefined} className="flex h-full flex-col bg-ui-bg text-ui-fg">
      <RecoveryBanner session={win.session} />
      {slots.ribbon ?? null}
      <div className="flex min-h-0 flex-1">
        {((!compact && !sorter) || state.masterView !== null || state.view === "outline") && (slots.slideList ?? null)}
        <OnFirstUse wanted={sorter}>{sorter && <WithState store={store}>{(state) => <SlideSorter store={store} state={state} paths={own.paths} />}</WithState>}</OnFirstUse>
        <div className="flex min-w-0 flex-1 flex-col" hidden={sorter}>
          {compact && state.view === "normal" && state.masterView === null && (slots.slideStrip ?? null)}
          <div
            ref={area}
            data-testid="canvas-area"
            data-view={state.masterView ? "master" : state.view}
            data-touch-zoom={zoomed ? touchZoom.toFixed(2) : undefined}
            data-stage-scale={box.scale}
            className={`relative flex min-h-0 flex-1 ${still ? "items-center justify-center overflow-hidden" : "overflow-auto"} ${compact ? "p-2" : "p-4"}`}
            style={touchCapable || compact ? { touchAction: "pan-x pan-y" } : undefined}
          >
            {notesPage && canvas.width > 0 && (
              <div className="absolute inset-0 overflow-hidden">
                <OnFirstUse wanted>
                  <WithState store={store}>
                    {(state) => <NotesPage store={store} state={state} paths={own.paths} width={canvas.width} height={canvas.height} />}
                  </WithState>
                </OnFirstUse>
              </div>
            )}
            <div
              ref={stageHost}
              data-testid="stage-host"
              data-region="slide"
              tabIndex={0}
              aria-label={t("dravo.region.slide")}
              hidden={notesPage}
              className="relative m-auto shrink-0"
              style={{ width: stageW + (rulers ? 20 : 0), height: stageH + (rulers ? 20 : 0) }}
              onPointerMove={(e) => {
                if (!rulers || box.scale <= 0) return;
                const r = e.currentTarget.getBoundingClientRect();
                setRulerCursor({ x: (e.clientX - r.left - 20) / box.scale, y: (e.clientY - r.top - 20) / box.scale });
              }}
              onPointerLeave={() => setRulerCursor(null)}
              data-ruler-cursor={rulerCursor ? `${Math.round(rulerCursor.x)},${Math.round(rulerCursor.y)}` : undefined}
            >
              {/* The slide's shadow, on a layer of its own: its blur is drawn once, not again each time the window around it is. */}
              <div aria-hidden="true" className="pointer-events-none absolute inset-0 shadow-lg will-change-[opacity]" />
              {stageW > 0 && stageH > 0 && (slots.stage?.({ width: stageW, height: stageH, scale: box.scale }) ?? (
                <Stage width={stageW} height={stageH}>
                  <Layer>
                    <Rect x={0} y={0} width={stageW} height={stageH} fill="#ffffff" />
                  </Layer>
                </Stage>
              ))}
              {state.preview && state.hasPres && state.hasCurrent && stageW > 0 && (
                <OnFirstUse wanted>
                  <WithState store={store}>
                    {(shown) =>
                      shown.pres && shown.current !== null && shown.preview ? (
                        <StagePreview
                          pres={shown.pres} current={shown.current} kind={shown.preview.kind} seq={shown.preview.seq} media={media} mediaVersion={shown.mediaVersion}
                          paths={own.paths} width={stageW} height={stageH} onEnd={() => endPreview(store)}
                        />
                      ) : null
                    }
                  </WithState>
                </OnFirstUse>
              )}
              {/* The slide's focus ring, above the slide's own layers (an outline of this element would lie beneath them). */}
              <div aria-hidden="true" data-focus-ring="" className="pointer-events-none absolute inset-0" />
            </div>
          </div>
          {!compact && !notesPage && (slots.notesPane ?? null)}
        </div>
        {!sorter && (slots.rightPanes ?? null)}
        <AiSidePane ai={own.ai ?? null} files={paneFiles} />
      </div>
      <NotesSheetContext.Provider value={notesSheet}>
        <ShownZoomContext.Provider value={zoomed && box.scale > 0 ? box.scale : state.zoom}>
          {slots.statusBar ?? (
            <div data-testid="status-bar" className="flex h-6 items-center gap-3 border-t border-ui-border bg-ui-panel px-2 text-xs">
              {identity ?? ""}
            </div>
          )}
        </ShownZoomContext.Provider>
      </NotesSheetContext.Provider>
      {notesSheet.open && (
        <BottomSheet name="notes-sheet" label={t("dravo.speakerNotes")} onClose={() => setNotesSheetOpen(false)}>
          {slots.notesSheet ?? null}
        </BottomSheet>
      )}
      {compact && (slots.commandBar ?? (slots.ribbon ? null : <div data-testid="command-bar" className="fixed inset-x-0 bottom-0 z-30 h-0" />))}
      {slots.dialogs ?? null}
      <StoreToasts store={store} />
      <OnFirstUse wanted={helpOpen}>
        <ShortcutHelp open={helpOpen} table={table} extra={HELP_ROWS} onClose={() => setHelpOpen(false)} />
      </OnFirstUse>
      <OnFirstUse wanted={saveAsOpen}>
        <SaveAsPrompt open={saveAsOpen} name={state.name} onSave={(n) => void store.save(n)} onClose={() => setSaveAsOpen(false)} />
      </OnFirstUse>
      <UnsavedPrompts close={win.close} />
      {state.view === "reading" && state.hasPres && !show && (
        <OnFirstUse wanted>
          <WithState store={store}>
            {(state) => <ReadingView store={store} state={state} paths={own.paths} onSlideShow={() => startShow("current")} />}
          </WithState>
        </OnFirstUse>
      )}
      <AiSettingsHost ai={own.ai ?? null} />
      {show && (
        <OnFirstUse wanted>
          <WithState store={store}>
            {(state) => (
              <ShowHost
                store={store} state={state} run={show} paths={own.paths} onEnd={() => setShow(null)}
                canLink={!host.mobile && !compact && (host.kind === "desktop" || typeof window.open === "function")} desktop={host.kind === "desktop"}
              />
            )}
          </WithState>
        </OnFirstUse>
      )}
    </div>
    </ServicesContext.Provider>
  );
}
