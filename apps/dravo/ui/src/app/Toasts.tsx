// The store's notices at the window's corner: a passing one goes after a
// while, one that stays goes when dismissed.

import { useLayoutEffect } from "react";

import { useTranslation } from "../platform/ui_language/react";
import type { EditorStore } from "../document/store/editor_store";
import { useEditorSelector } from "../document/react";
import type { EditorState } from "../document/store/state";

export const TOAST_MS = 6000;

export function Toasts({ store, state }: { store: Pick<EditorStore, "dismissToast">; state: Pick<EditorState, "toasts"> }) {
  const { t } = useTranslation();
  const toasts = state.toasts;
  // Set as the notices are shown, not after the paint: the time counts from
  // the moment the last of them shows, however long the paint waits.
  useLayoutEffect(() => {
    const passing = toasts.filter((toast) => !toast.sticky);
    if (passing.length === 0) return;
    const timer = setTimeout(() => {
      for (const toast of passing) store.dismissToast(toast.seq);
    }, TOAST_MS);
    return () => clearTimeout(timer);
  }, [toasts, store]);
  return (
    <div data-testid="toasts" className="pointer-events-none fixed bottom-8 right-4 z-50 flex flex-col items-end gap-2">
      {toasts.map((toast) => (
        <div key={toast.seq} role="alert" className="pointer-events-auto flex max-w-sm items-start gap-2 rounded border border-red-600/40 bg-ui-bg px-3 py-2 text-sm text-red-700 shadow-lg dark:text-red-400">
          <span className="flex flex-1 flex-col gap-1">
            <span>{toast.text}</span>
            {toast.detail && <span data-testid="toast-detail" className="break-words text-xs text-ui-muted">{toast.detail}</span>}
          </span>
          <button type="button" aria-label={t("cmd.dismiss")} className="leading-none" onClick={() => store.dismissToast(toast.seq)}>
            ×
          </button>
        </div>
      ))}
    </div>
  );
}

/** The toasts of the store, drawn again only when they change. */
export function StoreToasts({ store }: { store: EditorStore }) {
  const toasts = useEditorSelector(store, (s) => s.toasts);
  return <Toasts store={store} state={{ toasts }} />;
}
