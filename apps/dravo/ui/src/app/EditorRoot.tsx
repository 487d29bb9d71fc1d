// The document window's root: its services over the page host, the effects
// that run while the window lives (loading, title, toasts, shortcuts) and
// its regions. Regions other views own are slots here.

import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from "react";

import { BottomSheet } from "../views/controls/BottomSheet";
import { Layer, Rect, Stage } from "react-konva";

import { installLongPress } from "../views/window/long_press";
import { useCompact } from "../views/window/layout";
import { trackVisualViewport } from "../views/window/viewport";
import { RecoveryBanner, UnsavedPrompts } from "./WindowPrompts";
import type { PageHost } from "../platform/host/types";
import { pageI18n } from "../platform/ui_language/page";
import { useTranslation } from "../platform/ui_language/react";
import type { Translate } from "../platform/i18n/translator";
import { SlidePrintService } from "../document/print/print_service";
import { requestBackstage } from "../views/ribbon/open_backstage";
import { installShortcuts } from "../views/shortcuts/dispatcher";
import { editorShortcuts } from "../views/shortcuts/editor_table";
import { keyTipRows } from "../views/actions/registry";
import { DocumentClient } from "../document/store/client";
import { EditorStore, type StoreFiles } from "../document/store/editor_store";
import { ShapePathCache } from "../render/geometry/shape_path_cache";
import { sameFields, ServicesContext, useEditorSelector, useEditorState, type RootServices } from "../document/react";
import type { EditorState } from "../document/store/state";
import { NotesSheetContext, ShownZoomContext, type NotesSheet } from "../views/window/contexts";
import { withAutofit } from "../render/scene/autofit";
import { LocalSettings } from "../platform/settings/local";
import { ConnectionManager } from "../platform/connections/manager";
import { CloseGuard } from "./close_guard";
import { DocumentSession } from "../document/session/document_session";
import { heldSessionLocks, holdSessionLock, newDocumentId, pageEvents, sessionOptionsOfHost } from "../document/session/session_host";
import { standInSession, type WindowSession } from "../document/session/session";
import { shortcutStore } from "../views/shortcuts/shortcut_store";
import { clampTouchZoom, stageBox } from "../views/stage/stage_size";
import { clearShowRequest } from "../document/store/ops/view";
import { loadRecentShapes } from "../document/store/ops/drawing";
import type { ShowFrom, ShowRun } from "../views/show/ShowHost";
import { endPreview } from "../document/store/ops/animations";
import { lazyNamed, OnFirstUse } from "../views/controls/lazy";
import { AiSettingsHost, AiSidePane, createWindowAi, useAiShortcut, usePaneFiles, type WindowAi } from "../views/assistant/window_ai";
import { hostFiles } from "../platform/model/unchecked";

export const TOAST_MS = 6000;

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

/** The title of a document window. */
export function windowTitle(dirty: boolean, name: string | null, t: Translate): string {
  return `${dirty ? "• " : ""}${name ?? t("doc.untitled")} – Corvane Dravo`;
}

/** Performance entries the benchmarks read: the root's first document, and each core call. */
export const MARK_ROOT_READY = "dravo:root-ready";
export const MEASURE_CORE = "dravo:core";

/** The host's dispatch with each call's time kept as a performance measure. */
function timedBackend(host: Pick<PageHost, "dispatch">): { dispatch(request: unknown): Promise<unknown> } {
  return {
    dispatch(request) {
      const start = performance.now();
      const done = () => {
        try {
          performance.measure(MEASURE_CORE, { start, end: performance.now() });
        } catch {
          // no performance timeline: nothing kept
        }
      };
      return host.dispatch(request).finally(done);
    },
  };
}

/** A window's services: the document's, and the window's assistant where the host has one. */
export type WindowServices = RootServices & {
  readonly ai?: WindowAi | null;
  /** The document's first load, asked for as the services are made: its round trips run while the page draws the editor. */
  readonly firstLoad?: Promise<boolean>;
  /** The open of the document handed to the window at its start, asked for beside the first load (false when none was). */
  readonly launchLoad?: Promise<boolean>;
};

