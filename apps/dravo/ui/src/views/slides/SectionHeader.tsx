// A section's header row, in the slide list and in the sorter alike.
import type { CSSProperties, DragEvent as ReactDragEvent, ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { EditorStore } from "../../document/store/editor_store";
import { toggleSection } from "../../document/store/ops/slides";
import type { ContextEntry } from "../controls/Menu";
import type { SectionRange } from "./drop";
import { sectionMenuEntries } from "./menus";

/** The colour of where a dragged slide would land. */
export const ORANGE = "#f97316";

const HEADER_LOOK = {
  list: { testid: "section-header", className: "flex w-full items-center gap-1 rounded px-1 py-1 text-left text-xs font-medium hover:bg-ui-hover" },
  sorter: { testid: "sorter-section", className: "flex h-8 w-full items-center gap-2 rounded px-2 text-left text-sm font-medium" },
} as const;

/** A section's header row of the list or the sorter: a click folds or opens the section, its context menu holds the section's commands. */
export function SectionHeader({ store, section, open, look, style, highlight, onMenu, onDragOver, onDrop, children }: {
  readonly store: EditorStore;
  readonly section: SectionRange;
  readonly open: boolean;
  readonly look: keyof typeof HEADER_LOOK;
  readonly style: CSSProperties;
  readonly highlight: boolean;
  onMenu(menu: { x: number; y: number; label: string; entries: readonly ContextEntry[] }): void;
  onDragOver?(e: ReactDragEvent): void;
  onDrop?(e: ReactDragEvent): void;
  readonly children: ReactNode;
}) {
  const { t } = useTranslation();
  return (
    <button
      type="button"
      data-testid={HEADER_LOOK[look].testid}
      data-section={section.index}
      data-row-kind="header"
      aria-expanded={open}
      className={HEADER_LOOK[look].className}
      style={highlight ? { ...style, boxShadow: `0 0 0 2px ${ORANGE}` } : style}
      onClick={() => toggleSection(store, section.index)}
      onContextMenu={(e) => {
        e.preventDefault();
        onMenu({ x: e.clientX, y: e.clientY, label: section.name, entries: sectionMenuEntries(store, t, section.index) });
      }}
      onDragOver={onDragOver}
      onDrop={onDrop}
    >
      <span aria-hidden="true">{open ? "▾" : "▸"}</span>
      {children}
    </button>
  );
}
