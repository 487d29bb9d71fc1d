// The wide ribbon: a header row with the File entry and the tabs, the
// collapse toggle and the tool panel, its collapsed mode and its keys.

import { memo, useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { useComboText } from "../controls/Menu";
import { prepareTabs, type RibbonTabSpec } from "../controls/folding";
import { OPEN_BACKSTAGE_EVENT } from "./open_backstage";
import { closesPopup, ToolStrip, type StripGroup } from "./ToolStrip";

export type RibbonTab = RibbonTabSpec<ReactNode>;

export interface BackstageRender {
  readonly open: boolean;
  readonly page: string;
  readonly onClose: () => void;
  readonly onPage: (page: string) => void;
}

export interface RibbonProps {
  readonly tabs: readonly RibbonTab[];
  readonly activeTab?: string;
  readonly defaultTab?: string;
  readonly onTabChange?: (id: string) => void;
  readonly collapsed?: boolean;
  readonly defaultCollapsed?: boolean;
  readonly onCollapsedChange?: (collapsed: boolean) => void;
  readonly appName: string;
  readonly docTitle?: string;
  /** Whether the title carries the modified mark; the mark's room is kept either way, so the tabs never move. */
  readonly docModified?: boolean;
  readonly right?: ReactNode;
  /** The backstage; without it there is no File entry. */
  readonly backstage?: (props: BackstageRender) => ReactNode;
  readonly accent?: string;
  readonly globalKeys?: boolean;
  readonly i18n?: I18n;
}

const isItem = (v: unknown): v is ReactNode => v !== undefined && v !== null && v !== false;

/** The shown tab's groups as its strip draws them: only their present items. */
const stripGroups = (groups: RibbonTab["groups"]): StripGroup[] => groups.map((g) => ({ ...g, items: (g.items || []).filter(isItem) }));

interface TabActions {
  onMouseDown(): void;
  onClick(id: string): void;
  onDoubleClick(): void;
  onKeyDown(e: KeyboardEvent<HTMLElement>): void;
}

/** A tab of the header row; `group` and `color` are its contextual group's. */
const TabButton = memo(function TabButton({ id, label, group, color, inContext, selected, bar, accent, actions }: {
  id: string;
  label: string;
  group: string | undefined;
  color: string | undefined;
  inContext: boolean;
  selected: boolean;
  bar: boolean;
  accent: string;
  actions: TabActions;
}) {
  return (
    <button
      type="button"
      role="tab"
      data-ribbon-tab={id}
      aria-selected={selected}
      tabIndex={selected ? 0 : -1}
      title={group !== undefined ? `${group}: ${label}` : undefined}
      className={`relative h-7 shrink-0 px-3 ${inContext ? "pt-2.5 text-[13px]" : "text-sm"} ${selected ? "font-bold" : ""}`}
      style={selected && color !== undefined ? { color } : undefined}
      onMouseDown={actions.onMouseDown}
      onClick={() => actions.onClick(id)}
      onDoubleClick={actions.onDoubleClick}
      onKeyDown={actions.onKeyDown}
    >
      {label}
      {bar && <span aria-hidden="true" className="absolute inset-x-2 bottom-0 h-0.5" style={{ background: color ?? accent }} />}
    </button>
  );
});

export function Ribbon(props: RibbonProps) {
  const { appName, docTitle, docModified, right, backstage, accent = "var(--cv-focus, #2563eb)", globalKeys = true, i18n = pageI18n } = props;
  const { t } = useTranslation(i18n);
  const combo = useComboText();
  const tabs = prepareTabs(props.tabs);
  const [ownTab, setOwnTab] = useState(props.defaultTab);
  const [ownCollapsed, setOwnCollapsed] = useState(props.defaultCollapsed ?? false);
  const [popupOpen, setPopupOpen] = useState(false);
  const [bs, setBs] = useState<{ open: boolean; page: string }>({ open: false, page: "home" });
  const remembered = useRef<HTMLElement | null>(null);
  const root = useRef<HTMLDivElement>(null);
  const tablist = useRef<HTMLDivElement>(null);

  const wanted = props.activeTab ?? ownTab;
  const selected = tabs.find((x) => x.id === wanted) ?? tabs[0];
  const collapsed = props.collapsed ?? ownCollapsed;

  const selectTab = (id: string) => {
    if (id !== selected?.id) props.onTabChange?.(id);
    if (props.activeTab === undefined) setOwnTab(id);
  };
  const { collapsed: collapsedProp, onCollapsedChange } = props;
  const setCollapsed = useCallback((c: boolean) => {
    setPopupOpen(false);
    if (collapsedProp === undefined) setOwnCollapsed(c);
    onCollapsedChange?.(c);
  }, [collapsedProp, onCollapsedChange]);

  const remember = () => {
    const a = document.activeElement as HTMLElement | null;
    if (a && a !== document.body && !root.current?.contains(a)) remembered.current = a;
  };
  const restore = () => {
    const r = remembered.current;
    if (r && r.isConnected) r.focus();
    else (document.activeElement as HTMLElement | null)?.blur?.();
  };
  // Down on a tab moves into its panel; a tab whose tools are still on
  // their way takes the focus into them once they are drawn, while the
  // focus is still on the tabs.
  const panelFocus = useRef(false);
  const focusPanelSoon = useCallback(() => requestAnimationFrame(() => {
    if (!panelFocus.current) return;
    if (!tablist.current?.contains(document.activeElement)) return void (panelFocus.current = false);
    const first = root.current?.querySelector<HTMLElement>("[data-ribbon-panel] button:not([disabled]), [data-ribbon-panel] input, [data-ribbon-panel] select");
    if (!first) return;
    panelFocus.current = false;
    first.focus();
  }), []);
  useEffect(() => {
    if (panelFocus.current) focusPanelSoon();
  });
  const tabButtons = useCallback(() => [...(tablist.current?.querySelectorAll<HTMLElement>("[data-ribbon-tab]") ?? [])], []);
  const focusSelectedTab = useCallback(() => {
    const list = tabButtons();
    (list.find((b) => b.getAttribute("aria-selected") === "true") ?? list.find((b) => b.dataset.ribbonTab !== "file"))?.focus();
  }, [tabButtons]);

  const openBackstage = useCallback((page: string) => {
    setPopupOpen(false);
    setBs((cur) => {
      if (!cur.open) remember();
      return { open: true, page };
    });
  }, []);

  // The open-backstage request.
  const hasBackstage = !!backstage;
  useEffect(() => {
    if (!hasBackstage) return;
    const onOpen = (e: Event) => {
      e.preventDefault();
      const page = (e as CustomEvent<unknown>).detail;
      openBackstage(typeof page === "string" && page !== "" ? page : "home");
    };
    window.addEventListener(OPEN_BACKSTAGE_EVENT, onOpen);
    return () => window.removeEventListener(OPEN_BACKSTAGE_EVENT, onOpen);
  }, [hasBackstage, openBackstage]);

  // Ctrl/Cmd+F1 and Alt alone.
  useEffect(() => {
    if (!globalKeys) return;
    let armed = false;
    const onDown = (e: globalThis.KeyboardEvent) => {
      if (e.key === "F1" && (e.ctrlKey || e.metaKey) && !e.altKey && !e.shiftKey) {
        e.preventDefault();
        setCollapsed(!collapsedRef.current);
        armed = false;
        return;
      }
      armed = e.key === "Alt" && !e.ctrlKey && !e.shiftKey && !e.metaKey && !e.repeat ? true : e.key === "Alt" ? armed : false;
    };
    const onUp = (e: globalThis.KeyboardEvent) => {
      if (e.key !== "Alt") return;
      const go = armed && !e.ctrlKey && !e.shiftKey && !e.metaKey;
      armed = false;
      if (!go || document.querySelector('[aria-modal="true"]')) return;
      e.preventDefault();
      if (tablist.current?.contains(document.activeElement)) restore();
      else {
        remember();
        focusSelectedTab();
      }
    };
    const disarm = () => void (armed = false);
    window.addEventListener("keydown", onDown, true);
    window.addEventListener("keyup", onUp, true);
    window.addEventListener("mousedown", disarm, true);
    window.addEventListener("blur", disarm);
    return () => {
      window.removeEventListener("keydown", onDown, true);
      window.removeEventListener("keyup", onUp, true);
      window.removeEventListener("mousedown", disarm, true);
      window.removeEventListener("blur", disarm);
    };
  }, [globalKeys, setCollapsed, focusSelectedTab]);
  const collapsedRef = useRef(collapsed);
  collapsedRef.current = collapsed;

  // The collapsed popup closes on a mouse press outside the ribbon.
  useEffect(() => {
    if (!popupOpen) return;
    const onDown = (e: MouseEvent) => {
      if (!root.current?.contains(e.target as Node)) setPopupOpen(false);
    };
    window.addEventListener("mousedown", onDown, true);
    return () => window.removeEventListener("mousedown", onDown, true);
  }, [popupOpen]);

  const closeBackstage = () => {
    setBs((cur) => ({ ...cur, open: false }));
    queueMicrotask(() => {
      const a = document.activeElement;
      if (!a || a === document.body || tablist.current?.contains(a)) {
        const r = remembered.current;
        if (r && r.isConnected) r.focus();
      }
    });
  };

  const activate = (id: string) => {
    if (id === "file") return openBackstage("home");
    if (collapsed) setPopupOpen((o) => (id === selected?.id ? !o : true));
    selectTab(id);
  };

  const onTabKey = (e: KeyboardEvent<HTMLElement>) => {
    const list = tabButtons();
    const i = list.indexOf(e.currentTarget);
    const id = e.currentTarget.dataset.ribbonTab ?? "";
    const move = (j: number) => list[(j + list.length) % list.length]?.focus();
    switch (e.key) {
      case "ArrowLeft": e.preventDefault(); return move(i - 1);
      case "ArrowRight": e.preventDefault(); return move(i + 1);
      case "Home": e.preventDefault(); return move(0);
      case "End": e.preventDefault(); return move(list.length - 1);
      case "Enter":
      case " ": e.preventDefault(); return activate(id);
      case "ArrowDown": {
        e.preventDefault();
        if (id === "file") return openBackstage("home");
        if (collapsed) setPopupOpen(true);
        selectTab(id);
        panelFocus.current = true;
        focusPanelSoon();
        return;
      }
      case "Escape":
        setPopupOpen(false);
        restore();
        return;
    }
  };

  const showPanel = !!selected && (!collapsed || popupOpen);
  // The tab buttons call through this, so a button whose tab and look are
  // the same is not drawn again when the ribbon is (on each edit).
  const tabCalls = useRef({ remember, activate, onTabKey, setCollapsed, collapsed });
  tabCalls.current = { remember, activate, onTabKey, setCollapsed, collapsed };
  const tabActions = useMemo<TabActions>(() => ({
    onMouseDown: () => tabCalls.current.remember(),
    onClick: (id) => tabCalls.current.activate(id),
    onDoubleClick: () => tabCalls.current.setCollapsed(!tabCalls.current.collapsed),
    onKeyDown: (e) => tabCalls.current.onTabKey(e),
  }), []);
  const tabButton = (tab: (typeof tabs)[number], inContext: boolean) => {
    const isSel = tab.id === selected?.id;
    return (
      <TabButton key={tab.id} id={tab.id} label={tab.label} group={tab.contextual?.group} color={tab.contextual?.color} inContext={inContext}
        selected={isSel} bar={isSel && (!collapsed || popupOpen)} accent={accent} actions={tabActions} />
    );
  };

  // Consecutive tabs of one contextual group share a wrapper.
  const runs: { ctx?: { group: string; color: string }; tabs: typeof tabs }[] = [];
  for (const tab of tabs) {
    const last = runs[runs.length - 1];
    if (last && tab.contextual && last.ctx?.group === tab.contextual.group) last.tabs.push(tab);
    else runs.push({ ctx: tab.contextual, tabs: [tab] });
  }

  const collapseLabel = t(collapsed ? "ribbon.expand" : "ribbon.collapse");
  return (
    <div ref={root} data-testid="ribbon" data-region="ribbon" data-keep-edit="" data-collapsed={collapsed ? "" : undefined} className="relative z-20 border-b border-ui-border bg-ui-panel">
      <div className="flex h-7 items-center pl-2">
        <span data-testid="ribbon-app-name" className="text-sm font-bold" style={{ color: accent }}>{appName}</span>
        {docTitle && (
          <span className="ml-2 flex max-w-48 min-w-0 text-xs text-ui-muted">
            <span data-testid="ribbon-doc-title" title={docTitle} className="truncate">{docTitle}</span>
            {docModified === false && <span aria-hidden="true" className="invisible shrink-0 whitespace-pre">{" •"}</span>}
          </span>
        )}
        <div ref={tablist} role="tablist" aria-label={t("ribbon.tabs")} className="ml-2 flex min-w-0 flex-1 items-end overflow-x-auto [scrollbar-width:none]">
          {backstage && (
            <button type="button" data-ribbon-tab="file" tabIndex={-1} aria-haspopup="dialog" aria-expanded={bs.open}
              className="h-7 shrink-0 px-3 text-sm font-medium text-white" style={{ background: accent }}
              onMouseDown={remember} onClick={() => openBackstage("home")} onKeyDown={onTabKey}>
              {t("ribbon.file")}
            </button>
          )}
          {runs.map((run, i) =>
            run.ctx ? (
              <div key={`ctx-${i}`} data-testid="ribbon-context" className="ml-1 flex flex-col"
                style={{ background: `color-mix(in srgb, ${run.ctx.color} 14%, transparent)` }}>
                <div data-testid="ribbon-context-header" className="h-2.5 truncate text-center text-[9px] font-bold leading-[10px] text-white" style={{ background: run.ctx.color }}>
                  {run.ctx.group}
                </div>
                <div className="-mt-2.5 flex">{run.tabs.map((tab) => tabButton(tab, true))}</div>
              </div>
            ) : (
              run.tabs.map((tab) => tabButton(tab, false))
            ),
          )}
        </div>
        {right}
        <button type="button" aria-label={collapseLabel} aria-pressed={collapsed} title={`${collapseLabel} (${combo("Mod+F1")})`}
          className="mx-1 h-6 w-6 text-ui-muted" onClick={() => setCollapsed(!collapsed)}>
          <span aria-hidden="true">{collapsed ? "▾" : "▴"}</span>
        </button>
      </div>
      {showPanel && selected && (
        <div
          data-ribbon-panel=""
          role="tabpanel"
          data-testid="ribbon-panel"
          className={`border-t bg-ui-panel ${collapsed ? "absolute inset-x-0 top-full shadow-lg" : ""}`}
          style={{ borderTopColor: selected.contextual?.color }}
          onClick={(e) => {
            if (collapsed && e.currentTarget && closesPopup(e.target, e.currentTarget)) setPopupOpen(false);
          }}
          onChange={() => collapsed && setPopupOpen(false)}
          onKeyDown={(e) => {
            if (e.key === "Escape" && collapsed && !e.defaultPrevented) {
              setPopupOpen(false);
              focusSelectedTab();
            }
          }}
        >
          <ToolStrip key={selected.id} label={selected.stripLabel ?? selected.label} groups={stripGroups(selected.groups)} />
        </div>
      )}
      {backstage?.({ open: bs.open, page: bs.page, onClose: closeBackstage, onPage: (page) => setBs((c) => ({ ...c, page })) })}
    </div>
  );
}
