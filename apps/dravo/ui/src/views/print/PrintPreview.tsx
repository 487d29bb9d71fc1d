// The print preview: the job as a standalone document in a sandboxed frame
// (same origin, no scripts), one sheet shown at a time, zoomed to fit the
// frame, with page buttons, PageUp/PageDown and a page counter.

import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import { Spinner } from "../controls/Spinner";
import { sheetRules, sheetWrappers, type PrintJob } from "../../document/print/job";
import { PX_PER_INCH } from "../../render/geometry/units";

const BASE_RULES =
  "html,body{margin:0;padding:0;background:#fff}@media print{html,body{height:auto;overflow:visible}}";
const SCREEN_RULES =
  "@media screen{html,body{background:#d4d4d4}body{padding:16px;display:flex;flex-direction:column;align-items:center}" +
  ".cv-print-page{margin:0 auto;box-shadow:0 1px 4px rgba(0,0,0,.3)}.cv-preview-off{display:none!important}}";

/** The standalone HTML document of a job, sheet `shown` (from 0) visible on screen. */
export function previewDocument(job: PrintJob, shown = 0): string {
  const sheets = sheetWrappers(job).replace(/<div class="cv-print-page" data-page="(\d+)">/g, (m, n: string) =>
    Number(n) - 1 === shown ? m : `<div class="cv-print-page cv-preview-off" data-page="${n}">`,
  );
  return (
    `<!doctype html><html><head><meta charset="utf-8">${job.head ?? ""}` +
    `<style>${BASE_RULES}${job.css}${sheetRules(job)}${SCREEN_RULES}</style></head><body>${sheets}</body></html>`
  );
}

/** The zoom that fits a sheet into the frame's area less 40 px, from 0.05 to 1.5. */
export function previewZoom(frame: { width: number; height: number }, job: Pick<PrintJob, "widthIn" | "heightIn">): number {
  const avail = (n: number) => (n - 40 > 0 ? n - 40 : 1);
  const z = Math.min(avail(frame.width) / (job.widthIn * PX_PER_INCH), avail(frame.height) / (job.heightIn * PX_PER_INCH));
  return Math.min(1.5, Math.max(0.05, z));
}

export interface PrintPreviewProps {
  readonly job: PrintJob | null;
  readonly busy: boolean;
}

export function PrintPreview({ job, busy }: PrintPreviewProps) {
  const { t } = useTranslation();
  const frame = useRef<HTMLIFrameElement>(null);
  const area = useRef<HTMLDivElement>(null);
  const [page, setPage] = useState(0);
  const [size, setSize] = useState({ width: 0, height: 0 });
  const count = job?.pages.length ?? 0;
  const shown = Math.min(page, Math.max(0, count - 1));


  useLayoutEffect(() => {
    const el = area.current;
    if (!el) return;
    const measure = () => setSize({ width: el.clientWidth, height: el.clientHeight });
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const o = new ResizeObserver(measure);
    o.observe(el);
    return () => o.disconnect();
  }, []);

  // The shown sheet and the zoom go into the frame's document without reloading it.
  const apply = useCallback(() => {
    // While the frame parses its document there is no root element yet; the
    // frame's load event applies both once there is.
    const doc = frame.current?.contentDocument;
    if (!doc?.documentElement || !job) return;
    doc.querySelectorAll(".cv-print-page").forEach((el, i) => el.classList.toggle("cv-preview-off", i !== shown));
    doc.documentElement.style.setProperty("zoom", String(previewZoom(size, job)));
  }, [job, shown, size]);
  useEffect(apply, [apply]);

  const step = (d: number) => setPage((p) => Math.max(0, Math.min(count - 1, Math.min(p, count - 1) + d)));
  const onKey = (e: { key: string; preventDefault(): void }) => {
    if (e.key === "PageDown") { e.preventDefault(); step(1); }
    else if (e.key === "PageUp") { e.preventDefault(); step(-1); }
  };
  const onKeyRef = useRef(onKey);
  onKeyRef.current = onKey;

  const srcDoc = job && count > 0 ? previewDocument(job, 0) : null;
  // Until the frame has laid out its sheets (their pictures take a while on a
  // long deck) the area says that the preview is on its way.
  const [loaded, setLoaded] = useState<string | null>(null);
  return (
    <div className="flex h-full min-h-0 flex-col gap-2" data-testid="print-preview" tabIndex={0} onKeyDown={onKey}>
      <div ref={area} className="relative min-h-0 flex-1 bg-[#d4d4d4]">
        {srcDoc ? (
          <iframe
            ref={frame}
            title={t("print.preview")}
            sandbox="allow-same-origin"
            srcDoc={srcDoc}
            className="absolute inset-0 h-full w-full border-0"
            onLoad={() => {
              apply();
              frame.current?.contentDocument?.addEventListener("keydown", (e) => onKeyRef.current(e));
              setLoaded(srcDoc);
            }}
          />
        ) : null}
        {srcDoc && loaded !== srcDoc && (
          <div data-testid="print-preview-loading" role="status" className="absolute inset-0 flex items-center justify-center gap-2 bg-[#d4d4d4] text-sm text-neutral-700">
            <Spinner />
            {t("print.preview.preparing")}
          </div>
        )}
        {!srcDoc && (
          <div data-testid="print-preview-empty" className="absolute inset-0 flex items-center justify-center gap-2 text-sm text-neutral-700">
            {busy && <Spinner />}
            {busy ? t("print.preview.preparing") : t("print.nothing")}
          </div>
        )}
      </div>
      <div className="flex items-center justify-center gap-3 text-sm">
        <button type="button" aria-label={t("print.preview.previous")} title={t("print.preview.previous")} disabled={shown <= 0}
          className="rounded px-2 hover:bg-black/10 disabled:opacity-40" onClick={() => step(-1)}>‹</button>
        <span data-testid="print-preview-counter">
          {count > 0 ? t("print.preview.page", { page: shown + 1, count }) : t("print.preview.none")}
        </span>
        <button type="button" aria-label={t("print.preview.next")} title={t("print.preview.next")} disabled={shown >= count - 1}
          className="rounded px-2 hover:bg-black/10 disabled:opacity-40" onClick={() => step(1)}>›</button>
      </div>
    </div>
  );
}
