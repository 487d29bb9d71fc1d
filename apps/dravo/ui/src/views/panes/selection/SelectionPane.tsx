// The selection pane: the shapes of the current slide (or of the master or
// layout being edited) from the top of the stacking order down; rows
// select, rename, hide and show shapes, and top-level rows are dragged to
// another stacking place. Every change is one store call.

import { useRef, useState, type PointerEvent } from "react";

import { useEditorState } from "../../../document/react";
import { useTranslation } from "../../../platform/ui_language/react";
import type { Design, Shape } from "../../../platform/model/generated";
import { capturePointer } from "../../../render/scene/Thumbnail";
import type { EditorStore } from "../../../document/store/editor_store";
import { targetLayout } from "../../../document/store/envelope";
import { moveShapeToZ, renameShape, select, setAllHidden, setShapesHidden, zOrder } from "../../../document/store/ops/arrange";
import { toggleSelectionPane } from "../../../document/store/ops/view";
import type { EditorState } from "../../../document/store/state";
import { dropPlace } from "../animation/rows";
import { arrowsEnabled, dropStackIndex, rowClick, selectionRows, type SelectionRow } from "./rows";

/** The shapes the pane lists: the master's or layout's in master view, else the current slide's. */
export function paneShapes(state: EditorState): readonly Shape[] {
  const pres = state.pres;
  if (!pres) return [];
  const target = state.masterView;
  if (target) {
    if (target.kind === "layout") return targetLayout(pres, target)?.shapes ?? [];
    const design = target.design === null || target.design === undefined ? null : (pres.designs ?? []).find((d: Design) => d.id === target.design);
    return (design ? design.master.shapes : pres.master?.shapes) ?? [];
  }
  return pres.slides.find((s) => s.id === state.current)?.shapes ?? [];
}

function Eye({ hidden }: { hidden: boolean }) {
  return (
    <svg width={16} height={16} viewBox="0 0 16 16" aria-hidden="true" fill="none" stroke="currentColor" strokeWidth={1.3}>
      <path d="M1 8c1.8-3 4.2-4.5 7-4.5S13.2 5 15 8c-1.8 3-4.2 4.5-7 4.5S2.8 11 1 8z" />
      {hidden ? <path d="M2 14L14 2" /> : <circle cx={8} cy={8} r={2} fill="currentColor" />}
    </svg>
  );
}

interface Drag {
  readonly id: number;
  readonly own: number;
  readonly before: number;
}

function NameInput({ name, onDone }: { name: string; onDone: (text: string | null) => void }) {
  const { t } = useTranslation();
  const done = useRef(false);
  const finish = (text: string | null) => {
    if (done.current) return;
    done.current = true;
    onDone(text);
  };
  return (
    <input
      autoFocus
      data-testid="selection-rename"
      aria-label={t("dravo.selPane.rename")}
      defaultValue={name}
      className="h-6 min-w-0 flex-1 rounded border border-ui-focus bg-ui-bg px-1 text-sm"
      onClick={(e) => e.stopPropagation()}
      onDoubleClick={(e) => e.stopPropagation()}
      onPointerDown={(e) => e.stopPropagation()}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === "Enter") {
          e.preventDefault();
          finish(e.currentTarget.value);
        } else if (e.key === "Escape") {
          e.preventDefault();
          finish(null);
        }
      }}
      onBlur={(e) => finish(e.currentTarget.value)}
    />
  );
}

