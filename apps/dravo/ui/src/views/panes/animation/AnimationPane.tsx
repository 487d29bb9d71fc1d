// The animation pane: the current slide's animations in playing order, with
// their click numbers and trigger headings; rows are selected, dragged to
// another place, moved by click step, removed and previewed. Every change
// is one store call.

import { useRef, useState, type KeyboardEvent, type PointerEvent } from "react";

import { useEditorState } from "../../../document/react";
import { useTranslation } from "../../../platform/ui_language/react";
import { dropIndex } from "../../../render/effects/catalogue";
import { capturePointer } from "../../../render/scene/Thumbnail";
import type { EditorStore } from "../../../document/store/editor_store";
import {
  canMoveAnimation, moveAnimation, removeAnimation, reorderAnimation, selectAnimation, startPreview,
} from "../../../document/store/ops/animations";
import { currentSlide } from "../../../document/store/ops/context";
import { openDialog, toggleAnimPane } from "../../../document/store/ops/view";
import { EffectIcon } from "../../tabs/timing_icons";
import { animationRows, dropPlace, listKeyAction, type AnimationRow } from "./rows";

interface Drag {
  readonly id: number;
  readonly from: number;
  readonly before: number;
}

function RowNumber({ row }: { row: AnimationRow }) {
  const text = row.mark.kind === "click" ? String(row.mark.n) : row.mark.kind === "after" ? "⏱" : "";
  return <span data-testid="anim-number" className="w-5 shrink-0 text-center text-xs">{text}</span>;
}

