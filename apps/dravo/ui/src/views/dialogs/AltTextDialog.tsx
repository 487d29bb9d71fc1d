// Alt Text: the description of one shape, stored trimmed; an empty one
// removes it.

import { useId, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { EditorStore } from "../../document/store/editor_store";
import { setAltText } from "../../document/store/ops/arrange";
import { shapeById } from "../../document/store/ops/context";
import { DialogFrame } from "../controls/Dialog";
import { DialogButtons } from "../controls/fields";

export function AltTextDialog({ store, shape, onClose }: { store: EditorStore; shape: number; onClose: () => void }) {
  const { t } = useTranslation();
  const id = useId();
  const [text, setText] = useState(() => shapeById(store, shape)?.alt ?? "");
  return (
    <DialogFrame open title={t("dravo.altText")} onClose={onClose} testId="dialog-alt">
      <form
        className="w-80 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          onClose();
          void setAltText(store, shape, text.trim());
        }}
      >
        <label htmlFor={id} className="mb-1 block text-sm">
          {t("dravo.altQuestion")}
        </label>
        <textarea
          id={id}
          rows={4}
          aria-label={t("dravo.altText")}
          data-testid="alt-text"
          value={text}
          onChange={(e) => setText(e.currentTarget.value)}
          className="w-full rounded border border-ui-border bg-ui-bg px-2 py-1 text-sm focus:border-ui-focus focus:outline-none"
        />
        <DialogButtons onCancel={onClose} />
      </form>
    </DialogFrame>
  );
}
