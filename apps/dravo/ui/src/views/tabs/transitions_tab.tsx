// The Transitions tab: the preview, the transition of the slide in focus
// (or of every selected slide) with its effect options, and its timing:
// sound, duration, apply to all and when the show advances. In the compact
// layout the Timing group is one button opening the timing sheet.

import { CheckBox, Gallery, MenuButton, RibbonButton } from "../controls/Controls";
import type { Transition, TransitionKind } from "../../platform/model/generated";
import { transitionDirections, transitionLabel, transitionOptions } from "../../render/effects/catalogue";
import { startPreview } from "../../document/store/ops/animations";
import { applyTransitionToAll, setTransition, setTransitionSound, setTransitionSoundLoop } from "../../document/store/ops/transitions";
import type { EditorStore } from "../../document/store/editor_store";
import { openSoundInput } from "./SoundInput";
import type { EditorTabBuilder, EditorTabContext } from "./tab_context";
import { AdvanceField, TimeSpinField, TouchTimeSpinField } from "./TimeFields";
import { PlayInSlideGlyph, TransitionIcon } from "./timing_icons";
import { soundEntries, soundNameKey, transitionOptionEntries, type SoundAct } from "./timing_menus";
import { SheetButton, SheetRow, TransitionPicker, menuOf } from "./timing_pickers";

/** The kinds the ribbon's inline gallery shows (the current kind is added when it is another). */
export const INLINE_TRANSITIONS: readonly TransitionKind[] = ["none", "fade", "push", "wipe", "cover", "split", "cut", "zoom"];

/** The inline gallery's kinds for a current kind. */
export const inlineKinds = (current: TransitionKind): TransitionKind[] =>
  INLINE_TRANSITIONS.includes(current) ? [...INLINE_TRANSITIONS] : [...INLINE_TRANSITIONS, current];

/** Whether the transition's duration can be set: one exists and it is neither none nor cut. */
export const durationEditable = (tr: Transition | null | undefined): boolean => !!tr && tr.kind !== "none" && tr.kind !== "cut";

function currentTransition(ctx: EditorTabContext): Transition | null {
  const { state } = ctx;
  return state.pres?.slides.find((s) => s.id === state.current)?.transition ?? null;
}

function soundAct(store: EditorStore, act: SoundAct): void {
  if ("loop" in act) void setTransitionSoundLoop(store, act.loop);
  else if (act.sound === "file") openSoundInput();
  else void setTransitionSound(store, { kind: act.sound });
}

/** The timing controls, as the compact layout's sheet lays them out. */
function TransitionTimingSheet({ ctx }: { readonly ctx: EditorTabContext }) {
  const { store, t, flags } = ctx;
  const tr = currentTransition(ctx);
  const sound = tr?.sound ?? null;
  const plays = sound?.kind === "play";
  const choice = plays ? "file" : sound?.kind === "stopPrevious" ? "stop" : "none";
  const noSlide = !flags.hasSlide;
  return (
    <div data-testid="timing-sheet" className="flex min-w-72 flex-col">
      <SheetRow label={t("dravo.sound")}>
        <select aria-label={t("dravo.sound")} className="min-h-11 rounded border border-ui-border bg-ui-panel text-sm" disabled={noSlide} value={choice}
          onChange={(e) => soundAct(store, { sound: e.currentTarget.value as "none" | "stop" | "file" })}>
          <option value="none">{t("dravo.sound.none")}</option>
          <option value="stop">{t("dravo.sound.stop")}</option>
          <option value="file">{t("dravo.sound.file")}</option>
        </select>
      </SheetRow>
      <SheetRow>
        <label className={`flex items-center gap-2 text-sm ${plays ? "" : "opacity-40"}`}>
          <input type="checkbox" className="h-5 w-5" disabled={!plays} checked={plays && sound.value.loop === true}
            onChange={(e) => void setTransitionSoundLoop(store, e.currentTarget.checked)} />
          {t("dravo.sound.loop")}
        </label>
      </SheetRow>
      <SheetRow label={t("dravo.durationS")}>
        <TouchTimeSpinField label={t("dravo.durationS")} ms={tr?.durationMs ?? 0} min={0} disabled={!durationEditable(tr)}
          onCommit={(ms) => void setTransition(store, { durationMs: ms })} />
      </SheetRow>
      <SheetRow>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" className="h-5 w-5" disabled={noSlide} checked={tr?.advanceOnClick ?? true}
            onChange={(e) => void setTransition(store, { advanceOnClick: e.currentTarget.checked })} />
          {t("dravo.onMouseClick")}
        </label>
      </SheetRow>
      <AfterRow ctx={ctx} tr={tr} touch />
      <SheetButton label={t("dravo.applyToAll")} disabled={noSlide} onClick={() => void applyTransitionToAll(store)} />
    </div>
  );
}