export function SelectionPane({ store }: { store: EditorStore }) {
  const state = useEditorState(store);
  const { t } = useTranslation();
  const [drag, setDrag] = useState<Drag | null>(null);
  const [renaming, setRenaming] = useState<number | null>(null);
  const list = useRef<HTMLDivElement>(null);
  if (!state.selectionPane || !state.pres || (state.view === "sorter" && state.masterView === null)) return null;
  const shapes = paneShapes(state);
  const rows = selectionRows(shapes);
  const topCount = shapes.length;
  const arrows = arrowsEnabled(shapes, state.selection);

  const topMiddles = (): number[] =>
    [...(list.current?.querySelectorAll<HTMLElement>("[data-testid=selection-row][data-top-level]") ?? [])].map((el) => {
      const r = el.getBoundingClientRect();
      return r.top + r.height / 2;
    });
  const startDrag = (e: PointerEvent, row: SelectionRow) => {
    if (row.place === null) return;
    e.preventDefault();
    e.stopPropagation();
    capturePointer(e.currentTarget, e.pointerId);
    void select(store, [row.id], "replace");
    setDrag({ id: row.id, own: row.place, before: row.place });
  };
  const moveDrag = (e: PointerEvent) => {
    if (!drag) return;
    const before = dropPlace(topMiddles(), e.clientY);
    if (before !== drag.before) setDrag({ ...drag, before });
  };
  const endDrag = (e: PointerEvent) => {
    if (!drag) return;
    const before = dropPlace(topMiddles(), e.clientY);
    setDrag(null);
    const index = dropStackIndex(drag.own, before, topCount);
    if (index !== null) void moveShapeToZ(store, drag.id, index);
  };
  const finishRename = (id: number, text: string | null) => {
    setRenaming(null);
    if (text !== null) void renameShape(store, id, text);
  };
  const button = "rounded px-2 py-0.5 hover:bg-ui-hover disabled:opacity-40";

  return (
    <aside data-testid="selection-pane" className="flex w-60 shrink-0 flex-col border-l border-ui-border bg-ui-panel text-sm">
      <div className="flex items-center justify-between px-3 py-2">
        <h2 className="font-semibold">{t("dravo.selPane.title")}</h2>
        <button type="button" data-testid="selection-pane-close" title={t("dravo.close")} aria-label={t("dravo.close")} className={button} onClick={() => toggleSelectionPane(store, false)}>×</button>
      </div>
      <div className="flex items-center gap-1 border-b border-ui-border px-2 pb-2">
        <button type="button" data-testid="selection-show-all" className={button} onClick={() => void setAllHidden(store, false)}>{t("dravo.selPane.showAll")}</button>
        <button type="button" data-testid="selection-hide-all" className={button} onClick={() => void setAllHidden(store, true)}>{t("dravo.selPane.hideAll")}</button>
        <span className="ml-auto" />
        <button type="button" data-testid="selection-forward" title={t("dravo.order.bringForward")} aria-label={t("dravo.order.bringForward")} disabled={!arrows.forward} className={button} onClick={() => void zOrder(store, "bringForward")}>▲</button>
        <button type="button" data-testid="selection-backward" title={t("dravo.order.sendBackward")} aria-label={t("dravo.order.sendBackward")} disabled={!arrows.backward} className={button} onClick={() => void zOrder(store, "sendBackward")}>▼</button>
      </div>
      <div ref={list} role="listbox" aria-multiselectable="true" aria-label={t("dravo.selPane.shapes")} data-testid="selection-list" className="min-h-0 flex-1 overflow-y-auto py-1">
        {rows.length === 0 && <p className="p-3 text-ui-muted">{t("dravo.selPane.empty")}</p>}
        {rows.map((row) => {
          const selected = state.selection.includes(row.id);
          return (
            <div
              key={row.id}
              role="option"
              tabIndex={0}
              aria-selected={selected}
              data-testid="selection-row"
              data-shape-id={row.id}
              data-top-level={row.place !== null ? "" : undefined}
              className={`relative flex h-8 items-center gap-1 pr-1 ${selected ? "bg-ui-active" : "hover:bg-ui-hover"} ${row.hidden ? "text-ui-muted" : ""}`}
              style={{ paddingLeft: 4 + 16 * row.depth, opacity: drag?.id === row.id ? 0.5 : undefined }}
              onClick={(e) => {
                if (renaming !== null) return;
                const c = rowClick(row, e.ctrlKey || e.metaKey || e.shiftKey);
                void select(store, c.ids, c.mode);
              }}
              onDoubleClick={() => setRenaming(row.id)}
              onKeyDown={(e) => {
                if (e.key === "F2") {
                  e.preventDefault();
                  setRenaming(row.id);
                }
              }}
            >
              {drag && row.place !== null && drag.before === row.place && <div data-testid="selection-drop" className="absolute inset-x-0 top-0 h-0.5 bg-orange-500" />}
              {row.place !== null ? (
                <span
                  data-testid="selection-grip"
                  className="flex w-4 shrink-0 cursor-grab touch-none justify-center text-ui-muted"
                  onPointerDown={(e) => startDrag(e, row)}
                  onPointerMove={moveDrag}
                  onPointerUp={endDrag}
                  onPointerCancel={() => setDrag(null)}
                >⋮</span>
              ) : (
                <span className="w-4 shrink-0" />
              )}
              {renaming === row.id ? (
                <NameInput name={row.name} onDone={(text) => finishRename(row.id, text)} />
              ) : (
                <span data-testid="selection-name" className="min-w-0 flex-1 truncate">{row.name}</span>
              )}
              <button
                type="button"
                data-testid="selection-eye"
                aria-pressed={row.hidden}
                aria-label={t(row.hidden ? "dravo.selPane.show" : "dravo.selPane.hide", { name: row.name })}
                className="flex h-6 w-6 shrink-0 items-center justify-center rounded hover:bg-ui-hover"
                onClick={(e) => {
                  e.stopPropagation();
                  void setShapesHidden(store, [row.id], !row.hidden);
                }}
              >
                <Eye hidden={row.hidden} />
              </button>
            </div>
          );
        })}
      </div>
    </aside>
  );
}
