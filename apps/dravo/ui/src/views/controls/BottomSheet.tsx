// The bottom sheet of the compact layout, with its drag handle, and the
// sheet body that takes focus and closes on Escape.

import { useRef, useState, type ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import { CompactStripContext } from "../window/layout";
import { useFocusReturn, usePopup } from "../window/popups";

export const SHEET_CLOSE_TRAVEL = 80;
const DRAG_MARK = 4;

export interface BottomSheetProps {
  readonly name?: string;
  /** The sheet's accessible name, which makes it a dialog. */
  readonly label?: string;
  readonly onClose: () => void;
  readonly backdropCloses?: boolean;
  readonly children: ReactNode;
}

export function BottomSheet({ name = "bottom-sheet", label, onClose, backdropCloses = true, children }: BottomSheetProps) {
  const { t } = useTranslation();
  const [offset, setOffset] = useState(0);
  const drag = useRef<{ start: number; dragged: boolean } | null>(null);
  const wasDrag = useRef(false);
  return (
    <div data-bottom-sheet="" className="fixed inset-x-0 top-0 z-50 flex flex-col justify-end" style={{ bottom: "var(--cv-kb-inset, 0px)" }}>
      <div
        data-testid={`${name}-backdrop`}
        className="absolute inset-0 bg-black/40"
        onClick={() => {
          if (backdropCloses) onClose();
        }}
      />
      <div
        data-testid={name}
        {...(label ? { role: "dialog", "aria-label": label } : {})}
        className="relative flex max-h-[88%] w-full flex-col rounded-t-xl border-t border-ui-border bg-ui-panel text-ui-fg shadow-2xl"
        style={{ paddingBottom: "env(safe-area-inset-bottom)", transform: offset > 0 ? `translateY(${offset}px)` : undefined }}
      >
        <button
          type="button"
          data-testid="sheet-handle"
          data-sheet-handle=""
          tabIndex={-1}
          aria-label={t("compact.closeSheet")}
          className="flex h-7 w-full shrink-0 items-center justify-center"
          onMouseDown={(e) => e.preventDefault()}
          onPointerDown={(e) => {
            drag.current = { start: e.clientY, dragged: false };
            wasDrag.current = false;
            e.currentTarget.setPointerCapture?.(e.pointerId);
          }}
          onPointerMove={(e) => {
            const d = drag.current;
            if (!d) return;
            const o = Math.max(0, e.clientY - d.start);
            if (o > DRAG_MARK) d.dragged = true;
            setOffset(o);
          }}
          onPointerUp={(e) => {
            const d = drag.current;
            drag.current = null;
            setOffset(0);
            if (!d) return;
            wasDrag.current = d.dragged;
            if (d.dragged && e.clientY - d.start >= SHEET_CLOSE_TRAVEL) onClose();
          }}
          onPointerCancel={() => {
            drag.current = null;
            setOffset(0);
          }}
          onClick={() => {
            if (wasDrag.current) {
              wasDrag.current = false;
              return;
            }
            onClose();
          }}
        >
          <span className="h-1 w-10 rounded-full bg-ui-border" />
        </button>
        <CompactStripContext.Provider value={false}>{children}</CompactStripContext.Provider>
      </div>
    </div>
  );
}

export interface SheetBodyProps {
  readonly label: string;
  readonly role?: string | null;
  readonly id?: string;
  readonly onClose: () => void;
  readonly children: ReactNode;
}

export function SheetBody({ label, role = "dialog", id, onClose, children }: SheetBodyProps) {
  const ref = useRef<HTMLDivElement>(null);
  useFocusReturn(true, ref);
  usePopup(true, onClose, ref);
  return (
    <div
      ref={ref}
      id={id}
      data-sheet-body=""
      tabIndex={-1}
      role={role ?? undefined}
      aria-label={label}
      aria-modal={role === "dialog" ? true : undefined}
      className="min-h-0 flex-1 overflow-auto px-3 pb-3"
    >
      {children}
    </div>
  );
}
