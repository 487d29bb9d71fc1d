// Rename Section: the section's name, selected for typing over; the
// trimmed name is sent when it is not empty and differs.

import { useId, useRef, useState } from "react";

import { useTranslation } from "../i18n/react";
import type { EditorStore } from "../store/editor_store";
import { renameSection } from "../store/ops/slides";
import { DialogFrame } from "../ui/Dialog";
import { DialogButtons } from "./fields";

export function RenameSectionDialog({ store, index, onClose }: { store: EditorStore; index: number; onClose: () => void }) {
  const { t } = useTranslation();
  const id = useId();
  const [name, setName] = useState(() => store.getState().pres?.sections?.[index]?.name ?? "");
  const selected = useRef(false);
  return (
    <DialogFrame open title={t("dravo.section.renameTitle")} onClose={onClose} testId="dialog-renameSection">
      <form
        className="w-72 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          if (name.trim() === "") return;
          onClose();
          void renameSection(store, index, name);
        }}
      >
        <label htmlFor={id} className="mb-1 block text-sm">
          {t("dravo.section.name")}
        </label>
        <input
          id={id}
          type="text"
          autoComplete="off"
          data-testid="section-name"
          value={name}
          onChange={(e) => setName(e.currentTarget.value)}
          onFocus={(e) => {
            if (selected.current) return;
            selected.current = true;
            e.currentTarget.select();
          }}
          className="h-7 w-full rounded border border-ui-border bg-ui-bg px-2 text-sm focus:border-ui-focus focus:outline-none"
        />
        <DialogButtons onCancel={onClose} okLabel={t("dravo.section.rename")} okDisabled={name.trim() === ""} />
      </form>
    </DialogFrame>
  );
}
