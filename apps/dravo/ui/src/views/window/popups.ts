// The one stack of open popups of a window: Escape goes to the innermost
// only and stops there, so window-wide shortcuts see only an Escape that
// no popup took. Also the focus helpers every popup shares.

import { createContext, useContext, useEffect, useRef } from "react";

export class PopupStack {
  private readonly entries: { readonly escape: () => void; readonly element: Element | null }[] = [];
  private detach: (() => void) | null = null;

  constructor(private readonly win: Window | undefined = typeof window === "undefined" ? undefined : window) {}

  /**
   * Registers an open popup; the answer unregisters it. A popup that holds
   * an open one goes below it: nested popups register inner first.
   */
  push(escape: () => void, element: Element | null = null): () => void {
    const entry = { escape, element };
    const at = element ? this.entries.findIndex((e) => e.element !== null && e.element !== element && element.contains(e.element)) : -1;
    if (at >= 0) this.entries.splice(at, 0, entry);
    else this.entries.push(entry);
    this.attach();
    return () => {
      const i = this.entries.indexOf(entry);
      if (i >= 0) this.entries.splice(i, 1);
      if (this.entries.length === 0) {
        this.detach?.();
        this.detach = null;
      }
    };
  }

  get size(): number {
    return this.entries.length;
  }

  private attach(): void {
    if (this.detach || !this.win) return;
    const win = this.win;
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented || e.isComposing) return;
      const top = this.entries[this.entries.length - 1];
      if (!top) return;
      e.preventDefault();
      e.stopPropagation();
      top.escape();
    };
    win.addEventListener("keydown", onKey, true);
    this.detach = () => win.removeEventListener("keydown", onKey, true);
  }
}

export const PopupStackContext = createContext<PopupStack>(new PopupStack());

/** Keeps a popup (drawn in `ref`) on the stack while `open`; Escape calls the latest `onEscape`. */
export function usePopup(open: boolean, onEscape: () => void, ref?: React.RefObject<Element | null>): void {
  const stack = useContext(PopupStackContext);
  const latest = useRef(onEscape);
  latest.current = onEscape;
  useEffect(() => (open ? stack.push(() => latest.current(), ref?.current ?? null) : undefined), [open, stack, ref]);
}

const FOCUSABLE =
  'a[href], button:not([disabled]):not([data-sheet-handle]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

export function focusables(root: Element): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (el) => !(el.matches("[data-sheet-handle]") || (el.hasAttribute("disabled") && el.matches("button, input, select, textarea"))),
  );
}

/**
 * While `open`, focuses the first focusable element of `ref` (else the
 * element itself) and, on closing, gives focus back to the element that
 * had it, unless focus has moved elsewhere meanwhile.
 */
export function useFocusReturn(open: boolean, ref: React.RefObject<HTMLElement | null>): void {
  useEffect(() => {
    if (!open) return;
    const el = ref.current;
    if (!el) return;
    const before = el.ownerDocument.activeElement as HTMLElement | null;
    (focusables(el)[0] ?? el).focus();
    return () => {
      const doc = el.ownerDocument;
      const now = doc.activeElement;
      const free = now === null || now === doc.body || el.contains(now) || !now.isConnected;
      if (free && before && before.isConnected && before !== doc.body) before.focus();
    };
  }, [open, ref]);
}
