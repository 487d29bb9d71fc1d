// The slide list's right edge: dragged or moved with the arrow keys, it
// sets the list's width.
import { useRef } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { EditorStore } from "../../document/store/editor_store";
import { setSidebarWidth } from "../../document/store/ops/view";
import { capturePointer } from "../../render/scene/Thumbnail";

export function SidebarResize({ store, width }: { readonly store: EditorStore; readonly width: number }) {
  const { t } = useTranslation();
  const resize = useRef<{ x: number; width: number } | null>(null);
  return (
    <div
      role="separator"
      aria-orientation="vertical"
      aria-label={t("dravo.sidebar.resize")}
      aria-valuenow={width}
      aria-valuemin={120}
      aria-valuemax={480}
      tabIndex={0}
      data-testid="sidebar-resize"
      className="absolute inset-y-0 -right-1 w-2 cursor-col-resize"
      onPointerDown={(e) => {
        e.preventDefault();
        capturePointer(e.currentTarget, e.pointerId);
        resize.current = { x: e.clientX, width };
      }}
      onPointerMove={(e) => {
        const r = resize.current;
        if (r) setSidebarWidth(store, r.width + e.clientX - r.x);
      }}
      onPointerUp={() => {
        resize.current = null;
      }}
      onPointerCancel={() => {
        resize.current = null;
      }}
      onKeyDown={(e) => {
        if (e.key !== "ArrowLeft" && e.key !== "ArrowRight") return;
        e.preventDefault();
        e.stopPropagation();
        setSidebarWidth(store, width + (e.key === "ArrowLeft" ? -16 : 16));
      }}
    />
  );
}
