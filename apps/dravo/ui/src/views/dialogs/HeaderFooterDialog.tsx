// Header and Footer: the date, slide number and footer of the slides (the
// current one or all), and the header, footer, date and page number that
// notes pages and handouts print with.

import { useId, useMemo, useState, type ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import { DEFAULT_NOTES_HF, type NotesHeaderFooter, type PrintOptions } from "../../document/print/options";
import { dateTexts } from "../../render/scene/text_body";
import type { EditorStore } from "../../document/store/editor_store";
import { currentSlide } from "../../document/store/ops/context";
import { setHeaderFooter } from "../../document/store/ops/text";
import { DialogFrame } from "../controls/Dialog";
import { DATE_FORMATS, headerFooterOf, notesToggle, slideHfInitial, type SlideHfValues } from "./header_footer_rules";
import type { DialogOf } from "../../document/store/state";

/** Who holds the document window's print options: the notes tab hands its values back to it. */
export interface PrintOptionsOwner {
  readonly options: PrintOptions;
  setOptions(patch: Partial<PrintOptions>): void;
}

type Tab = "slide" | "notes";

const inputClass = "h-7 w-full rounded border border-ui-border bg-ui-bg px-2 text-sm focus:border-ui-focus focus:outline-none disabled:opacity-40";

function Check({ label, checked, onChange, testId, disabled }: { label: string; checked: boolean; onChange: (on: boolean) => void; testId: string; disabled?: boolean }) {
  return (
    <label className={`flex items-center gap-2 py-0.5 text-sm ${disabled ? "opacity-40" : ""}`}>
      <input type="checkbox" data-testid={testId} checked={checked} disabled={disabled} onChange={(e) => onChange(e.currentTarget.checked)} />
      {label}
    </label>
  );
}

function Indented({ children }: { children: ReactNode }) {
  return <div className="mb-1 ml-6">{children}</div>;
}

function DateFormatSelect({ value, onChange, disabled, testId }: { value: number; onChange: (format: number) => void; disabled: boolean; testId: string }) {
  const { t, language } = useTranslation();
  // The current date and time written in each format, once per opening.
  const texts = useMemo(() => dateTexts(new Date(), language), [language]);
  return (
    <select aria-label={t("dravo.hf.format")} data-testid={testId} value={String(value)} disabled={disabled}
      className="h-7 w-full rounded border border-ui-border bg-ui-bg px-1 text-sm disabled:opacity-40" onChange={(e) => onChange(Number(e.currentTarget.value))}>
      {DATE_FORMATS.map((f) => (
        <option key={f} value={String(f)}>{texts[String(f)] ?? String(f)}</option>
      ))}
    </select>
  );
}

export function HeaderFooterDialog({ store, tab: opened, print, onClose }: { store: EditorStore; tab?: DialogOf<"headerFooter">["tab"]; print?: PrintOptionsOwner; onClose: () => void }) {
  const { t } = useTranslation();
  const fixedId = useId();
  const footerId = useId();
  const headerId = useId();
  const notesFooterId = useId();
  const [tab, setTab] = useState<Tab>(opened === "notes" ? "notes" : "slide");
  const [v, setV] = useState<SlideHfValues>(() => {
    const s = store.getState();
    return slideHfInitial(s.pres ? currentSlide(store) : null, s.pres?.master?.headerFooter);
  });
  const [notes, setNotes] = useState<NotesHeaderFooter>(() => print?.options.notesHf ?? DEFAULT_NOTES_HF);
  const set = (patch: Partial<SlideHfValues>) => setV({ ...v, ...patch });
  const apply = (all: boolean) => {
    onClose();
    if (tab === "slide") void setHeaderFooter(store, headerFooterOf(v), all);
    else print?.setOptions({ notesHf: notes });
  };
  const tabButton = (id: Tab, key: string) => (
    <button type="button" role="tab" aria-selected={tab === id} data-testid={`hf-tab-${id}`}
      className={`rounded-t px-3 py-1 text-sm ${tab === id ? "border border-b-0 border-ui-border bg-ui-bg font-semibold" : "hover:bg-ui-hover"}`}
      onClick={() => setTab(id)}>
      {t(key)}
    </button>
  );
  const button = "rounded border border-ui-border px-3 py-1 text-sm hover:bg-ui-hover";
  return (
    <DialogFrame open title={t("dravo.hf.title")} onClose={onClose} testId="hf-dialog">
      <form className="max-w-full" style={{ width: 416 }} onSubmit={(e) => e.preventDefault()}>
        <div role="tablist" className="mb-2 flex gap-1 border-b border-ui-border">
          {tabButton("slide", "dravo.hf.slideTab")}
          {tabButton("notes", "dravo.hf.notesTab")}
        </div>
        {tab === "slide" ? (
          <div>
            <h3 className="mb-1 text-sm font-semibold">{t("dravo.hf.include")}</h3>
            <Check label={t("dravo.hf.dateTime")} testId="hf-date" checked={v.dateOn} onChange={(dateOn) => set({ dateOn })} />
            <Indented>
              <label className={`flex items-center gap-2 py-0.5 text-sm ${v.dateOn ? "" : "opacity-40"}`}>
                <input type="radio" name="hf-date-kind" data-testid="hf-auto" disabled={!v.dateOn} checked={v.auto} onChange={() => set({ auto: true })} />
                {t("dravo.hf.auto")}
              </label>
              <div className="ml-6">
                <DateFormatSelect testId="hf-format" value={v.format} disabled={!(v.dateOn && v.auto)} onChange={(format) => set({ format })} />
              </div>
              <label className={`flex items-center gap-2 py-0.5 text-sm ${v.dateOn ? "" : "opacity-40"}`}>
                <input type="radio" name="hf-date-kind" data-testid="hf-fixed" disabled={!v.dateOn} checked={!v.auto} onChange={() => set({ auto: false })} />
                {t("dravo.hf.fixed")}
              </label>
              <div className="ml-6">
                <label htmlFor={fixedId} className="sr-only">{t("dravo.hf.fixedText")}</label>
                <input id={fixedId} type="text" autoComplete="off" data-testid="hf-fixed-text" disabled={!(v.dateOn && !v.auto)} value={v.fixed}
                  className={inputClass} onChange={(e) => set({ fixed: e.currentTarget.value })} />
              </div>
            </Indented>
            <Check label={t("dravo.hf.slideNumber")} testId="hf-slide-number" checked={v.slideNumber} onChange={(slideNumber) => set({ slideNumber })} />
            <Check label={t("dravo.hf.footer")} testId="hf-footer" checked={v.footerOn} onChange={(footerOn) => set({ footerOn })} />
            <Indented>
              <label htmlFor={footerId} className="sr-only">{t("dravo.hf.footerText")}</label>
              <input id={footerId} type="text" autoComplete="off" data-testid="hf-footer-text" disabled={!v.footerOn} value={v.footer}
                className={inputClass} onChange={(e) => set({ footer: e.currentTarget.value })} />
            </Indented>
            <Check label={t("dravo.hf.notOnTitle")} testId="hf-not-on-title" checked={v.notOnTitle} onChange={(notOnTitle) => set({ notOnTitle })} />
          </div>
        ) : (
          <div>
            <h3 className="mb-1 text-sm font-semibold">{t("dravo.hf.includePages")}</h3>
            <Check label={t("dravo.hf.dateTime")} testId="hf-notes-date" checked={notes.date !== "off"} onChange={(on) => setNotes(notesToggle(notes, "date", on))} />
            <Indented>
              <DateFormatSelect testId="hf-notes-format" value={notes.date === "off" ? 1 : notes.date} disabled={notes.date === "off"}
                onChange={(date) => setNotes({ ...notes, date })} />
            </Indented>
            <Check label={t("dravo.hf.header")} testId="hf-notes-header" checked={notes.header !== null} onChange={(on) => setNotes(notesToggle(notes, "header", on))} />
            <Indented>
              <label htmlFor={headerId} className="sr-only">{t("dravo.hf.headerText")}</label>
              <input id={headerId} type="text" autoComplete="off" data-testid="hf-notes-header-text" disabled={notes.header === null} value={notes.header ?? ""}
                className={inputClass} onChange={(e) => setNotes({ ...notes, header: e.currentTarget.value })} />
            </Indented>
            <Check label={t("dravo.hf.pageNumber")} testId="hf-notes-page-number" checked={notes.pageNumber} onChange={(pageNumber) => setNotes({ ...notes, pageNumber })} />
            <Check label={t("dravo.hf.footer")} testId="hf-notes-footer" checked={notes.footer !== null} onChange={(on) => setNotes(notesToggle(notes, "footer", on))} />
            <Indented>
              <label htmlFor={notesFooterId} className="sr-only">{t("dravo.hf.footerText")}</label>
              <input id={notesFooterId} type="text" autoComplete="off" data-testid="hf-notes-footer-text" disabled={notes.footer === null} value={notes.footer ?? ""}
                className={inputClass} onChange={(e) => setNotes({ ...notes, footer: e.currentTarget.value })} />
            </Indented>
            <p className="mt-2 text-xs text-ui-muted">{t("dravo.hf.notesHint")}</p>
          </div>
        )}
        <div className="mt-4 flex justify-end gap-2">
          {tab === "slide" && (
            <button type="button" data-testid="hf-apply" className={button} onClick={() => apply(false)}>{t("dravo.hf.apply")}</button>
          )}
          <button type="button" data-testid="hf-apply-all" className={button} onClick={() => apply(true)}>{t("dravo.applyAll")}</button>
          <button type="button" data-testid="dialog-cancel" className={button} onClick={onClose}>{t("common.cancel")}</button>
        </div>
      </form>
    </DialogFrame>
  );
}
