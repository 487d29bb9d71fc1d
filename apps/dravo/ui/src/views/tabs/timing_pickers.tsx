// What both timing tabs draw the same way: their menus from plain entries,
// the transition gallery by groups, the animation gallery by class, and the
// rows of the compact layout's timing sheet.

import type { ReactNode } from "react";

import { GalleryGrid } from "../controls/Controls";
import type { Translate } from "../../platform/i18n/translator";
import type { AnimationClass, AnimationEffect, TransitionKind } from "../../platform/model/generated";
import { GALLERY_CLASSES, TRANSITION_GROUPS, animationClassLabel, galleryEffectLabel, galleryEffectOf, galleryEffects, transitionGroupLabel, transitionLabel } from "../../render/effects/catalogue";
import type { MenuEntry } from "../controls/Menu";
import { EffectIcon, TransitionIcon } from "./timing_icons";
import type { TimingEntry } from "./timing_menus";

/** A menu from plain entries: each choice runs `act` with what the entry does. */
export function menuOf<A>(entries: readonly TimingEntry<A>[], act: (a: A) => unknown): MenuEntry[] {
  return entries.map((e): MenuEntry => {
    if (e.separator) return e.label === undefined ? { separator: true } : { separator: true, label: e.label };
    const swatch = e.swatch
      ? <span className="inline-block h-3 w-3 border border-ui-border" style={{ background: `#${e.swatch}` }} />
      : undefined;
    return {
      id: e.id, label: e.label, onSelect: () => void act(e.act),
      ...(e.checked !== undefined ? { checked: e.checked } : {}),
      ...(e.disabled ? { disabled: true } : {}),
      ...(swatch ? { icon: swatch } : {}),
    };
  });
}

const PICKER = "flex flex-col gap-1 overflow-y-auto p-1";
const PICKER_STYLE = { maxHeight: "70vh" };
const Heading = ({ children }: { children: ReactNode }) => <div className="px-1 text-[11px] font-semibold text-ui-muted">{children}</div>;

/** Every transition kind by group, 8 columns of 64 × 48; the first group takes focus. */
export function TransitionPicker({ t, selected, onPick }: { readonly t: Translate; readonly selected: TransitionKind; readonly onPick: (kind: TransitionKind) => void }) {
  return (
    <div data-testid="transition-gallery" className={PICKER} style={PICKER_STYLE}>
      {TRANSITION_GROUPS.map((g, i) => (
        <div key={g.id} data-transition-group={g.id}>
          <Heading>{t(transitionGroupLabel(g.id))}</Heading>
          <GalleryGrid label={t(transitionGroupLabel(g.id))} columns={8} itemSize={{ width: 64, height: 48 }} autoFocus={i === 0}
            selected={g.kinds.includes(selected) ? selected : undefined}
            items={g.kinds.map((k) => ({ id: k, label: t(transitionLabel(k)), preview: <TransitionIcon kind={k} /> }))}
            onPick={(id) => onPick(id as TransitionKind)} />
        </div>
      ))}
    </div>
  );
}

export interface EffectPick {
  readonly kind: AnimationClass;
  readonly effect: AnimationEffect;
}

export interface AnimationPickerProps {
  readonly t: Translate;
  /** The None item first (Animation styles). */
  readonly withNone: boolean;
  /** The media section (every selected shape is a clip). */
  readonly withMedia: boolean;
  /** The current effect and its class, shown selected in the section of that class. */
  readonly current?: EffectPick | null;
  /** The pick; null is None. */
  readonly onPick: (pick: EffectPick | null) => void;
}

/** The effects by class, 7 columns of 64 × 48, after an optional None item. */
export function AnimationPicker({ t, withNone, withMedia, current, onPick }: AnimationPickerProps) {
  const classes: AnimationClass[] = [...GALLERY_CLASSES, ...(withMedia ? ["media" as const] : [])];
  const mark = current ? galleryEffectOf(current.effect) : undefined;
  return (
    <div data-testid="animation-gallery" className={PICKER} style={PICKER_STYLE}>
      {withNone && (
        <GalleryGrid label={t("dravo.anim.none")} itemSize={{ width: 80, height: 32 }} autoFocus
          items={[{ id: "none", label: t("dravo.anim.none"), preview: <TransitionIcon kind="none" /> }]}
          onPick={() => onPick(null)} />
      )}
      {classes.map((cls, i) => (
        <div key={cls} data-anim-section={cls}>
          <Heading>{t(animationClassLabel(cls))}</Heading>
          <GalleryGrid label={t(animationClassLabel(cls))} columns={7} itemSize={{ width: 64, height: 48 }} autoFocus={!withNone && i === 0}
            selected={current && current.kind === cls ? mark : undefined}
            items={galleryEffects(cls).map((e) => ({ id: e, label: t(galleryEffectLabel(e, cls)), preview: <EffectIcon effect={e} cls={cls} /> }))}
            onPick={(id) => onPick({ kind: cls, effect: id as AnimationEffect })} />
        </div>
      ))}
    </div>
  );
}

/** A row of the timing sheet: a muted label on the left, the control on the right, at least 48 high. */
export function SheetRow({ label, children }: { readonly label?: string; readonly children: ReactNode }) {
  return (
    <div className="flex min-h-12 items-center justify-between gap-3 px-2">
      {label !== undefined && <span className="text-sm text-ui-muted">{label}</span>}
      {children}
    </div>
  );
}

/** A full-width button of the timing sheet. */
export function SheetButton({ label, disabled, onClick }: { readonly label: string; readonly disabled?: boolean; readonly onClick: () => void }) {
  return (
    <button type="button" disabled={disabled} onClick={onClick}
      className="mx-2 my-1 min-h-11 rounded border border-ui-border text-sm hover:bg-ui-hover disabled:opacity-40">
      {label}
    </button>
  );
}
