// The full-window File view: the command column and the content page, with
// focus held inside while it is open.

import { useEffect, useRef, type ReactNode } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { focusables, usePopup } from "../window/popups";
import { Icon } from "../controls/icons";
import { useComboText } from "../controls/Menu";
import { backstageEntries, effectivePage, shortVersion, type BackstageFacts, type BackstagePage, type Entry } from "./entries";

export interface BackstageProps {
  readonly open: boolean;
  readonly page: string;
  readonly onClose: () => void;
  readonly onPage: (page: string) => void;
  readonly facts: BackstageFacts;
  /** The actions by entry id: new, open, save, saveAs, exportPdf, sharePdf, close, options, report. */
  readonly actions: Readonly<Partial<Record<string, () => void>>>;
  readonly appName: string;
  readonly version: string;
  readonly docTitle?: string | null;
  readonly fileDisabledReason?: string;
  readonly accent?: string;
  /** The content of each page ("home" holds the recent list and the privacy section). */
  readonly pages: Readonly<Partial<Record<BackstagePage, ReactNode>>>;
  readonly footer?: ReactNode;
  readonly i18n?: I18n;
}

export function Backstage(props: BackstageProps) {
  if (!props.open) return null;
  return <BackstageBody {...props} />;
}

function BackstageBody({ page, onClose, onPage, facts, actions, appName, version, docTitle, fileDisabledReason, accent = "var(--cv-focus, #2563eb)", pages, footer, i18n = pageI18n }: BackstageProps) {
  const { t } = useTranslation(i18n);
  const combo = useComboText();
  const ref = useRef<HTMLDivElement>(null);
  const shown = effectivePage((page as BackstagePage) ?? "home", facts);
  const entries = backstageEntries(facts);
  usePopup(true, onClose);

  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    const before = document.activeElement as HTMLElement | null;
    const auto = [...el.querySelectorAll<HTMLElement>("[data-autofocus]")].find((x) => !x.hasAttribute("disabled"));
    (auto ?? focusables(el)[0] ?? el).focus();
    return () => {
      if (before && before.isConnected && !before.closest("[role=tablist]")) before.focus();
    };
  }, []);

  // A page the user switches to takes the focus: the print panel's first
  // enabled control, or the first enabled marked control of the open and
  // save pages. Those pages load their code when first shown: one not
  // drawn yet takes the focus once it is, unless the focus moved on.
  const content = useRef<HTMLDivElement>(null);
  const opened = useRef(shown);
  useEffect(() => {
    if (opened.current === shown) return;
    opened.current = shown;
    const el = content.current;
    if (!el || (shown !== "print" && shown !== "open" && shown !== "saveAs")) return;
    const target = () =>
      shown === "print"
        ? el.querySelector<HTMLElement>("[data-testid=print-panel] :is(button, input, select):not(:disabled)")
        : [...el.querySelectorAll<HTMLElement>("main [data-autofocus]")].find((x) => !x.hasAttribute("disabled"));
    const now = target();
    if (now) return void now.focus();
    const from = document.activeElement;
    const drawn = new MutationObserver(() => {
      if (document.activeElement !== from) return drawn.disconnect();
      const later = target();
      if (!later) return;
      drawn.disconnect();
      later.focus();
    });
    drawn.observe(el, { childList: true, subtree: true });
    return () => drawn.disconnect();
  }, [shown]);

  const onKeyDown = (e: React.KeyboardEvent) => {
    if (e.key === "Escape") {
      e.preventDefault();
      e.stopPropagation();
      onClose();
      return;
    }
    if (e.key !== "Tab" || !ref.current) return;
    const list = focusables(ref.current);
    if (list.length === 0) return;
    const i = list.indexOf(document.activeElement as HTMLElement);
    const next = e.shiftKey ? (i <= 0 ? list.length - 1 : i - 1) : i === list.length - 1 ? 0 : i + 1;
    e.preventDefault();
    list[next].focus();
  };

  const tip = (e: Entry) => {
    if (e.tip) return t(e.tip);
    const label = t(e.label);
    if (e.disabled && facts.filesDisabled && ["open", "save", "saveAs"].includes(e.id)) return fileDisabledReason ?? label;
    return e.shortcut ? `${label} (${combo(e.shortcut)})` : label;
  };
  const entry = (e: Entry) => (
    <li key={e.id}>
      <button
        type="button"
        data-backstage-entry={e.id}
        disabled={e.disabled}
        title={tip(e)}
        aria-current={e.page === shown ? "page" : undefined}
        className={`flex w-full items-center gap-3 px-5 py-2 text-left text-sm hover:bg-white/15 disabled:opacity-50 ${e.page === shown ? "bg-white/20 font-bold" : ""}`}
        onClick={() => {
          if (e.page) return onPage(e.page);
          onClose();
          actions[e.id]?.();
        }}
      >
        <Icon name={e.icon} size={18} />
        {t(e.label)}
      </button>
    </li>
  );

  return (
    <div ref={ref} role="dialog" aria-modal="true" aria-label={t("ribbon.file")} data-testid="backstage" tabIndex={-1}
      className="fixed inset-0 z-40 flex bg-ui-bg text-ui-fg" onKeyDown={onKeyDown}>
      <nav className="flex w-52 flex-col py-3 text-white" style={{ background: accent }}>
        <button type="button" data-testid="backstage-back" aria-label={t("backstage.back")} title={t("backstage.backTip")}
          className="mx-3 mb-2 h-9 w-9 rounded-full hover:bg-white/15" onClick={onClose}>←</button>
        <ul data-testid="backstage-commands">{entries.filter((e) => !e.footer).map(entry)}</ul>
        <div className="mt-auto border-t border-white/40 pt-2">
          <ul data-testid="backstage-footer">{entries.filter((e) => e.footer).map(entry)}</ul>
          {footer}
          <div data-testid="backstage-version" title={version} className="px-5 text-xs text-white/80">{`${appName} ${shortVersion(version)}`}</div>
        </div>
      </nav>
      <div ref={content} className="min-w-0 flex-1 overflow-auto p-8" data-backstage-page={shown}>
        <div className="text-sm text-ui-muted">{appName}</div>
        <h1 className="truncate text-2xl font-bold">{docTitle || t("doc.untitled")}</h1>
        {facts.filesDisabled && fileDisabledReason && <p data-testid="file-disabled" className="text-amber-600">{fileDisabledReason}</p>}
        {shown === "open" || shown === "saveAs" ? <main>{pages[shown] ?? null}</main> : (pages[shown] ?? null)}
      </div>
    </div>
  );
}
