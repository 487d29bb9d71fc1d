// The editor window's chrome over its store and session: the ribbon host
// with the backstage (and its global dialogs: the problem report), the
// Help menu and the status bar. The window's root takes these as slots.

import { SessionHome } from "../backstage/SessionHome";
import { ConnectionOverlays, RemoteStatus } from "../connections/ConnectionPrompts";
import { extensionsOfAccept } from "../../platform/connections/names";
import { defaultRemoteName } from "../backstage/entries";
import { memo, Suspense, useEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from "react";

import { useEditorState, type RootServices } from "../../document/react";
import type { WindowAi } from "../assistant/window_ai";
import { useNotesSheet, useShownZoom } from "../window/contexts";
import { Backstage } from "../backstage/Backstage";
import { closeDocumentAction, type BackstageFacts } from "../backstage/entries";
import type { PageHost } from "../../platform/host/types";
import { useTranslation } from "../../platform/ui_language/react";
import { LanguageSelect } from "../pickers/LanguagePickers";
import { REPORT_ISSUES_SETTING, REPORT_RELAY_SETTING } from "../report/build_settings";
import { HelpMenu } from "../report/HelpMenu";
import { relayAddress, ReportStore } from "../report/store";
import { RibbonHost } from "../ribbon/RibbonHost";
import type { RibbonTab } from "../ribbon/Ribbon";
import { syntheticShortcut } from "../controls/combo";
import { StatusBar } from "../status/StatusBar";
import { LocalSettings } from "../../platform/settings/local";
import { pageI18n } from "../../platform/ui_language/page";
import { PdfExportStatus } from "../print/PdfExportStatus";
import { AiStatusChip } from "../assistant/window_ai";
import { useCompact } from "../window/layout";
import { RibbonButton } from "../controls/Controls";
import { lazyNamed, OnFirstUse } from "../controls/lazy";
import { builtTab, editorTabs, loadLaterTabs, tabBuildersWith, type TabBuilders } from "../tabs/editor_tabs";
import { prepareTabs } from "../controls/folding";
import { IdleWork } from "../../render/scene/idle_work";
import { Keep } from "../controls/keep";
import { SoundInput } from "../tabs/SoundInput";
import { currentTextFormat } from "../tabs/text_format";
import { contextualTabs } from "../tabs/tab_set";
import { editorFlags, type EditorRibbonActions, type EditorTabContext, type RibbonGroup } from "../tabs/tab_context";
import { setRibbonTab } from "../../document/store/ops/view";
import { useComboText } from "../controls/Menu";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

// The print page, the remote open and save pages and the problem report:
// shown only when asked for, so loaded then.
const ConnectionsPage = lazyNamed(() => import("../connections/ConnectionsPage"), "ConnectionsPage");
const ReportDialog = lazyNamed(() => import("../report/ReportDialog"), "ReportDialog");
const SlidePrintPanel = lazyNamed(() => import("../print/SlidePrintPanel"), "SlidePrintPanel");

/** The problem report's dialog, from the first time the report is opened on. */
function ReportOnOpen({ store }: { store: ReportStore }) {
  const open = useSyncExternalStore(store.subscribe, () => store.getState().open);
  return (
    <OnFirstUse wanted={open}>
      <ReportDialog store={store} issuesUrl={REPORT_ISSUES_SETTING} />
    </OnFirstUse>
  );
}

/** What the ribbon brings beside it that no edit changes: the report dialog, the export status, the sound picker and the connection prompts. */
const RibbonCompanions = memo(function RibbonCompanions({ report, store, connections }: {
  report: ReportStore | null;
  store: RootServices["store"];
  connections: ReturnType<NonNullable<RootServices["documentSession"]>["connections"]> | null;
}) {
  return (
    <>
      {report && <ReportOnOpen store={report} />}
      <PdfExportStatus />
      <SoundInput store={store} />
      {connections && <ConnectionOverlays manager={connections} />}
    </>
  );
});

/** The window's services the chrome reads: the document's and the assistant's. */
type ChromeServices = RootServices & { readonly ai?: WindowAi | null };

/** The page's one report store, or null where the build names no relay. */
export function makeReportStore(host: PageHost, relaySetting = REPORT_RELAY_SETTING): ReportStore | null {
  const relayUrl = relayAddress(relaySetting, typeof location === "undefined" ? "http://localhost/" : location.origin);
  if (relayUrl === "" || host.mobile) return null;
  const store = new ReportStore({
    relayUrl,
    settings: new LocalSettings(),
    now: () => Date.now(),
    fetch: (...args) => fetch(...args),
    locale: () => pageI18n.current,
    userAgent: () => navigator.userAgent,
    platform: () => navigator.platform,
    pathname: () => location.pathname,
    viewport: () => ({ width: window.innerWidth, height: window.innerHeight }),
    online: () => navigator.onLine,
  });
  store.attach(host);
  return store;
}

export interface EditorChromeProps {
  readonly host: PageHost;
  readonly services: ChromeServices;
  /** The tabs as given; without them the editor's own tab set. */
  readonly tabs?: readonly RibbonTab[];
  /** The builders of the tabs but Home when the caller has them at hand; without them they load on their own. */
  readonly laterTabs?: TabBuilders;
  /** The window's present, export and zoom actions. */
  readonly actions?: EditorRibbonActions;
  /** The assistant's group on the Home tab. */
  readonly aiGroup?: RibbonGroup;
  readonly appName: string;
  readonly version: string;
  readonly report: ReportStore | null;
  /** The print panel, once the print service provides one. */
  readonly printPanel?: ReactNode;
  /** The home page's recent list and privacy section, once the session provides them. */
  readonly home?: ReactNode;
  readonly hasConnections?: boolean;
}

/**
 * The editor's tabs for the ribbon. The wide ribbon shows one tab's tools:
 * that tab is built from every state, and the others keep their last build
 * until the page is idle, when all are built again (a state change mostly
 * leaves them as they were, and building them all is most of the ribbon's
 * part of an edit). A tab chosen is built before it shows. The compact
 * ribbon has every tab built. Every tab but Home loads its builder once the
 * page is first idle, or at once when one of them is wanted: another tab
 * chosen, a contextual tab, the compact layout.
 */
function useEditorTabs(ctx: EditorTabContext, given: readonly RibbonTab[] | undefined, laterGiven: TabBuilders | undefined): readonly RibbonTab[] {
  const kept = useRef<{ fresh: number; t: EditorTabContext["t"]; builders: TabBuilders; tabs: Map<string, RibbonTab> } | null>(null);
  const [fresh, setFresh] = useState(0);
  const [later, setLater] = useState<TabBuilders | null>(laterGiven ?? null);
  const builders = useMemo(() => tabBuildersWith(later), [later]);
  const idle = useMemo(() => new IdleWork(), []);
  const again = useMemo(() => () => setFresh((n) => n + 1), []);
  useEffect(() => () => idle.dispose(), [idle]);
  const wantsLater = !given && later === null && (ctx.compact || builtTab(ctx.state, ctx.state.ribbonTab, builders) !== "home" || contextualTabs(ctx.state).length > 0);
  useEffect(() => {
    if (given || later !== null) return;
    let live = true;
    const load = () =>
      void loadLaterTabs().then(
        (loaded) => live && setLater(loaded),
        // A chunk that does not load leaves its tabs waiting; the next start tries again.
        () => undefined,
      );
    if (wantsLater) load();
    else idle.add(load);
    return () => {
      live = false;
      idle.remove(load);
    };
  }, [given, later, wantsLater, idle]);
  const last = kept.current;
  // Another language names every tab anew; builders that came since build them all.
  const reuse = !given && !ctx.compact && last !== null && last.fresh === fresh && last.t === ctx.t && last.builders === builders;
  let tabs = given ?? editorTabs(ctx, builders, reuse ? { shown: ctx.state.ribbonTab, kept: last.tabs } : undefined);
  if (reuse) {
    // The tab the ribbon shows must be one built now: when the one chosen
    // has no tools the panel goes to the first tab, which may not be.
    const visible = prepareTabs(tabs);
    const showing = visible.find((tab) => tab.id === ctx.state.ribbonTab) ?? visible[0];
    if (showing && showing.id !== builtTab(ctx.state, ctx.state.ribbonTab, builders)) tabs = editorTabs(ctx, builders);
  }
  if (!given) kept.current = { fresh, t: ctx.t, builders, tabs: new Map(tabs.map((tab) => [tab.id, tab])) };
  // The tabs kept are built again once the page is idle.
  useEffect(() => {
    if (reuse) idle.add(again);
  });
  return tabs;
}

/** The ribbon's document title: the name or "Untitled", with " •" while unsaved. */
export function ribbonDocTitle(name: string | null, dirty: boolean, untitled: string): string {
  return `${name ?? untitled}${dirty ? " •" : ""}`;
}

export const EDITOR_ACCENT = "#c2410c";

export function EditorRibbon({ host, services, tabs: givenTabs, laterTabs, actions: windowActions = {}, aiGroup, appName, version, report, printPanel: givenPrintPanel, home, hasConnections: connectionsGiven }: EditorChromeProps) {
  const { t } = useTranslation();
  const combo = useComboText();
  const compact = useCompact();
  const print = services.print;
  const printPanel = givenPrintPanel ?? (print ? (
    <Suspense fallback={null}>
      <SlidePrintPanel service={print} store={services.store} />
    </Suspense>
  ) : undefined);
  const state = useEditorState(services.store);
  const textFormat = useMemo(() => currentTextFormat(state), [state]);
  const ctx: EditorTabContext = {
    store: services.store, state, services, host, t, combo, flags: editorFlags(state), textFormat, compact, actions: windowActions,
    ...(aiGroup ? { aiGroup } : {}),
  };
  const tabs = useEditorTabs(ctx, givenTabs, laterTabs);
  useEffect(() => {
    if (!report) return;
    report.setDocStats(() => ({ slides: services.store.getState().pres?.slides.length ?? 0 }));
    return () => report.setDocStats(null);
  }, [report, services]);
  const close = useMemo(
    () => closeDocumentAction(host.windows, () => void syntheticShortcut("Mod+N"), () => services.win.close.closeWindow()),
    [host, services],
  );
  const session = services.documentSession ?? null;
  const connections = session?.connections() ?? null;
  const hasConnections = connectionsGiven ?? !!connections;
  const suggestedName = defaultRemoteName(state.name, t("doc.untitled"), extensionsOfAccept(host.accept)[0] ?? "");
  const facts: BackstageFacts = {
    hasPrintPanel: !!printPanel && host.capabilities.print,
    hasInfoPage: false,
    hasConnections,
    canSaveRemote: !!session?.canSaveRemote(),
    exportDisabled: state.current === null,
    filesDisabled: !state.fileIo,
    canShare: host.capabilities.share && host.capabilities.pdf,
    reportOffered: !!report,
    actions: { new: true, open: true, save: true, saveAs: true, exportPdf: host.capabilities.print, close: true, options: !!services.ai },
  };
  const actions = {
    new: () => void syntheticShortcut("Mod+N"),
    open: () => void syntheticShortcut("Mod+O"),
    save: () => void services.store.save(),
    saveAs: () => void syntheticShortcut("Mod+Shift+S"),
    close: () => void close(),
    report: () => report?.open(),
    ...(services.ai
      ? {
          options: () => {
            // The editor has no options of its own: no General page.
            services.ai!.store.moreOptions = null;
            services.ai!.store.openSettings();
          },
        }
      : {}),
    ...(print ? { exportPdf: () => void print.exportCurrent("pdf"), sharePdf: () => void print.exportCurrent("share") } : {}),
  };
  return (
    <>
      {/* A layer of its own, above the regions below it as its menus and
          backstage always were: the ribbon holds most of the
          window's chrome, and on a layer shared with the rest each change
          anywhere (a row of the slide list, the status bar) took all of
          its drawing into the frame again. */}
      <div data-keep-edit="" data-testid="editor-ribbon" className="z-40 will-change-[opacity]">
      <RibbonHost
        tabs={tabs}
        activeTab={state.ribbonTab}
        onTabChange={(id) => setRibbonTab(services.store, id)}
        appName={appName}
        docTitle={ribbonDocTitle(state.name, state.dirty, t("doc.untitled"))}
        docModified={state.dirty}
        accent={EDITOR_ACCENT}
        right={
          // Drawn again only when what they show or call changes, not on each edit.
          <Keep deps={[t, report, state.current === null, windowActions.onPresent]}>
            <HelpMenu onReport={report ? () => report.open() : undefined} />
            <RibbonButton label={t("dravo.present")} icon="present" showLabel tooltip={t("dravo.presentTip")} disabled={state.current === null}
              onClick={() => windowActions.onPresent?.(false)} />
          </Keep>
        }
        undo={{ canUndo: state.canUndo, canRedo: state.canRedo, onUndo: () => void services.store.undo(), onRedo: () => void services.store.redo() }}
        onReport={report ? () => report.open() : undefined}
        {...(actions.options ? { onOptions: actions.options } : {})}
        backstage={(bs) => (
          <Backstage
            {...bs}
            facts={facts}
            actions={actions}
            appName={appName}
            version={version}
            docTitle={state.name}
            fileDisabledReason={t("dravo.noFileIo")}
            pages={{
              home:
                home ??
                (services.documentSession ? (
                  <SessionHome session={services.documentSession} onClose={bs.onClose} toast={(text) => services.store.pushError(text)} />
                ) : undefined),
              print: printPanel,
              ...(connections && session
                ? {
                    open: (
                      <Suspense fallback={null}>
                        <ConnectionsPage manager={connections} session={session} mode="open" suggestedName={suggestedName} done={bs.onClose}
                          disabled={!state.fileIo} local={() => (bs.onClose(), void syntheticShortcut("Mod+O"))} />
                      </Suspense>
                    ),
                    saveAs: (
                      <Suspense fallback={null}>
                        <ConnectionsPage manager={connections} session={session} mode="save" suggestedName={suggestedName} done={bs.onClose}
                          disabled={!state.fileIo} local={() => (bs.onClose(), void syntheticShortcut("Mod+Shift+S"))} />
                      </Suspense>
                    ),
                  }
                : {}),
            }}
            footer={<div className="px-5 py-2"><LanguageSelect /></div>}
          />
        )}
      />
      </div>
      <RibbonCompanions report={report} store={services.store} connections={connections} />
    </>
  );
}


export function EditorStatusBar({ host, services }: { host: PageHost; services: ChromeServices }) {
  const state = useEditorState(services.store);
  const session = services.documentSession ?? null;
  const notesSheet = useNotesSheet();
  const shownZoom = useShownZoom();
  const lastAutosave = useSubscribed(session, () => session?.lastAutosave() ?? null);
  const connections = session?.connections() ?? null;
  // Drawn again only when the assistant or the connections change, not on each edit.
  const chips = useMemo(
    () => (
      <>
        <AiStatusChip ai={services.ai ?? null} />
        {connections ? <RemoteStatus manager={connections} /> : null}
      </>
    ),
    [services.ai, connections],
  );
  return (
    <StatusBar
      state={state}
      lastAutosave={lastAutosave}
      zoom={shownZoom ?? state.zoom}
      hostKind={host.kind}
      chips={chips}
      onToggleNotes={() => services.store.set({ notesVisible: !state.notesVisible })}
      compact={notesSheet.compact}
      notesSheetOpen={notesSheet.open}
      onToggleNotesSheet={notesSheet.toggle}
    />
  );
}
