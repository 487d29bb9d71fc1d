// The status bar's autosave chip: shown once a recovery copy of this window
// was stored, with the short time of the last one.

import { formatShortTime } from "../../platform/i18n/format";
import { useTranslation } from "../../platform/ui_language/react";

export function AutosaveChip({ lastAutosave, now }: { lastAutosave: number | null | undefined; now?: Date }) {
  const { t, language } = useTranslation();
  if (lastAutosave === null || lastAutosave === undefined) return null;
  return (
    <span data-testid="autosave-status" title={t("autosave.tip")}>
      {t("autosave.status", { time: formatShortTime(language, lastAutosave, now) })}
    </span>
  );
}
