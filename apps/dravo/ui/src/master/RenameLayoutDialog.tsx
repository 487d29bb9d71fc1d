// Rename Layout: the layout's shown name, focused for typing over; the
// trimmed name is sent when it is not empty.

import { layoutLabel } from "../editor_ribbon/layout_gallery";
import { useTranslation } from "../i18n/react";
import type { EditorStore } from "../store/editor_store";
import { NameDialog } from "../dialogs/NameDialog";
import { findLayout } from "./design_slide";
import { renameLayout } from "./master_ops";

export function RenameLayoutDialog({ store, layout, onClose }: { store: EditorStore; layout: string; onClose: () => void }) {
  const { t } = useTranslation();
  const pres = store.getState().pres;
  const found = pres ? findLayout(pres, layout) : undefined;
  return (
    <NameDialog
      title={t("dravo.master.renameTitle")} label={t("dravo.master.layoutName")} okLabel={t("dravo.master.rename")}
      testId="dialog-renameLayout" fieldTestId="layout-name"
      initial={found ? layoutLabel(found, t) : ""}
      onName={(name) => void renameLayout(store, layout, name)} onClose={onClose}
    />
  );
}