/** The services of a document window over its host, in the order they depend on each other. */
export function createRootServices(host: PageHost, makeSession?: (store: EditorStore) => WindowSession): WindowServices {
  let store: EditorStore | null = null;
  // Where the host keeps files, the session manager watches the core's
  // replies and keeps the recovery snapshots and the recent list.
  const documentSession =
    host.storage && !makeSession
      ? new DocumentSession({
          ...sessionOptionsOfHost(host),
          storage: host.storage,
          settings: new LocalSettings(),
          docId: newDocumentId(),
          heldLocks: heldSessionLocks,
          holdLock: holdSessionLock,
          untitled: () => pageI18n.translate("doc.untitled"),
          text: (key, params) => pageI18n.translate(key, params),
          page: pageEvents(),
          connections: host.connectors instanceof ConnectionManager ? host.connectors : null,
        })
      : null;
  const client = new DocumentClient({
    ...timedBackend(documentSession ? { ...host, dispatch: documentSession.backend.dispatch } : host),
    observe: documentSession?.backend.observe,
  });
  const paths = new ShapePathCache();
  store = new EditorStore({
    autofit: withAutofit,
    client,
    files: hostFiles<StoreFiles>(host),
    translate: pageI18n.translate,
    windowWidth: () => (typeof window === "undefined" ? null : window.innerWidth),
    shapePaths: paths,
    // The page's own settings (recent shapes, notes size, audience monitor) in local storage.
    settings: new LocalSettings(),
  });
  loadRecentShapes(store);
  const s = store;
  const doc = { dirty: () => s.getState().dirty, name: () => s.getState().name, save: () => s.save() };
  let replaceGuard: CloseGuard | null = null;
  let win = makeSession?.(s);
  if (!win) {
    const standIn = standInSession(host, doc);
    win = standIn;
    if (documentSession) {
      documentSession.attach({
        restore: (json, name) => s.restoreRecovery(json, name),
        // Replacing a document with unsaved changes asks first.
        confirmReplace: async () => (replaceGuard ? (await replaceGuard.ensureSaved()) === "proceed" : true),
        onError: (e) => s.pushError(e instanceof Error ? e.message : String(e)),
        openFile: (file) => s.openBytes(file),
        saveAs: (name) => s.save(name),
      });
      win = { session: documentSession, close: standIn.close };
      void documentSession.start();
    }
    if (host.closeGuard) {
      // The shell guards this window: its close requests ask here.
      const close = new CloseGuard({
        channel: host.closeGuard,
        windows: host.windows ?? null,
        ...doc,
        untitled: () => pageI18n.translate("doc.untitled"),
        snapshot: documentSession ?? null,
      });
      close.install();
      replaceGuard = close;
      win = { session: win.session, close };
    }
  }
  const print = new SlidePrintService({ store: s, host, translate: pageI18n.translate, language: () => pageI18n.current, paths });
  const ai = createWindowAi(host.ai, s, paths);
  return { store: s, paths, win, documentSession, print, ai, firstLoad: s.init(), launchLoad: documentSession?.launchOpened };
}

/**
 * The element's size. Measured before the paint whenever `layout` (what
 * the regions around it show) changes: the observer tells a change only a
 * frame later, and a slide drawn at the old size in between is drawn twice
 * (the slide list that comes with the first document narrows the area, the
 * notes pane an opened document shows changes it).
 */
function useElementSize(ref: React.RefObject<HTMLElement | null>, layout: string) {
  const [size, setSize] = useState({ width: 0, height: 0 });
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const width = el.clientWidth;
    const height = el.clientHeight;
    setSize((old) => (old.width === width && old.height === height ? old : { width, height }));
  }, [ref, layout]);
  useEffect(() => {
    const el = ref.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const o = new ResizeObserver(() => setSize({ width: el.clientWidth, height: el.clientHeight }));
    o.observe(el);
    return () => o.disconnect();
  }, [ref]);
  return size;
}

export function Toasts({ store, state }: { store: Pick<EditorStore, "dismissToast">; state: Pick<EditorState, "toasts"> }) {
  const { t } = useTranslation();
  const toasts = state.toasts;
  // Set as the notices are shown, not after the paint: the time counts from
  // the moment the last of them shows, however long the paint waits.
  useLayoutEffect(() => {
    const passing = toasts.filter((toast) => !toast.sticky);
    if (passing.length === 0) return;
    const timer = setTimeout(() => {
      for (const toast of passing) store.dismissToast(toast.seq);
    }, TOAST_MS);
    return () => clearTimeout(timer);
  }, [toasts, store]);
  return (
    <div data-testid="toasts" className="pointer-events-none fixed bottom-8 right-4 z-50 flex flex-col items-end gap-2">
      {toasts.map((toast) => (
        <div key={toast.seq} role="alert" className="pointer-events-auto flex max-w-sm items-start gap-2 rounded border border-red-600/40 bg-ui-bg px-3 py-2 text-sm text-red-700 shadow-lg dark:text-red-400">
          <span className="flex flex-1 flex-col gap-1">
            <span>{toast.text}</span>
            {toast.detail && <span data-testid="toast-detail" className="break-words text-xs text-ui-muted">{toast.detail}</span>}
          </span>
          <button type="button" aria-label={t("cmd.dismiss")} className="leading-none" onClick={() => store.dismissToast(toast.seq)}>
            ×
          </button>
        </div>
      ))}
    </div>
  );
}

