// The one-line status band at the bottom of a document window.

import { useLayoutEffect, useRef, type ReactNode } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { AutosaveChip } from "./AutosaveChip";
import { dirtyText, docNameText, revisionText, slideCountText, warningsText, zoomText, type StatusInput } from "./texts";

export interface StatusBarProps {
  readonly state: StatusInput & { readonly info: string | null; readonly notesVisible: boolean };
  /** The zoom to show: the store's, or the drawing scale while a touch zoom is on. */
  readonly zoom: number | "fit";
  readonly hostKind: string;
  readonly onToggleNotes: () => void;
  readonly compact?: boolean;
  readonly notesSheetOpen?: boolean;
  readonly onToggleNotesSheet?: () => void;
  /** The chips other views own (assistant, storage). */
  readonly chips?: ReactNode;
  /** When this window last stored a recovery copy (the session's `lastAutosave`). */
  readonly lastAutosave?: number | null;
  readonly i18n?: I18n;
}

export function StatusBar({ state, zoom, hostKind, onToggleNotes, compact, notesSheetOpen, onToggleNotesSheet, chips, lastAutosave, i18n = pageI18n }: StatusBarProps) {
  const { t, language } = useTranslation(i18n);
  const warnings = warningsText(i18n.translator, language, state.warnings);
  const notesLabel = t("dravo.notes");
  const band = useBandHeight();
  return (
    // Its texts change with most edits. The band's slot in the window is as
    // tall as the band and no more, and the band inside it is laid out alone:
    // a text that changes lays out the band, not the window, unless the
    // band's height changes with it.
    <div ref={band.slot} className="relative shrink-0">
      <div className="absolute inset-0 [contain:size_layout_style]">
        {/* A layer of its own: nothing of it overlaps the rest of the window. */}
        <div ref={band.bar} data-testid="status-bar" className="flex items-center gap-4 border-t border-ui-border bg-ui-panel px-3 py-0.5 text-xs text-ui-muted will-change-[opacity]">
          <span data-testid="slide-count">{slideCountText(t, state.pres, state.current)}</span>
          <span data-testid="doc-name">{docNameText(t, state.name)}</span>
          <span data-testid="dirty">{dirtyText(t, state.dirty)}</span>
          <span data-testid="revision">{revisionText(state.revision)}</span>
          {chips}
          <AutosaveChip lastAutosave={lastAutosave} />
          {state.info && <span data-testid="info">{state.info}</span>}
          {warnings && (
            <span data-testid="warnings" title={warnings.tooltip} className="min-w-0 truncate text-amber-600">{warnings.text}</span>
          )}
          {compact ? (
            <button type="button" data-testid="notes-chip" aria-haspopup="dialog" aria-pressed={!!notesSheetOpen}
              className="ml-auto min-h-11 min-w-11 rounded-full border px-3" onClick={onToggleNotesSheet}>{notesLabel}</button>
          ) : (
            <button type="button" className={`ml-auto ${state.notesVisible ? "text-ui-fg" : ""}`} aria-pressed={state.notesVisible} onClick={onToggleNotes}>
              {notesLabel}
            </button>
          )}
          <span data-testid="zoom">{zoomText(t, language, zoom)}</span>
          <span data-testid="backend-kind">{hostKind}</span>
        </div>
      </div>
    </div>
  );
}

/**
 * The slot's height kept to the band's: set before the first paint, and
 * again, before the frame is painted, whenever the band's own height changes
 * (a narrower window, the compact layout's taller chip).
 */
function useBandHeight() {
  const slot = useRef<HTMLDivElement>(null);
  const bar = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const s = slot.current;
    const b = bar.current;
    if (!s || !b) return;
    const fit = () => void (s.style.height = `${b.getBoundingClientRect().height}px`);
    fit();
    if (typeof ResizeObserver === "undefined") return;
    const watch = new ResizeObserver(fit);
    watch.observe(b);
    return () => watch.disconnect();
  }, []);
  return { slot, bar };
}
