// The backstage home page's privacy section: what stays on this device, the
// switch for recovery copies and the removal of the local copies.

import { useState } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { removeLocalCopies, type PrivacySession, type RemovalResult } from "../../document/session/removal";

export type { PrivacySession };

/** What the section needs of the session. */
export interface PrivacySectionProps {
  readonly session: PrivacySession;
  /** Shows a failure as an error toast. */
  readonly toast: (text: string) => void;
  readonly i18n?: I18n;
}

export function PrivacySection({ session, toast, i18n = pageI18n }: PrivacySectionProps) {
  const { t } = useTranslation(i18n);
  const desktop = session.backend === "fs";
  const [keep, setKeep] = useState(() => session.keepAutosave());
  const [removed, setRemoved] = useState(false);
  const [busy, setBusy] = useState(false);
  const title = t("privacy.title");

  const onRemove = async () => {
    setBusy(true);
    setRemoved(false);
    const result: RemovalResult = await removeLocalCopies(() => session.clearLocalData());
    setBusy(false);
    if (result.kind === "removed") setRemoved(true);
    else toast(t("privacy.removeFailed", { steps: result.steps.map((s) => s.error ?? s.step).join("; ") }));
  };

  return (
    <section data-testid="privacy" aria-label={title} className="mt-6 flex flex-col gap-2">
      <h3 className="font-semibold">{title}</h3>
      <p data-testid="privacy-text">{t(desktop ? "privacy.desktop" : "privacy.web")}</p>
      <p data-testid="privacy-report">{t("privacy.report")}</p>
      <label className="flex items-center gap-2">
        <input type="checkbox" data-testid="privacy-keep" checked={keep}
          onChange={(e) => {
            const on = e.currentTarget.checked;
            setKeep(on);
            session.setKeepAutosave(on);
          }} />
        {t(desktop ? "privacy.keepDesktop" : "privacy.keep")}
      </label>
      <div className="flex items-center gap-2">
        <button type="button" data-testid="privacy-remove" disabled={busy} onClick={() => void onRemove()}>
          {t(desktop ? "privacy.removeDesktop" : "privacy.remove")}
        </button>
        {removed && <span role="status" data-testid="privacy-removed">{t("privacy.removed")}</span>}
      </div>
    </section>
  );
}