/** The toasts of the store, drawn again only when they change. */
function StoreToasts({ store }: { store: EditorStore }) {
  const toasts = useEditorSelector(store, (s) => s.toasts);
  return <Toasts store={store} state={{ toasts }} />;
}

/** A view over the whole editor state, drawn again on every change of it. */
function WithState({ store, children }: { store: EditorStore; children: (state: EditorState) => ReactNode }) {
  return children(useEditorState(store));
}

/** The window's title and the close guard, in line with the name and the dirty flag. */
function WindowTitle({ store, host, win }: { store: EditorStore; host: PageHost; win: WindowSession }) {
  const { t, language } = useTranslation();
  const { dirty, name } = useEditorSelector(store, (s) => ({ dirty: s.dirty, name: s.name }), sameFields);
  useEffect(() => {
    try {
      host.setTitle(windowTitle(dirty, name, t));
    } catch {
      // a failing title call leaves the old title
    }
    win.close.syncDirty(dirty);
  }, [dirty, name, host, win, t, language]);
  return null;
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

interface Pinch {
  kind: "zoom" | "pan";
  d0: number;
  z0: number;
  x: number;
  y: number;
  left: number;
  top: number;
}

const distance = (a: Touch, b: Touch) => Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);

/** Pinch zoom of the fitted stage and one-finger panning of a scrolling canvas area. */
function usePinch(area: React.RefObject<HTMLDivElement | null>, host: React.RefObject<HTMLDivElement | null>, zoom: number, setZoom: (z: number) => void) {
  const latest = useRef(zoom);
  latest.current = zoom;
  const focus = useRef<{ fx: number; fy: number; cx: number; cy: number } | null>(null);
  useEffect(() => {
    const el = area.current;
    if (!el) return;
    let g: Pinch | null = null;
    const start = (e: TouchEvent) => {
      if (e.touches.length === 2) {
        e.preventDefault();
        g = { kind: "zoom", d0: Math.max(1, distance(e.touches[0], e.touches[1])), z0: latest.current, x: 0, y: 0, left: 0, top: 0 };
      } else if (e.touches.length === 1) {
        const scrolls = el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1;
        const t = e.touches[0];
        g = scrolls ? { kind: "pan", d0: 0, z0: 0, x: t.clientX, y: t.clientY, left: el.scrollLeft, top: el.scrollTop } : null;
      }
    };
    const move = (e: TouchEvent) => {
      if (!g) return;
      if (g.kind === "pan" && e.touches.length === 1) {
        if (e.cancelable) e.preventDefault();
        const t = e.touches[0];
        el.scrollLeft = g.left - (t.clientX - g.x);
        el.scrollTop = g.top - (t.clientY - g.y);
      } else if (g.kind === "zoom" && e.touches.length >= 2) {
        if (e.cancelable) e.preventDefault();
        const a = e.touches[0];
        const b = e.touches[1];
        const z = clampTouchZoom(g.z0 * (distance(a, b) / g.d0));
        if (z === latest.current) return;
        const h = host.current?.getBoundingClientRect();
        const r = el.getBoundingClientRect();
        const mx = (a.clientX + b.clientX) / 2;
        const my = (a.clientY + b.clientY) / 2;
        focus.current = h && h.width > 0 && h.height > 0 ? { fx: (mx - h.left) / h.width, fy: (my - h.top) / h.height, cx: mx - r.left, cy: my - r.top } : null;
        latest.current = z;
        setZoom(z);
      }
    };
    const end = (e: TouchEvent) => {
      if (g && (e.touches.length === 0 || g.kind === "zoom")) g = null;
    };
    el.addEventListener("touchstart", start, { passive: false });
    el.addEventListener("touchmove", move, { passive: false });
    el.addEventListener("touchend", end);
    el.addEventListener("touchcancel", end);
    return () => {
      el.removeEventListener("touchstart", start);
      el.removeEventListener("touchmove", move);
      el.removeEventListener("touchend", end);
      el.removeEventListener("touchcancel", end);
    };
  }, [area, host, setZoom]);
  // Keep the pinched point under the fingers once the new size is laid out.
  useLayoutEffect(() => {
    const f = focus.current;
    const el = area.current;
    const h = host.current?.getBoundingClientRect();
    if (!f || !el || !h) return;
    focus.current = null;
    const r = el.getBoundingClientRect();
    el.scrollLeft += h.left + f.fx * h.width - (r.left + f.cx);
    el.scrollTop += h.top + f.fy * h.height - (r.top + f.cy);
  }, [zoom, area, host]);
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
  const slideW = slideSize ? slideSize.width / 9525 : 0;
  const slideH = slideSize ? slideSize.height / 9525 : 0;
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
