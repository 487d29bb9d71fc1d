// The report dialog over the page's report store: the form, the success view
// and the wait line. Its root is left out of window captures.

import { useEffect, useReducer, useRef, useState, useSyncExternalStore, type ChangeEvent } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { DialogFrame } from "../controls/Dialog";
import { captureWindow } from "./capture";
import {
  codePointLength, cutCodePoints, decodedSize, LIMITS, outcomeMessage, screenshotRefusal, validateDraft, waitMinutes,
  type Draft, type FieldError, type ReportKind, type Screenshot,
} from "./rules";
import type { ReportStore } from "./store";

const KINDS: readonly ReportKind[] = ["bug", "feature", "question"];
const FIELD = "block w-full rounded border border-ui-border bg-ui-bg px-2 py-1 text-ui-fg focus:border-ui-focus focus:outline-none";
const BUTTON = "rounded border border-ui-border px-3 py-1 hover:bg-ui-hover disabled:opacity-50";
const PRIMARY = "rounded bg-ui-focus px-3 py-1 text-white hover:opacity-90 disabled:opacity-50";

/** A field's typed text held to `limit` code points (a field's own length limit counts UTF-16 units). */
export function limitTyped(text: string, limit: number): string {
  return codePointLength(text) > limit ? cutCodePoints(text, limit) : text;
}