/** The After: checkbox and the advance-after field. */
function AfterRow({ ctx, tr, touch }: { readonly ctx: EditorTabContext; readonly tr: Transition | null; readonly touch?: boolean }) {
  const { store, t, flags } = ctx;
  const after = tr?.advanceAfterMs ?? null;
  const box = (
    <input type="checkbox" aria-label={t("dravo.after")} disabled={!flags.hasSlide} checked={after !== null}
      className={touch ? "h-11 w-11" : undefined}
      onChange={(e) => void setTransition(store, { advanceAfterMs: e.currentTarget.checked ? (after ?? 0) : null })} />
  );
  const field = (
    <AdvanceField label={t("dravo.afterTime")} ms={after ?? 0} width={touch ? 96 : 80} disabled={!flags.hasSlide}
      onCommit={(ms) => void setTransition(store, { advanceAfterMs: ms })} />
  );
  if (touch) return <SheetRow label={t("dravo.after")}><span className="flex items-center gap-2">{box}{field}</span></SheetRow>;
  return (
    <span className="flex h-6 items-center gap-1 text-xs">
      <label className="flex items-center gap-1.5">{box}<span>{t("dravo.after")}</span></label>
      {field}
    </span>
  );
}

function timingItems(ctx: EditorTabContext) {
  const { store, t, flags } = ctx;
  const tr = currentTransition(ctx);
  const noSlide = !flags.hasSlide;
  if (ctx.compact) {
    return [
      <MenuButton key="sheet" label={t("dravo.touch.timing")} icon="options" disabled={noSlide} menu={() => <TransitionTimingSheet ctx={ctx} />} />,
    ];
  }
  return [
    <div key="left" className="flex flex-col gap-0.5">
      <span className="flex h-6 items-center gap-1 text-xs">
        <span>{t("dravo.sound")}</span>
        <MenuButton label={t("dravo.sound")} icon="chevronDown" disabled={noSlide} menu={menuOf(soundEntries(tr?.sound, t), (a) => soundAct(store, a))} />
        <span data-testid="transition-sound" className="w-24 truncate">{t(soundNameKey(tr?.sound))}</span>
      </span>
      <span className="flex h-6 items-center gap-1 text-xs">
        <span>{t("dravo.durationS")}</span>
        <TimeSpinField label={t("dravo.durationS")} ms={tr?.durationMs ?? 0} min={0} disabled={!durationEditable(tr)}
          onCommit={(ms) => void setTransition(store, { durationMs: ms })} />
      </span>
    </div>,
    <div key="all" className="flex flex-col gap-0.5">
      <RibbonButton label={t("dravo.applyToAll")} icon="duplicate" showLabel disabled={noSlide} onClick={() => void applyTransitionToAll(store)} />
    </div>,
    <div key="right" className="flex flex-col gap-0.5">
      <CheckBox label={t("dravo.onMouseClick")} checked={tr?.advanceOnClick ?? true} disabled={noSlide}
        onChange={(on) => void setTransition(store, { advanceOnClick: on })} />
      <AfterRow ctx={ctx} tr={tr} />
    </div>,
  ];
}

export const transitionsTab: EditorTabBuilder = (ctx) => {
  const { store, t, flags } = ctx;
  const tr = currentTransition(ctx);
  const kind: TransitionKind = tr?.kind ?? "none";
  const noSlide = !flags.hasSlide;
  const hasOptions = !!tr && (transitionDirections(kind).length > 0 || transitionOptions(kind).length > 0);
  const pick = (k: TransitionKind) => void setTransition(store, { kind: k });
  return {
    id: "transitions",
    label: t("dravo.tab.transitions"),
    groups: [
      {
        label: t("dravo.preview"),
        items: [
          <RibbonButton key="preview" size="large" label={t("dravo.preview")} icon={<PlayInSlideGlyph />} disabled={!tr || tr.durationMs <= 0}
            onClick={() => void startPreview(store, "transition")} />,
        ],
      },
      {
        label: t("dravo.transToSlide"),
        items: [
          <Gallery key="gallery" label={t("dravo.transitions")} icon={<TransitionIcon kind={kind} />} disabled={noSlide} selected={kind}
            itemSize={{ width: 56, height: 48 }}
            items={inlineKinds(kind).map((k) => ({ id: k, label: t(transitionLabel(k)), preview: <TransitionIcon kind={k} /> }))}
            onPick={(id) => pick(id as TransitionKind)} />,
          <MenuButton key="more" label={t("dravo.moreTransitions")} icon="chevronDown" disabled={noSlide}
            menu={(close) => <TransitionPicker t={t} selected={kind} onPick={(k) => (close(), pick(k))} />} />,
          <MenuButton key="options" size="large" label={t("dravo.effectOptions")} icon="format" disabled={noSlide || !hasOptions}
            menu={menuOf(transitionOptionEntries(tr, t), (change) => setTransition(store, change))} />,
        ],
      },
      { label: t("dravo.timing"), items: timingItems(ctx) },
    ],
  };
};
