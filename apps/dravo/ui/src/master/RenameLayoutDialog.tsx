// Rename Layout: the layout's shown name, focused for typing over; the
// trimmed name is sent when it is not empty.

import { useId, useState } from "react";

import { layoutLabel } from "../editor_ribbon/layout_gallery";
import { useTranslation } from "../i18n/react";
import type { EditorStore } from "../store/editor_store";
import type { Dialog } from "../store/state";
import { DialogButtons } from "../dialogs/fields";
import { DialogFrame } from "../ui/Dialog";
import { findLayout } from "./design_slide";
import { renameLayout } from "./master_ops";

export function RenameLayoutDialog({ store, layout, onClose }: { store: EditorStore; layout: string; onClose: () => void }) {
  const { t } = useTranslation();
  const id = useId();
  const [name, setName] = useState(() => {
    const pres = store.getState().pres;
    const found = pres ? findLayout(pres, layout) : undefined;
    return found ? layoutLabel(found, t) : "";
  });
  return (
    <DialogFrame open title={t("dravo.master.renameTitle")} onClose={onClose} testId="dialog-renameLayout">
      <form
        className="w-72 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          if (name.trim() === "") return;
          onClose();
          void renameLayout(store, layout, name);
        }}
      >
        <label htmlFor={id} className="mb-1 block text-sm">
          {t("dravo.master.layoutName")}
        </label>
        <input
          id={id}
          type="text"
          autoComplete="off"
          autoFocus
          data-testid="layout-name"
          value={name}
          onChange={(e) => setName(e.currentTarget.value)}
          className="h-7 w-full rounded border border-ui-border bg-ui-bg px-2 text-sm focus:border-ui-focus focus:outline-none"
        />
        <DialogButtons onCancel={onClose} okLabel={t("dravo.master.rename")} okDisabled={name.trim() === ""} />
      </form>
    </DialogFrame>
  );
}

/** The dialog host's renderer for "renameLayout". */
export function renameLayoutRenderer(store: EditorStore) {
  return (dialog: Dialog, close: () => void) =>
    typeof dialog.layout === "string" ? <RenameLayoutDialog key={dialog.layout} store={store} layout={dialog.layout} onClose={close} /> : null;
}