function readBase64(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => {
      const url = String(reader.result);
      resolve(url.slice(url.indexOf(",") + 1));
    };
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

export interface ReportDialogProps {
  readonly store: ReportStore;
  readonly issuesUrl: string;
  readonly i18n?: I18n;
  readonly capture?: () => Promise<Screenshot | undefined>;
}

export function ReportDialog({ store, issuesUrl, i18n = pageI18n, capture = () => captureWindow() }: ReportDialogProps) {
  const { t } = useTranslation(i18n);
  const state = useSyncExternalStore(store.subscribe, store.getState);
  const [errors, setErrors] = useState<ReturnType<typeof validateDraft>>({});
  const [shotError, setShotError] = useState<FieldError | undefined>();
  const [capturing, setCapturing] = useState(false);
  const [, tick] = useReducer((n: number) => n + 1, 0);
  const fileRef = useRef<HTMLInputElement>(null);
  const wait = store.waitMs();
  const waiting = wait > 0;

  useEffect(() => {
    if (!state.open || !waiting) return;
    const id = setInterval(tick, 30000);
    return () => clearInterval(id);
  }, [state.open, waiting]);

  if (!state.open) return null;
  const sending = state.phase === "sending";
  const draft = state.draft;
  const set = (patch: Partial<Draft>) => store.setDraft(patch);
  const fmt = (e: FieldError | undefined) => (e ? t(e.key, e.params) : "");
  const full = draft.screenshots.length >= LIMITS.screenshots;

  const addShots = async (files: readonly File[]) => {
    setShotError(undefined);
    for (const file of files) {
      if (file.type !== "image/png" && file.type !== "image/jpeg") {
        setShotError({ key: "report.v.type", params: { name: file.name } });
        continue;
      }
      if (file.size > LIMITS.screenshotBytes) {
        setShotError({ key: "report.v.size", params: { name: file.name } });
        continue;
      }
      let data: string;
      try {
        data = await readBase64(file);
      } catch {
        continue;
      }
      const list = store.getState().draft.screenshots;
      const refusal = screenshotRefusal(list, decodedSize(data));
      if (refusal) {
        setShotError(refusal);
        break;
      }
      store.setDraft({ screenshots: [...list, { name: cutCodePoints(file.name, LIMITS.fileName), mime: file.type, dataBase64: data }] });
    }
  };

  const onFiles = (e: ChangeEvent<HTMLInputElement>) => {
    const input = e.currentTarget;
    const files = [...(input.files ?? [])];
    void addShots(files).finally(() => (input.value = ""));
  };

  const onCapture = async () => {
    setCapturing(true);
    setShotError(undefined);
    try {
      const shot = await capture();
      if (!shot) {
        setShotError({ key: "report.captureFailed" });
        return;
      }
      const list = store.getState().draft.screenshots;
      const refusal = screenshotRefusal(list, decodedSize(shot.dataBase64));
      if (refusal) setShotError(refusal);
      else store.setDraft({ screenshots: [...list, shot] });
    } finally {
      setCapturing(false);
    }
  };

  const onSubmit = (e: React.FormEvent) => {
    e.preventDefault();
    const found = validateDraft(draft);
    setErrors(found);
    if (Object.keys(found).length === 0) void store.submit(draft);
  };

  const outcome = state.outcome;
  const message = outcome ? outcomeMessage(outcome, wait) : undefined;
  const waitLine = wait > 0 ? <p data-testid="report-wait">{t("report.wait", { minutes: waitMinutes(wait) })}</p> : null;

  return (
    // Left out of window captures, in the centred frame and the compact sheet alike.
    <div data-report-exclude="" className="contents">
      <DialogFrame open title={t("report.title")} onClose={() => store.close()} testId="report-dialog">
      <div className="max-w-[36rem] overflow-auto text-sm" style={{ maxHeight: "calc(100vh - 6rem)" }}>
        {state.phase === "done" && outcome?.kind === "ok" ? (
          <div data-testid="report-success">
            <p role="status">{t("report.done", { number: outcome.number })}</p>
            <a data-testid="report-issue-link" className="text-ui-focus underline" href={outcome.url} target="_blank" rel="noopener noreferrer">{t("report.openIssue")}</a>
            {outcome.warnings.includes("screenshots not attached") && <p data-testid="report-warning">{t("report.warningScreenshots")}</p>}
            {waitLine}
            <button type="button" className={PRIMARY} onClick={() => store.close()}>{t("report.close")}</button>
          </div>
        ) : (
          <form data-testid="report-form" noValidate onSubmit={onSubmit}>
            <fieldset disabled={sending} className="flex flex-col gap-2">
              <legend>{t("report.kind")}</legend>
              {KINDS.map((k) => (
                <label key={k}>
                  <input type="radio" name="report-kind" value={k} checked={draft.kind === k} onChange={() => set({ kind: k })} />
                  {t(`report.kind.${k}`)}
                </label>
              ))}
              <label>
                {t("report.titleLabel")} <span>{codePointLength(draft.title)} / {LIMITS.title}</span>
                <input data-testid="report-title" className={FIELD} value={draft.title} placeholder={t("report.titlePlaceholder")}
                  onChange={(e) => set({ title: limitTyped(e.currentTarget.value, LIMITS.title) })} />
              </label>
              {errors.title && <p>{fmt(errors.title)}</p>}
              <label>
                {t("report.description")} <span>{codePointLength(draft.description.trim())} / {LIMITS.description}</span>
                <textarea data-testid="report-description" className={FIELD} rows={5} value={draft.description}
                  placeholder={t(`report.descriptionPlaceholder.${draft.kind}`)}
                  onChange={(e) => set({ description: limitTyped(e.currentTarget.value, LIMITS.descriptionTyped) })} />
              </label>
              {errors.description && <p>{fmt(errors.description)}</p>}
              {draft.kind === "bug" && (
                <label>
                  {t("report.steps")}
                  <textarea data-testid="report-steps" className={FIELD} rows={3} value={draft.steps} placeholder={t("report.stepsPlaceholder")}
                    onChange={(e) => set({ steps: e.currentTarget.value })} />
                </label>
              )}
              {errors.steps && <p>{fmt(errors.steps)}</p>}
              <div>
                <span>{t("report.screenshots")}</span>
                <button type="button" className={BUTTON} disabled={sending || full} onClick={() => fileRef.current?.click()}>{t("report.addScreenshot")}</button>
                <button type="button" data-testid="report-capture" className={BUTTON} disabled={sending || full || capturing} onClick={() => void onCapture()}>
                  {t(capturing ? "report.capturing" : "report.capture")}
                </button>
                <input ref={fileRef} data-testid="report-file" type="file" hidden multiple accept="image/png,image/jpeg" onChange={onFiles} />
                <p>{t("report.captureNote")}</p>
                <ul data-testid="report-shots">
                  {draft.screenshots.map((s, i) => (
                    <li key={`${i}-${s.name}`}>
                      <img alt="" src={`data:${s.mime};base64,${s.dataBase64}`} width={64} />
                      {s.name}
                      <button type="button" aria-label={t("report.removeScreenshot", { name: s.name })}
                        onClick={() => set({ screenshots: draft.screenshots.filter((_, j) => j !== i) })}>{t("report.remove")}</button>
                    </li>
                  ))}
                </ul>
                <p data-testid="report-shot-error">{fmt(shotError ?? errors.screenshots)}</p>
              </div>
              <label>
                <input type="checkbox" data-testid="report-diagnostics" checked={draft.includeDiagnostics}
                  onChange={(e) => set({ includeDiagnostics: e.currentTarget.checked })} />
                {t("report.diagnostics")}
              </label>
              <p>{t("report.diagnosticsHint")}</p>
              {draft.includeDiagnostics && state.diagnostics && (
                <details>
                  <summary>{t("report.diagnosticsShow")}</summary>
                  <pre data-testid="report-diagnostics-preview">{JSON.stringify(state.diagnostics, null, 2)}</pre>
                </details>
              )}
              <div data-testid="report-public">
                <p>{t("report.public", { url: issuesUrl.replace(/^https:\/\//, "") })}</p>
                <label>
                  <input type="checkbox" data-testid="report-understood" checked={draft.understood}
                    onChange={(e) => set({ understood: e.currentTarget.checked })} />
                  {t("report.understand")}
                </label>
                {errors.understood && <p>{fmt(errors.understood)}</p>}
              </div>
            </fieldset>
            {waitLine}
            {message && <p role="alert" data-testid="report-error">{fmt(message)}</p>}
            <div className="mt-3 flex items-center justify-end gap-2">
              {sending && <span role="status" data-testid="report-sending" className="mr-auto">{t("report.sending")}</span>}
              <button type="button" className={BUTTON} disabled={sending} onClick={() => store.close()}>{t("report.cancel")}</button>
              <button type="submit" data-testid="report-submit" className={PRIMARY} disabled={sending || !draft.understood || wait > 0}>{t("report.submit")}</button>
            </div>
          </form>
        )}
      </div>
      </DialogFrame>
    </div>
  );
}
