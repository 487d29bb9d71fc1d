// The click numbers of a slide's animations as small buttons beside the
// shapes they animate: a column per shape, left of the rotated box of its
// top-level shape, one button per click number; the selected animation's
// button is orange, and pressing one (or Enter on it) selects its animation.
import type { Animation, Shape } from "../../platform/model/generated";
import type { Translate } from "../../platform/i18n/translator";
import type { EditorStore } from "../../document/store/editor_store";
import { selectAnimation } from "../../document/store/ops/animations";
import { topShapeOf } from "../../document/store/ops/arrange";
import { badges, clickNumbers, type Badge } from "../../render/effects/catalogue";
import { frameBoundsPx } from "../../render/geometry/frames";

/** How far left of the shape's box the column stands, and each button's least side (screen px). */
const BADGE_GAP = 22;
const BADGE_SIZE = 20;

const badgeKey = (shape: number, click: number, triggered: boolean) => `${shape}/${click}/${triggered}`;

export interface AnimationBadgesProps {
  readonly store: EditorStore;
  readonly shapes: readonly Shape[];
  readonly animations: readonly Animation[];
  readonly selected: number | null;
  readonly scale: number;
  readonly t: Translate;
}

export function AnimationBadges({ store, shapes, animations, selected, scale, t }: AnimationBadgesProps) {
  if (animations.length === 0) return null;
  const numbers = clickNumbers(animations);
  const at = animations.findIndex((a) => a.id === selected);
  const chosen = at < 0 ? null : badgeKey(animations[at].shape, numbers[at], animations[at].startOn != null);
  // One column per animated shape, its buttons in animation order.
  const columns = new Map<number, Badge[]>();
  for (const b of badges(animations)) columns.set(b.shape, [...(columns.get(b.shape) ?? []), b]);
  return (
    <>
      {[...columns].map(([shape, list]) => {
        const top = topShapeOf(shapes, shape);
        const frame = shapes.find((s) => s.id === top);
        if (!frame || frame.hidden) return null;
        const box = frameBoundsPx(frame.transform);
        return (
          <div key={shape} data-testid="anim-badges" data-shape={shape} className="flex flex-col gap-0.5"
            style={{ position: "absolute", left: Math.max(0, box.x * scale - BADGE_GAP), top: box.y * scale }}>
            {list.map((b) => {
              const on = badgeKey(b.shape, b.click, b.triggered) === chosen;
              return (
                <button
                  key={`${b.click}/${b.triggered}`}
                  type="button"
                  data-testid="anim-badge"
                  data-animation={b.id}
                  aria-pressed={on}
                  aria-label={t("dravo.animBadge", { n: b.click })}
                  title={t("dravo.animBadge", { n: b.click })}
                  className={`flex items-center justify-center rounded-sm border px-0.5 text-[11px] leading-none ${
                    on ? "border-orange-700 bg-orange-500 text-white" : "border-ui-border bg-white text-black"}`}
                  style={{ minWidth: BADGE_SIZE, minHeight: BADGE_SIZE }}
                  // A press selects at once; the canvas below takes none of it: no marquee, no drag.
                  onPointerDown={(e) => {
                    e.stopPropagation();
                    if (e.button === 0) void selectAnimation(store, b.id);
                  }}
                  onMouseDown={(e) => e.stopPropagation()}
                  // Enter or Space on the focused badge.
                  onClick={(e) => { if (e.detail === 0) void selectAnimation(store, b.id); }}
                >
                  {b.click}
                </button>
              );
            })}
          </div>
        );
      })}
    </>
  );
}
