// Rename Section: the section's name, selected for typing over; the
// trimmed name is sent when it is not empty and differs.

import { useTranslation } from "../../platform/ui_language/react";
import type { EditorStore } from "../../document/store/editor_store";
import { renameSection } from "../../document/store/ops/slides";
import { NameDialog } from "./NameDialog";

export function RenameSectionDialog({ store, index, onClose }: { store: EditorStore; index: number; onClose: () => void }) {
  const { t } = useTranslation();
  return (
    <NameDialog
      title={t("dravo.section.renameTitle")} label={t("dravo.section.name")} okLabel={t("dravo.section.rename")}
      testId="dialog-renameSection" fieldTestId="section-name"
      initial={store.getState().pres?.sections?.[index]?.name ?? ""}
      onName={(name) => void renameSection(store, index, name)} onClose={onClose}
    />
  );
}
