// The print panel of the File view: the Print and Export PDF buttons, the
// note on the system dialog, the current problem, the document's settings,
// the page range and the live preview. The job is built again 120 ms after
// the last change of its inputs; an older build's result is dropped.

import { useEffect, useRef, useState, type ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { PrintJob } from "../../document/print/job";
import { PrintPreview } from "./PrintPreview";

export const REBUILD_DELAY_MS = 120;

export interface PrintPanelProps {
  /** Whether the host writes PDF files itself (the Export PDF button). */
  readonly canExportPdf: boolean;
  /** The label of the custom range ("Slides" for presentations). */
  readonly rangeLabel: string;
  readonly range: string;
  readonly onRange: (text: string) => void;
  readonly settings: ReactNode;
  /** What the job is built from: a change of identity builds it again. */
  readonly inputs: unknown;
  readonly build: () => Promise<PrintJob>;
  /** A problem that stops printing whatever the job (no slides, a refused range). */
  readonly problem: string | null;
  readonly onAction: (action: "print" | "pdf", job: PrintJob) => Promise<unknown>;
}

const messageOf = (e: unknown) => (e instanceof Error ? e.message : String(e));

export function PrintPanel({ canExportPdf, rangeLabel, range, onRange, settings, inputs, build, problem, onAction }: PrintPanelProps) {
  const { t } = useTranslation();
  const [job, setJob] = useState<PrintJob | null>(null);
  const [buildError, setBuildError] = useState<string | null>(null);
  const [busy, setBusy] = useState(true);
  const [custom, setCustom] = useState(range.trim() !== "");
  const [text, setText] = useState(range);
  const acting = useRef(false);
  const panel = useRef<HTMLDivElement>(null);
  const printButton = useRef<HTMLButtonElement>(null);
  const focused = useRef(false);
  // Whether the user has pressed a key or a pointer in the panel.
  const touched = useRef(false);
  const buildRef = useRef(build);
  buildRef.current = build;
  const seq = useRef(0);

  useEffect(() => {
    const mine = ++seq.current;
    setBusy(true);
    const timer = setTimeout(() => {
      buildRef.current().then(
        (j) => {
          if (seq.current !== mine) return;
          setJob(j);
          setBuildError(null);
          setBusy(false);
        },
        (e: unknown) => {
          if (seq.current !== mine) return;
          setJob(null);
          setBuildError(messageOf(e));
          setBusy(false);
        },
      );
    }, REBUILD_DELAY_MS);
    return () => {
      clearTimeout(timer);
      // eslint-disable-next-line react-hooks/exhaustive-deps -- a build counter, not an element: its value now is the one wanted
      if (seq.current === mine) seq.current++;
    };
  }, [inputs]);

  // While a build is pending the shown job is an older one: printing it
  // would print options the user has already changed.
  const reason =
    problem ?? (busy ? t("print.preparing") : buildError ?? (job === null || job.pages.length === 0 ? t("print.nothing") : null));

  // The Print button takes the first focus once it can be used, unless the
  // user has moved into a field of the panel meanwhile (the page's own
  // first focus, while the button waits for the preview, does not count).
  useEffect(() => {
    if (reason !== null || focused.current) return;
    focused.current = true;
    const active = document.activeElement;
    if (touched.current && active && panel.current?.contains(active) && active !== printButton.current) return;
    printButton.current?.focus();
  }, [reason]);

  const act = (action: "print" | "pdf") => {
    if (reason !== null || !job || acting.current) return;
    acting.current = true;
    void onAction(action, job).finally(() => {
      acting.current = false;
    });
  };
  const chooseRange = (isCustom: boolean, value = text) => {
    setCustom(isCustom);
    onRange(isCustom ? value : "");
  };

  return (
    <div ref={panel} className="mt-4 flex min-h-[28rem] gap-6" data-testid="print-panel" aria-busy={busy}
      onPointerDownCapture={() => (touched.current = true)} onKeyDownCapture={() => (touched.current = true)}>
      <div className="flex w-72 shrink-0 flex-col gap-3 text-sm">
        <div className="flex gap-2">
          <button ref={printButton} type="button" data-autofocus="" data-testid="print-button" disabled={reason !== null}
            title={reason ?? t("print.printTip")} onClick={() => act("print")}
            className="rounded bg-[var(--cv-focus,#2563eb)] px-4 py-2 font-semibold text-white disabled:opacity-50">
            {t("print.print")}
          </button>
          {canExportPdf && (
            <button type="button" data-testid="print-export-pdf" disabled={reason !== null}
              title={reason ?? t("print.exportPdfTip")} onClick={() => act("pdf")}
              className="rounded border border-ui-border px-4 py-2 disabled:opacity-50">
              {t("print.exportPdf")}
            </button>
          )}
        </div>
        <p className="text-xs text-ui-muted">{t("print.osNote")}</p>
        <p role="alert" data-testid="print-problem" className="min-h-5 text-amber-700">{reason ?? ""}</p>
        {settings}
        <fieldset className="flex flex-col gap-1">
          <label className="flex items-center gap-2">
            <input type="radio" name="print-range" checked={!custom} onChange={() => chooseRange(false)} />
            {t("print.allPages")}
          </label>
          <label className="flex items-center gap-2">
            <input type="radio" name="print-range" checked={custom} onChange={() => chooseRange(true)} />
            {t("print.customRange")}
          </label>
          <label className="flex items-center gap-2">
            <span>{rangeLabel}</span>
            <input type="text" data-testid="print-range" value={text} placeholder={t("print.rangeHint")}
              className="min-w-0 flex-1 rounded border border-ui-border bg-ui-bg px-2 py-1"
              onChange={(e) => {
                setText(e.target.value);
                chooseRange(true, e.target.value);
              }} />
          </label>
        </fieldset>
      </div>
      <div className="min-w-0 flex-1">
        <PrintPreview job={job} busy={busy} />
      </div>
    </div>
  );
}