export function AnimationPane({ store }: { store: EditorStore }) {
  const state = useEditorState(store);
  const { t } = useTranslation();
  const [drag, setDrag] = useState<Drag | null>(null);
  const list = useRef<HTMLDivElement>(null);
  if (!state.animPane || !state.pres) return null;
  const slide = currentSlide(store);
  const animations = slide?.animations ?? [];
  const rows = animationRows(animations, slide?.shapes ?? [], t);
  const ids = rows.map((r) => r.id);
  const selected = ids.includes(state.animSelection ?? NaN) ? state.animSelection : null;
  const byId = new Map(animations.map((a) => [a.id, a]));

  const rowMiddles = (): number[] =>
    [...(list.current?.querySelectorAll<HTMLElement>("[data-testid=anim-row]") ?? [])].map((el) => {
      const r = el.getBoundingClientRect();
      return r.top + r.height / 2;
    });
  const onKey = (e: KeyboardEvent) => {
    const action = listKeyAction(e.key, e.altKey, ids, selected);
    if (!action) return;
    e.preventDefault();
    e.stopPropagation();
    if (action.kind === "select") void selectAnimation(store, action.id);
    else if (action.kind === "move") void moveAnimation(store, action.step);
    else if (action.kind === "remove") void removeAnimation(store, action.id);
  };
  const startDrag = (e: PointerEvent, row: AnimationRow) => {
    e.preventDefault();
    e.stopPropagation();
    capturePointer(e.currentTarget, e.pointerId);
    void selectAnimation(store, row.id);
    setDrag({ id: row.id, from: row.index, before: row.index });
  };
  const moveDrag = (e: PointerEvent) => {
    if (!drag) return;
    const before = dropPlace(rowMiddles(), e.clientY);
    if (before !== drag.before) setDrag({ ...drag, before });
  };
  const endDrag = (e: PointerEvent) => {
    if (!drag) return;
    const before = dropPlace(rowMiddles(), e.clientY);
    setDrag(null);
    const to = dropIndex(drag.from, before, rows.length);
    if (to !== null) void reorderAnimation(store, drag.id, to);
  };
  const canMove = (step: 1 | -1) => selected !== null && canMoveAnimation(store, step);
  const iconButton = "flex h-7 w-7 items-center justify-center rounded text-sm hover:bg-ui-hover disabled:opacity-40";

  return (
    <aside data-testid="animation-pane" className="flex w-64 shrink-0 flex-col border-l border-ui-border bg-ui-panel text-sm">
      <div className="flex items-center justify-between px-3 py-2">
        <h2 className="font-semibold">{t("dravo.animPane")}</h2>
        <button type="button" data-testid="anim-pane-close" title={t("dravo.close")} aria-label={t("dravo.close")} className={iconButton} onClick={() => toggleAnimPane(store, false)}>×</button>
      </div>
      <div className="flex items-center gap-1 border-b border-ui-border px-2 pb-2">
        <button type="button" data-testid="anim-play-all" disabled={animations.length === 0} className="rounded border border-ui-border px-2 py-0.5 hover:bg-ui-hover disabled:opacity-40" onClick={() => void startPreview(store, "animations")}>
          {"▶ "}{t("dravo.playAll")}
        </button>
        <span className="ml-auto" />
        <button type="button" data-testid="anim-timing" title={t("dravo.timingDialog")} aria-label={t("dravo.timingDialog")} disabled={selected === null} className={iconButton} onClick={() => void openDialog(store, { kind: "animTiming", tab: "timing" })}>⏲</button>
        <button type="button" data-testid="anim-move-earlier" title={t("dravo.moveEarlier")} aria-label={t("dravo.moveEarlier")} disabled={!canMove(-1)} className={iconButton} onClick={() => void moveAnimation(store, -1)}>▲</button>
        <button type="button" data-testid="anim-move-later" title={t("dravo.moveLater")} aria-label={t("dravo.moveLater")} disabled={!canMove(1)} className={iconButton} onClick={() => void moveAnimation(store, 1)}>▼</button>
      </div>
      {rows.length === 0 ? (
        <p data-testid="anim-empty" className="p-3 text-ui-muted">{t("dravo.noAnimations")}</p>
      ) : (
        <div ref={list} role="listbox" tabIndex={0} aria-label={t("dravo.animations")} data-testid="anim-list" className="relative min-h-0 flex-1 overflow-y-auto py-1 focus:outline-none" onKeyDown={onKey}>
          {rows.map((row) => (
            <div key={row.id}>
              {row.heading !== null && (
                <div data-testid="anim-trigger-heading" className="px-2 pb-0.5 pt-2 text-xs font-semibold">{"⚡ "}{row.heading}</div>
              )}
              <div
                role="option"
                data-testid="anim-row"
                data-anim-id={row.id}
                aria-selected={row.id === selected}
                aria-label={row.label}
                title={row.tooltip}
                className={`relative flex h-8 cursor-default items-center gap-1 pr-1 ${row.id === selected ? "bg-ui-active" : "hover:bg-ui-hover"}`}
                style={drag?.id === row.id ? { opacity: 0.5 } : undefined}
                onClick={() => void selectAnimation(store, row.id)}
              >
                {drag && drag.before === row.index && <div data-testid="anim-drop" className="absolute inset-x-0 top-0 h-0.5 bg-orange-500" />}
                {drag && drag.before === rows.length && row.index === rows.length - 1 && <div data-testid="anim-drop" className="absolute inset-x-0 bottom-0 h-0.5 bg-orange-500" />}
                <span
                  data-testid="anim-grip"
                  className="flex w-5 shrink-0 cursor-grab touch-none justify-center text-ui-muted"
                  onPointerDown={(e) => startDrag(e, row)}
                  onPointerMove={moveDrag}
                  onPointerUp={endDrag}
                  onPointerCancel={() => setDrag(null)}
                >⋮⋮</span>
                <RowNumber row={row} />
                {byId.has(row.id) && <span className="flex shrink-0"><EffectIcon effect={byId.get(row.id)!.effect} cls={byId.get(row.id)!.kind} size={18} /></span>}
                <span className="min-w-0 truncate">{row.shapeName}</span>
                {row.byParagraph && <span data-testid="anim-build" title={t("dravo.opt.byParagraph")}>¶</span>}
                <span className="min-w-0 flex-1 truncate text-ui-muted">{row.effectName}</span>
                <button
                  type="button"
                  data-testid="anim-remove"
                  title={t("dravo.remove")}
                  aria-label={t("dravo.removeAnim", { name: row.shapeName })}
                  className="flex h-6 w-6 shrink-0 items-center justify-center rounded hover:bg-ui-hover"
                  onClick={(e) => {
                    e.stopPropagation();
                    void removeAnimation(store, row.id);
                  }}
                >×</button>
              </div>
            </div>
          ))}
        </div>
      )}
    </aside>
  );
}
