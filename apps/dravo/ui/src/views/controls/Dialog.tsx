// The modal dialog frame (a centred dialog, or a bottom sheet in the compact
// layout) and the file-name prompt built on it.

import { useEffect, useId, useRef, useState, type ReactNode } from "react";

import { BottomSheet } from "./BottomSheet";
import { useCompact } from "../window/layout";
import { focusables, useFocusReturn, usePopup } from "../window/popups";
import { useTranslation } from "../../platform/ui_language/react";

export interface DialogFrameProps {
  readonly open: boolean;
  readonly title: string;
  readonly onClose: () => void;
  readonly children: ReactNode;
  readonly testId?: string;
}

function DialogBody({ title, onClose, children, testId, sheet }: Omit<DialogFrameProps, "open"> & { sheet: boolean }) {
  const ref = useRef<HTMLDivElement>(null);
  const titleId = useId();
  useFocusReturn(true, ref);
  usePopup(true, onClose, ref);
  const onKeyDown = (e: React.KeyboardEvent) => {
    if (e.key !== "Tab" || !ref.current) return;
    const list = focusables(ref.current);
    if (list.length === 0) {
      e.preventDefault();
      return;
    }
    const active = document.activeElement;
    if (e.shiftKey && (active === list[0] || active === ref.current)) {
      e.preventDefault();
      list[list.length - 1].focus();
    } else if (!e.shiftKey && active === list[list.length - 1]) {
      e.preventDefault();
      list[0].focus();
    }
  };
  return (
    <div
      ref={ref}
      role="dialog"
      aria-modal="true"
      aria-labelledby={titleId}
      tabIndex={-1}
      data-testid={testId}
      data-sheet-body={sheet ? "" : undefined}
      onKeyDown={onKeyDown}
      className={
        sheet
          ? "min-h-0 flex-1 overflow-auto px-4 pb-3 outline-none"
          : "min-w-72 rounded-lg border border-ui-border bg-ui-panel p-4 text-ui-fg shadow-xl outline-none"
      }
    >
      <h2 id={titleId} className="mb-3 text-base font-bold">
        {title}
      </h2>
      {children}
    </div>
  );
}

export function DialogFrame(props: DialogFrameProps) {
  const compact = useCompact();
  if (!props.open) return null;
  if (compact)
    return (
      <BottomSheet name="dialog-sheet" onClose={props.onClose} backdropCloses={false}>
        <DialogBody {...props} sheet />
      </BottomSheet>
    );
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40">
      <DialogBody {...props} sheet={false} />
    </div>
  );
}

export interface FileNamePromptProps {
  readonly open: boolean;
  readonly title: string;
  readonly label: string;
  readonly initial?: string;
  readonly confirmLabel?: string;
  readonly onSubmit: (name: string) => void;
  readonly onClose: () => void;
  readonly testId?: string;
}

export function FileNamePrompt({ open, title, label, initial = "", confirmLabel, onSubmit, onClose, testId }: FileNamePromptProps) {
  const { t } = useTranslation();
  const [text, setText] = useState(initial);
  const fieldId = useId();
  useEffect(() => {
    if (open) setText(initial);
  }, [open, initial]);
  return (
    <DialogFrame open={open} title={title} onClose={onClose} testId={testId}>
      <form
        className="w-80 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          const name = text.trim();
          if (name !== "") onSubmit(name);
        }}
      >
        <label htmlFor={fieldId} className="mb-1 block text-sm">
          {label}
        </label>
        <input
          id={fieldId}
          type="text"
          autoComplete="off"
          value={text}
          onChange={(e) => setText(e.target.value)}
          className="h-7 w-full rounded border border-ui-border bg-ui-bg px-2 text-sm focus:border-ui-focus focus:outline-none"
        />
        <div className="mt-4 flex justify-end gap-2">
          <button type="button" className="rounded border border-ui-border px-3 py-1 text-sm hover:bg-ui-hover" onClick={onClose}>
            {t("common.cancel")}
          </button>
          <button type="submit" className="rounded bg-ui-focus px-3 py-1 text-sm text-white hover:opacity-90">
            {confirmLabel ?? t("common.ok")}
          </button>
        </div>
      </form>
    </DialogFrame>
  );
}
