// The master panel, in place of the slide list while in master view: the
// master and then its layouts, each drawn from its design slide, the one
// edited marked current; a click or the arrow keys choose what to edit and
// a right click opens the panel's menu.
import { useMemo, useState, type KeyboardEvent as ReactKeyboardEvent, type MouseEvent as ReactMouseEvent } from "react";

import { layoutLabel } from "../tabs/layout_gallery";
import type { Translate } from "../../platform/i18n/translator";
import { useTranslation } from "../../platform/ui_language/react";
import { deckOf } from "../../render/scene/slide";
import { Thumbnail } from "../../render/scene/Thumbnail";
import type { EditorStore } from "../../document/store/editor_store";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import type { EditorState, MasterViewTarget } from "../../document/store/state";
import { layoutMenu } from "../stage/menus";
import { ContextMenu, type ContextEntry } from "../controls/Menu";
import { MASTER_TARGET, designSlide, layoutTarget, targetKey } from "../../document/store/master/design_slide";
import { selectDesignTarget } from "../../document/store/master/master_ops";

export const MASTER_THUMB_WIDTH = 152;
export const LAYOUT_THUMB_WIDTH = 132;

interface Entry {
  readonly target: MasterViewTarget;
  readonly label: string;
  readonly tooltip: string;
}

function entriesOf(state: EditorState, t: Translate): Entry[] {
  const pres = state.pres;
  if (!pres) return [];
  const master = t("dravo.master.master");
  const out: Entry[] = [{ target: MASTER_TARGET, label: master, tooltip: master }];
  for (const l of pres.layouts ?? []) {
    const name = layoutLabel(l, t);
    const count = pres.slides.filter((s) => s.layout === l.kind).length;
    out.push({ target: layoutTarget(l.kind), label: name, tooltip: t("dravo.master.usedBy", { name, count }) });
  }
  return out;
}

export function MasterPanel({ store, state, paths }: { store: EditorStore; state: EditorState; paths?: ShapePathCache }) {
  const { t } = useTranslation();
  const [menu, setMenu] = useState<{ x: number; y: number; entries: ContextEntry[] } | null>(null);
  const pres = state.pres;
  const deck = useMemo(() => (pres ? deckOf(pres) : null), [pres]);
  const media = useMemo(() => ({ get: (id: number) => store.mediaUrl(id) }), [store]);
  const entries = entriesOf(state, t);
  const current = state.masterView ? targetKey(state.masterView) : null;
  const at = entries.findIndex((e) => targetKey(e.target) === current);

  const onKey = (e: ReactKeyboardEvent) => {
    if (e.key !== "ArrowDown" && e.key !== "ArrowUp") return;
    e.preventDefault();
    const next = at + (e.key === "ArrowDown" ? 1 : -1);
    const entry = entries[next];
    if (entry) void selectDesignTarget(store, entry.target);
  };
  const onMenu = (e: ReactMouseEvent, entry: Entry) => {
    e.preventDefault();
    const x = e.clientX;
    const y = e.clientY;
    void selectDesignTarget(store, entry.target).then(() => setMenu({ x, y, entries: layoutMenu(store, t) }));
  };

  if (!pres || !deck) return null;
  return (
    <nav
      data-testid="master-panel"
      aria-label={t("dravo.master.panel")}
      tabIndex={0}
      onKeyDown={onKey}
      className="flex h-full shrink-0 flex-col gap-2 overflow-y-auto border-r border-ui-border bg-ui-panel p-2 focus:outline-none"
      style={{ width: 192 }}
    >
      {entries.map((entry, i) => {
        const key = targetKey(entry.target);
        const isCurrent = key === current;
        const layout = i > 0;
        return (
          <button
            key={key}
            type="button"
            data-testid="master-thumb"
            data-target={key}
            aria-label={entry.label}
            aria-current={isCurrent ? "true" : undefined}
            title={entry.tooltip}
            tabIndex={-1}
            onClick={() => void selectDesignTarget(store, entry.target)}
            onContextMenu={(e) => onMenu(e, entry)}
            className={`block shrink-0 rounded border-2 p-0.5 text-left ${isCurrent ? "border-[#c2410c]" : "border-transparent hover:border-ui-border"}`}
            style={{ marginLeft: layout ? 20 : 0 }}
          >
            <Thumbnail
              deck={deck}
              slide={designSlide(pres, entry.target, store.translate)}
              width={layout ? LAYOUT_THUMB_WIDTH : MASTER_THUMB_WIDTH}
              media={media}
              mediaVersion={state.mediaVersion}
              design={layout ? "layout" : "master"}
              {...(paths ? { paths } : {})}
            />
          </button>
        );
      })}
      <ContextMenu position={menu ? { x: menu.x, y: menu.y } : null} label={t("dravo.master.panel")} entries={menu?.entries ?? []} onClose={() => setMenu(null)} />
    </nav>
  );
}
