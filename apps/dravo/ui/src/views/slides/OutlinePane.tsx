// The outline view's pane: one editable row per slide holding its title
// line and body lines. Edits change the row's lines through the plain-text
// model; a change in the number of titles is committed at once, others when
// the row loses focus or is collapsed; a commit may split, merge or add
// slides, and the caret follows its line into whichever slide holds it.
import { useCallback, useRef, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { Slide } from "../../platform/model/generated";
import { commitOutlineLines, slideOutline, type OutlineLine } from "../../document/store/ops/outline";
import { selectSlide } from "../../document/store/ops/slides";
import { ContextMenu, type ContextEntry } from "../controls/Menu";
import type { SlideViewsProps } from "./SlideList";
import { caretAfterCommit, type CaretTarget } from "./outline_caret";
import { OutlineRow, type RowApi } from "./OutlineRow";

export const OUTLINE_WIDTH = 320;

export function OutlinePane({ store, state }: SlideViewsProps) {
  const { t } = useTranslation();
  const pres = state.pres;
  const slides = pres?.slides ?? [];
  const [collapsed, setCollapsed] = useState<ReadonlySet<number>>(new Set());
  const [formatting, setFormatting] = useState(false);
  const [caret, setCaret] = useState<CaretTarget | null>(null);
  const [menu, setMenu] = useState<{ x: number; y: number; slide: number | null } | null>(null);
  const rows = useRef(new Map<number, RowApi>());
  const focused = useRef<number | null>(null);
  const register = useCallback((id: number, api: RowApi | null) => {
    if (api) rows.current.set(id, api);
    else rows.current.delete(id);
  }, []);

  const setOne = (id: number, on: boolean) =>
    setCollapsed((c) => {
      const n = new Set(c);
      if (on) n.add(id);
      else n.delete(id);
      return n;
    });

  const onCommit = async (slide: Slide, lines: readonly OutlineLine[], line: number, offset: number) => {
    const list = store.getState().pres?.slides ?? [];
    const index = list.findIndex((s) => s.id === slide.id);
    const previous = index > 0 ? list[index - 1] : null;
    const previousLines = previous ? slideOutline(previous).length : 0;
    const firstTitle = lines.findIndex((l) => l.depth === 0);
    const joined = !!previous && (firstTitle < 0 ? lines.length > 0 : firstTitle > 0);
    const owners = await commitOutlineLines(store, slide.id, lines);
    if (!owners) return false;
    const where = caretAfterCommit(lines, owners, previousLines, joined, line);
    if (where) setCaret({ slide: where.owner, line: where.line, offset });
    return true;
  };

  const menuSlide = menu?.slide ?? state.current;
  const entries: ContextEntry[] = [
    { id: "promote", label: t("dravo.outline.promote"), shortcut: "Shift+Tab", disabled: focused.current === null, onSelect: () => rows.current.get(focused.current!)?.shift(-1) },
    { id: "demote", label: t("dravo.outline.demote"), shortcut: "Tab", disabled: focused.current === null, onSelect: () => rows.current.get(focused.current!)?.shift(1) },
    { id: "collapse", label: t("dravo.outline.collapse"), shortcut: "Alt+Shift+−", disabled: menuSlide === null || collapsed.has(menuSlide), onSelect: () => menuSlide !== null && setOne(menuSlide, true) },
    { id: "expand", label: t("dravo.outline.expand"), shortcut: "Alt+Shift++", disabled: menuSlide === null || !collapsed.has(menuSlide), onSelect: () => menuSlide !== null && setOne(menuSlide, false) },
    { id: "collapseAll", label: t("dravo.outline.collapseAll"), shortcut: "Alt+Shift+1", onSelect: () => setCollapsed(new Set(slides.map((s) => s.id))) },
    { id: "expandAll", label: t("dravo.outline.expandAll"), shortcut: "Alt+Shift+9", onSelect: () => setCollapsed(new Set()) },
    { id: "formatting", label: `${formatting ? "✓ " : ""}${t("dravo.outline.formatting")}`, onSelect: () => setFormatting((f) => !f) },
  ];

  return (
    <div
      data-testid="outline-pane"
      aria-label={t("dravo.view.outline")}
      className="flex shrink-0 flex-col overflow-y-auto border-r border-ui-border bg-ui-bg py-1"
      style={{ width: OUTLINE_WIDTH }}
      onContextMenu={(e) => {
        e.preventDefault();
        const row = (e.target as HTMLElement).closest<HTMLElement>("[data-testid=outline-slide]");
        setMenu({ x: e.clientX, y: e.clientY, slide: row ? Number(row.dataset.slide) : null });
      }}
    >
      {slides.map((slide, i) => (
        <OutlineRow
          key={slide.id}
          slide={slide}
          number={i + 1}
          current={slide.id === state.current}
          first={i === 0}
          collapsed={collapsed.has(slide.id)}
          formatting={formatting}
          theme={pres?.theme}
          caret={caret}
          t={t}
          register={register}
          onFocus={() => {
            focused.current = slide.id;
            if (store.getState().current !== slide.id) void selectSlide(store, slide.id);
          }}
          onToggle={(commitFirst) => void commitFirst().then(() => setOne(slide.id, !collapsed.has(slide.id)))}
          onKeys={(which, commitFirst) =>
            void commitFirst().then(() => {
              if (which === "collapse") setOne(slide.id, true);
              else if (which === "expand") setOne(slide.id, false);
              else setCollapsed(which === "collapseAll" ? new Set(slides.map((s) => s.id)) : new Set());
            })}
          onCommit={(lines, line, offset) => onCommit(slide, lines, line, offset)}
          onCaretDone={() => setCaret(null)}
        />
      ))}
      <ContextMenu position={menu ? { x: menu.x, y: menu.y } : null} label={t("dravo.view.outline")} entries={entries} onClose={() => setMenu(null)} />
    </div>
  );
}
