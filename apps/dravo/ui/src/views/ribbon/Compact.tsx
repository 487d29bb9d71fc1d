// The compact layout's shell: the top bar with File, title, undo and redo
// and the more sheet, and the command bar fixed at the bottom with pill
// tabs over a scrolling strip whose controls take their touch form.

import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";

import { BottomSheet } from "../controls/BottomSheet";
import { CompactStripContext } from "../window/layout";
import { trackVisualViewport } from "../window/viewport";
import type { I18n } from "../../platform/i18n/i18n";
import { LanguageSelect } from "../pickers/LanguagePickers";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { syntheticShortcut } from "../controls/combo";
import { Icon } from "../controls/icons";
import { prepareTabs } from "../controls/folding";
import { OPEN_BACKSTAGE_EVENT } from "./open_backstage";
import type { BackstageRender, RibbonTab } from "./Ribbon";

export interface UndoState {
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  readonly onUndo: () => void;
  readonly onRedo: () => void;
}

export interface CompactRibbonProps {
  readonly tabs: readonly RibbonTab[];
  readonly activeTab?: string;
  readonly defaultTab?: string;
  readonly onTabChange?: (id: string) => void;
  readonly docTitle?: string;
  readonly right?: ReactNode;
  readonly backstage?: (props: BackstageRender) => ReactNode;
  readonly accent?: string;
  readonly undo?: UndoState;
  readonly onOptions?: () => void;
  readonly onReport?: () => void;
  readonly i18n?: I18n;
}

const isItem = (v: unknown): v is ReactNode => v !== undefined && v !== null && v !== false;

