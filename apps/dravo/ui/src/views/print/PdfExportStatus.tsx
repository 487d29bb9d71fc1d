// The modal status over the whole window while a PDF is being exported.

import { useSyncExternalStore } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import { Spinner } from "../controls/Spinner";
import { pagePdfExport, type PdfExportFlag } from "../../document/print/job";

export function PdfExportStatus({ flag = pagePdfExport }: { flag?: PdfExportFlag }) {
  const { t } = useTranslation();
  const running = useSyncExternalStore(
    (l) => flag.subscribe(() => l()),
    () => flag.running,
  );
  if (!running) return null;
  return (
    <div role="alertdialog" aria-modal="true" aria-busy="true" aria-label={t("pdf.creating")} data-testid="pdf-export-status"
      className="fixed inset-0 z-[60] flex items-center justify-center bg-black/30">
      <div className="flex items-center gap-3 rounded bg-ui-bg px-5 py-4 text-sm text-ui-fg shadow-xl">
        <Spinner />
        {t("pdf.creating")}
      </div>
    </div>
  );
}
