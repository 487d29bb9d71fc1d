// The page's root views: the locale gate, the audience window's view and a
// document window's editor root over its page host.

import { useEffect, useMemo, useState, type ReactNode } from "react";

import type { PageHost } from "../platform/host/types";
import { pageI18n, pageLanguageReady } from "../platform/ui_language/page";
import { useTranslation } from "../platform/ui_language/react";
import { EditorRibbon, EditorStatusBar, makeReportStore } from "../views/editor_chrome/EditorChrome";
import { version } from "../../package.json";
import { EditorRoot } from "./EditorRoot";
import { createRootServices, type WindowServices } from "./root_services";
import { sameFields, useEditorSelector, useEditorState, useServices, type RootServices } from "../document/react";
import { useCompact } from "../views/window/layout";
import { EditorStage, touchDevice } from "../views/stage/EditorStage";
import { Rulers } from "../views/stage/Rulers";
import type { PageRole } from "../platform/host/role";
import { aiRibbonGroup } from "../views/assistant/window_ai";
import { SlideList } from "../views/slides/SlideList";
import { SlideStrip } from "../views/slides/SlideStrip";
import { syntheticShortcut } from "../views/controls/combo";
import type { EditorRibbonActions } from "../views/tabs/tab_context";
import type { EditorStore } from "../document/store/editor_store";
import { requestShow } from "../document/store/ops/view";
import type { DialogRenderers } from "../views/dialogs/DialogHost";
import { ReplacePictureInput } from "../views/dialogs/ReplacePictureInput";
import { PosterInput } from "../views/media/PosterInput";
import { slideSizeRenderers } from "../views/dialogs/SlideSizeDialogs";
import { NotesPane } from "../views/panes/notes/NotesPane";
import { MasterPanel } from "../views/master/MasterPanel";
import { lazyNamed, OnFirstUse } from "../views/controls/lazy";

// Loaded when first opened: the audience window's view, the side panes,
// the dialogs (the trim and chart dialogs among them), the animation timing
// and layout name dialogs.
const OpenDialog = lazyNamed(() => import("../views/dialogs/DialogHost"), "OpenDialog");
const TrimDialog = lazyNamed(() => import("../views/media/TrimDialog"), "TrimDialog");
const AudienceView = lazyNamed(() => import("../views/show/AudienceView"), "AudienceView");
const FormatPane = lazyNamed(() => import("../views/panes/format/FormatPane"), "FormatPane");
const ChartFormatPane = lazyNamed(() => import("../views/panes/chart/ChartFormatPane"), "ChartFormatPane");
const BackgroundPane = lazyNamed(() => import("../views/panes/background/BackgroundPane"), "BackgroundPane");
const AnimationPane = lazyNamed(() => import("../views/panes/animation/AnimationPane"), "AnimationPane");
const TimingDialog = lazyNamed(() => import("../views/panes/animation/TimingDialog"), "TimingDialog");
const SelectionPane = lazyNamed(() => import("../views/panes/selection/SelectionPane"), "SelectionPane");
const ReusePane = lazyNamed(() => import("../views/panes/reuse/ReusePane"), "ReusePane");
const RenameLayoutDialog = lazyNamed(() => import("../views/master/RenameLayoutDialog"), "RenameLayoutDialog");
const OutlinePane = lazyNamed(() => import("../views/slides/OutlinePane"), "OutlinePane");

/** Renders nothing until the first interface language is applied (at once when it already is). */
export function LocaleGate({ children }: { children: ReactNode }) {
  const [ready, setReady] = useState(() => pageI18n.started);
  useTranslation();
  useEffect(() => {
    let live = true;
    pageLanguageReady.then(
      () => live && setReady(true),
      () => live && setReady(true),
    );
    return () => {
      live = false;
    };
  }, []);
  return ready ? children : null;
}


export const APP_NAME = "Corvane Dravo";

/** The editing stage in the window's stage region, in touch mode on compact layouts and touch devices. */
function DocumentStage(size: { width: number; height: number; scale: number }) {
  const services = useServices();
  const compact = useCompact();
  const [touch] = useState(touchDevice);
  const { slide, rulers } = useEditorSelector(
    services.store,
    (s) => ({ slide: s.pres?.slideSize, rulers: !!s.pres?.view?.showRuler && s.masterView === null }),
    sameFields,
  );
  const stage = <EditorStage store={services.store} paths={services.paths} touch={compact || touch} {...size} />;
  if (!slide || !rulers || !(size.scale > 0)) return stage;
  return <Rulers slide={slide} scale={size.scale}>{stage}</Rulers>;
}

/** The pane at the left of the canvas: the slide list in the normal view, the outline in the outline view. */
function SlidePane() {
  const services = useServices();
  const state = useEditorState(services.store);
  if (!state.pres) return null;
  if (state.masterView !== null) return <MasterPanel store={services.store} state={state} paths={services.paths} />;
  if (state.view === "outline")
    return (
      <OnFirstUse wanted>
        <OutlinePane store={services.store} state={state} paths={services.paths} />
      </OnFirstUse>
    );
  if (state.view !== "normal") return null;
  return <SlideList store={services.store} state={state} paths={services.paths} />;
}