export function CompactRibbon({ tabs: given, activeTab, defaultTab, onTabChange, docTitle, right, backstage, accent = "var(--cv-focus, #2563eb)", undo, onOptions, onReport, i18n = pageI18n }: CompactRibbonProps) {
  const { t } = useTranslation(i18n);
  const tabs = prepareTabs(given);
  const [ownTab, setOwnTab] = useState(defaultTab);
  const selected = tabs.find((x) => x.id === (activeTab ?? ownTab)) ?? tabs[0];
  const [bs, setBs] = useState({ open: false, page: "home" });
  const [more, setMore] = useState(false);
  const moreButton = useRef<HTMLButtonElement>(null);
  const bar = useRef<HTMLDivElement>(null);
  const strip = useRef<HTMLDivElement>(null);
  const tabRow = useRef<HTMLDivElement>(null);
  const scrolls = useRef(new Map<string, number>());

  useEffect(() => {
    const root = document.documentElement;
    root.setAttribute("data-compact", "");
    const stop = trackVisualViewport();
    return () => {
      root.removeAttribute("data-compact");
      stop();
    };
  }, []);

  useEffect(() => {
    const el = bar.current;
    if (!el) return;
    const root = document.documentElement;
    const publish = () => root.style.setProperty("--cv-command-bar-h", `${Math.round(el.getBoundingClientRect().height)}px`);
    publish();
    const ro = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(publish);
    ro?.observe(el);
    return () => {
      ro?.disconnect();
      root.style.removeProperty("--cv-command-bar-h");
    };
  }, []);

  const hasBackstage = !!backstage;
  useEffect(() => {
    if (!hasBackstage) return;
    const onOpen = (e: Event) => {
      e.preventDefault();
      const page = (e as CustomEvent<unknown>).detail;
      setMore(false);
      setBs({ open: true, page: typeof page === "string" && page !== "" ? page : "home" });
    };
    window.addEventListener(OPEN_BACKSTAGE_EVENT, onOpen);
    return () => window.removeEventListener(OPEN_BACKSTAGE_EVENT, onOpen);
  }, [hasBackstage]);

  // The strip's scroll position per tab.
  const selectedId = selected?.id;
  useLayoutEffect(() => {
    if (strip.current && selectedId !== undefined) strip.current.scrollLeft = scrolls.current.get(selectedId) ?? 0;
    tabRow.current?.querySelector<HTMLElement>("[aria-selected=true]")?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [selectedId]);

  const select = (id: string) => {
    if (id !== selected?.id) onTabChange?.(id);
    if (activeTab === undefined) setOwnTab(id);
  };
  const onTabKey = (e: KeyboardEvent<HTMLButtonElement>) => {
    const i = tabs.findIndex((x) => x.id === selected?.id);
    const to = e.key === "ArrowLeft" ? i - 1 : e.key === "ArrowRight" ? i + 1 : e.key === "Home" ? 0 : e.key === "End" ? tabs.length - 1 : null;
    if (to === null) return;
    e.preventDefault();
    const next = tabs[(to + tabs.length) % tabs.length];
    select(next.id);
    requestAnimationFrame(() => tabRow.current?.querySelector<HTMLElement>(`[data-tab="${next.id}"]`)?.focus());
  };
  const closeMore = () => {
    setMore(false);
    moreButton.current?.focus();
  };
  const entry = (id: string, label: string, icon: Parameters<typeof Icon>[0]["name"], act: () => void) => (
    <button key={id} type="button" role="menuitem" data-testid={`compact-more-${id}`} className="flex h-11 w-full items-center gap-2 px-3 text-left"
      onClick={() => {
        closeMore();
        act();
      }}>
      <span className="w-5"><Icon name={icon} size={20} /></span>{label}
    </button>
  );

  return (
    <>
      <div data-testid="compact-topbar" className="cv-touch flex h-11 items-center border-b border-ui-border bg-ui-panel">
        {backstage && (
          <button type="button" data-testid="compact-file" aria-label={t("ribbon.file")} aria-haspopup="dialog" aria-expanded={bs.open}
            className="flex h-11 w-11 items-center justify-center text-white" style={{ background: accent }}
            onClick={() => setBs({ open: true, page: "home" })}>
            <Icon name="menu" size={22} />
          </button>
        )}
        <span data-testid="compact-title" className="min-w-0 flex-1 truncate px-2 text-sm font-medium">{docTitle || t("doc.untitled")}</span>
        {undo && (
          <>
            <button type="button" data-testid="compact-undo" aria-label={t("group.undo")} disabled={!undo.canUndo} className="h-11 w-11 disabled:opacity-40" onClick={undo.onUndo}><Icon name="undo" size={22} /></button>
            <button type="button" data-testid="compact-redo" aria-label={t("cmd.redo")} disabled={!undo.canRedo} className="h-11 w-11 disabled:opacity-40" onClick={undo.onRedo}><Icon name="redo" size={22} /></button>
          </>
        )}
        {right}
        <button ref={moreButton} type="button" data-testid="compact-more" aria-label={t("compact.more")} aria-expanded={more} className="h-11 w-11"
          onClick={() => setMore((m) => !m)}><Icon name="more" size={22} /></button>
      </div>
      {more && (
        <BottomSheet name="compact-more-sheet" onClose={closeMore}>
          <div aria-label={t("compact.moreSheet")} role="menu">
            {onOptions && entry("options", t("backstage.options"), "options", onOptions)}
            {entry("shortcuts", t("shortcuts.title"), "keyboard", () => void syntheticShortcut("Ctrl+/"))}
            {onReport && entry("report", t("report.menu"), "report", onReport)}
            <hr />
            <div className="p-3"><LanguageSelect i18n={i18n} /></div>
          </div>
        </BottomSheet>
      )}
      <div ref={bar} data-testid="command-bar" role="region" aria-label={t("compact.commandBar")}
        className="fixed inset-x-0 z-30 border-t border-ui-border bg-ui-panel shadow-[0_-2px_6px_rgba(0,0,0,0.08)]"
        style={{ bottom: "var(--cv-kb-inset, 0px)", paddingBottom: "env(safe-area-inset-bottom)", paddingLeft: "env(safe-area-inset-left)", paddingRight: "env(safe-area-inset-right)" }}>
        <div ref={tabRow} role="tablist" aria-label={t("ribbon.tabs")} data-testid="command-tabs" className="flex gap-1 overflow-x-auto p-1 [scrollbar-width:none]">
          {tabs.map((tab) => {
            const isSel = tab.id === selected?.id;
            const color = tab.contextual?.color ?? accent;
            return (
              <button key={tab.id} type="button" role="tab" id={`command-tab-${tab.id}`} data-tab={tab.id} data-context={tab.contextual ? tab.contextual.group : undefined}
                aria-selected={isSel} tabIndex={isSel ? 0 : -1} onClick={() => select(tab.id)} onKeyDown={onTabKey}
                className={`h-11 shrink-0 rounded-full border px-4 text-sm ${isSel ? "font-bold text-white" : ""}`}
                style={isSel ? { background: color, borderColor: color } : tab.contextual ? { borderColor: color, color } : undefined}>
                {tab.label}
              </button>
            );
          })}
        </div>
        {selected && (
          <div data-testid="command-panel" role="tabpanel" aria-labelledby={`command-tab-${selected.id}`}>
            <CompactStripContext.Provider value>
              <div ref={strip} role="toolbar" aria-label={selected.stripLabel ?? selected.label} data-compact-strip=""
                className="cv-touch flex overflow-x-auto overscroll-x-contain p-1 [scrollbar-width:none]"
                onScroll={(e) => scrolls.current.set(selected.id, e.currentTarget.scrollLeft)}>
                {selected.groups.map((g, i) => (
                  <div key={g.label + i} role="group" aria-label={g.label} className={`flex shrink-0 flex-col px-1 ${i < selected.groups.length - 1 ? "border-r border-ui-border" : ""}`}>
                    <div className="h-3.5 text-[10px] text-ui-muted">{g.label}</div>
                    <div data-compact-items="" className="flex gap-0.5">{(g.items || []).filter(isItem)}</div>
                  </div>
                ))}
              </div>
            </CompactStripContext.Provider>
          </div>
        )}
      </div>
      {backstage?.({ open: bs.open, page: bs.page, onClose: () => setBs((c) => ({ ...c, open: false })), onPage: (page) => setBs((c) => ({ ...c, page })) })}
    </>
  );
}
