// Window-level views over the session and the close manager: the recovery
// banner and the unsaved-changes prompts.

import { useState } from "react";

import { formatShortTime } from "../platform/i18n/format";
import { useTranslation } from "../platform/ui_language/react";
import { DialogFrame, FileNamePrompt } from "../views/controls/Dialog";
import type { CloseManager, SessionState } from "../document/session/session";
import { useSubscribed } from "../platform/subscription/use_subscribed";

const bannerButton = "h-6 rounded border border-amber-300 px-2 text-xs disabled:opacity-50 dark:border-amber-700";

export function RecoveryBanner({ session }: { session: SessionState }) {
  const { t, language } = useTranslation();
  // The session may be a class instance: its methods are called on it.
  const entries = useSubscribed(session, () => session.recoveries());
  const [busy, setBusy] = useState(false);
  if (entries.length === 0) return null;
  const run = (action: () => Promise<void>) => {
    setBusy(true);
    action()
      .catch(() => undefined)
      .finally(() => setBusy(false));
  };
  return (
    <section
      data-testid="recovery-banner"
      aria-label={t("recovery.region")}
      className="border-b border-amber-300 bg-amber-50 px-3 py-1 text-sm text-amber-950 dark:border-amber-700 dark:bg-amber-950 dark:text-amber-100"
    >
      <div className="font-medium">{t("recovery.title", { count: entries.length })}</div>
      {entries.map((e) => {
        const name = e.name ?? t("doc.untitled");
        return (
          <div key={e.id} data-testid="recovery-entry" className="flex items-center gap-2 py-0.5">
            <span className="min-w-0 flex-1 truncate">
              <b>{name}</b> <span className="opacity-70">{t("recovery.autosaved", { time: formatShortTime(language, e.savedAt) })}</span>
            </span>
            <button type="button" disabled={busy} className={bannerButton} aria-label={t("recovery.restoreName", { name })} onClick={() => run(() => session.restore(e.id))}>
              {t("recovery.restore")}
            </button>
            <button type="button" disabled={busy} className={bannerButton} aria-label={t("recovery.discardName", { name })} onClick={() => run(() => session.discard(e.id))}>
              {t("recovery.discard")}
            </button>
          </div>
        );
      })}
      {entries.length >= 2 && (
        <button type="button" disabled={busy} className={bannerButton} onClick={() => run(() => session.discardAll())}>
          {t("recovery.discardAll")}
        </button>
      )}
    </section>
  );
}

export function UnsavedPrompts({ close }: { close: CloseManager }) {
  const { t } = useTranslation();
  const prompt = useSubscribed(close, () => close.prompt());
  return (
    <>
      <DialogFrame open={prompt?.kind === "save"} title={prompt?.kind === "save" ? t("unsaved.question", { name: prompt.name }) : ""} onClose={() => close.choose("cancel")}>
        <div data-testid="confirm-discard" className="w-96 max-w-[80vw]">
          <p className="text-sm text-ui-muted">{t("unsaved.lost")}</p>
          <div className="mt-4 flex justify-end gap-2">
            <button type="button" className="rounded bg-ui-focus px-3 py-1 text-sm font-bold text-white hover:opacity-90" onClick={() => close.choose("save")}>
              {t("unsaved.save")}
            </button>
            <button type="button" className="rounded border border-ui-border px-3 py-1 text-sm hover:bg-ui-hover" onClick={() => close.choose("discard")}>
              {t("unsaved.dontSave")}
            </button>
            <button type="button" className="rounded border border-ui-border px-3 py-1 text-sm hover:bg-ui-hover" onClick={() => close.choose("cancel")}>
              {t("common.cancel")}
            </button>
          </div>
        </div>
      </DialogFrame>
      <FileNamePrompt
        open={prompt?.kind === "name"}
        title={t("saveAs.title")}
        label={t("saveAs.fileName")}
        initial={prompt?.kind === "name" ? prompt.initial : ""}
        confirmLabel={t("unsaved.save")}
        onSubmit={(name) => close.submitName(name)}
        onClose={() => close.submitName(null)}
      />
    </>
  );
}