function CompactStrip() {
  const services = useServices();
  const state = useEditorState(services.store);
  return state.pres ? <SlideStrip store={services.store} state={state} paths={services.paths} /> : null;
}
/** The window actions the ribbon reaches: the shows as the shortcuts that start them, rehearsal and recording as show requests. */
function ribbonActions(store: EditorStore): EditorRibbonActions {
  return {
    onPresent: (fromStart) => void syntheticShortcut(fromStart ? "F5" : "Shift+F5"),
    onRehearse: () => void requestShow(store, { timing: "rehearse" }),
    onRecord: (fromStart) => void requestShow(store, { timing: fromStart ? "record" : "recordCurrent" }),
  };
}

/** The dialogs the views own, drawn by the dialog host. */
function dialogRenderers(services: RootServices): DialogRenderers {
  return {
    trimMedia: (_dialog, close) => <TrimDialog store={services.store} onClose={close} />,
    animTiming: (dialog, close) => (
      <OnFirstUse wanted>
        <TimingDialog store={services.store} dialog={dialog} onClose={close} />
      </OnFirstUse>
    ),
    renameLayout: (dialog, close) => (
      <OnFirstUse wanted>
        <RenameLayoutDialog key={dialog.layout} store={services.store} layout={dialog.layout} onClose={close} />
      </OnFirstUse>
    ),
  };
}

/** The dialog host with the dialogs the views own: the picture chooser at once, the dialogs from the first one opened on. */
function Dialogs() {
  const services = useServices();
  const renderers = useMemo(() => ({ ...slideSizeRenderers(services.store), ...dialogRenderers(services) }), [services]);
  const dialog = useEditorSelector(services.store, (s) => s.dialog);
  return (
    <>
      <ReplacePictureInput store={services.store} dialog={dialog} />
      <OnFirstUse wanted={dialog !== null && dialog.kind !== "replacePicture"}>
        <OpenDialog store={services.store} {...(services.print ? { print: services.print } : {})} renderers={renderers} />
      </OnFirstUse>
    </>
  );
}

/** The side panes at the right, each drawn from the first time it opens. */
function RightPanes({ store }: { store: EditorStore }) {
  const state = useEditorSelector(
    store,
    (s) => ({ formatPane: s.formatPane, chartPane: s.chartPane, bgPane: s.bgPane, animPane: s.animPane, selectionPane: s.selectionPane, reusePane: s.reusePane }),
    sameFields,
  );
  return (
    <>
      <OnFirstUse wanted={state.formatPane !== null}><FormatPane store={store} /></OnFirstUse>
      <OnFirstUse wanted={state.chartPane}><ChartFormatPane store={store} /></OnFirstUse>
      <OnFirstUse wanted={state.bgPane}><BackgroundPane store={store} /></OnFirstUse>
      <OnFirstUse wanted={state.animPane}><AnimationPane store={store} /></OnFirstUse>
      <OnFirstUse wanted={state.selectionPane}><SelectionPane store={store} /></OnFirstUse>
      <OnFirstUse wanted={state.reusePane}><ReusePane store={store} /></OnFirstUse>
    </>
  );
}

/** A document window: the editor root with the chrome and the slide view in its regions. */
function DocumentWindow({ host, services: made }: { host: PageHost; services?: WindowServices }) {
  const [services] = useState<WindowServices>(() => made ?? createRootServices(host));
  const report = useMemo(() => makeReportStore(host), [host]);
  const { t } = useTranslation();
  const aiGroup = useMemo(() => (services.ai ? aiRibbonGroup(services.ai, t("ai.ribbon.group")) : undefined), [services, t]);
  const slots = useMemo(
    () => ({
      ribbon: <EditorRibbon host={host} services={services} actions={ribbonActions(services.store)} aiGroup={aiGroup} appName={APP_NAME} version={version} report={report} />,
      statusBar: <EditorStatusBar host={host} services={services} />,
      slideList: <SlidePane />,
      slideStrip: <CompactStrip />,
      stage: (size: { width: number; height: number; scale: number }) => <DocumentStage {...size} />,
      rightPanes: <RightPanes store={services.store} />,
      notesPane: <NotesPane store={services.store} />,
      notesSheet: <NotesPane store={services.store} sheet />,
      dialogs: (
        <>
          <Dialogs />
          <PosterInput store={services.store} />
        </>
      ),
    }),
    [host, services, report, aiGroup],
  );
  return <EditorRoot host={host} services={services} slots={slots} />;
}

/** The audience role's view, or a document window over its host. */
export function App({ role, host, services }: { role: PageRole; host?: PageHost; services?: WindowServices }) {
  if (role.kind === "audience") return <LocaleGate><OnFirstUse wanted><AudienceView showId={role.showId} /></OnFirstUse></LocaleGate>;
  return <LocaleGate>{host ? <DocumentWindow host={host} services={services} /> : null}</LocaleGate>;
}
