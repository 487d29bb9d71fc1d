// The Animations tab: the preview, the target animation's effect and
// options, adding animations, the animation pane, triggers, the animation
// painter, and the target's timing and place in the order. In the compact
// layout the Timing group is one button opening the timing sheet.

import { useEffect, useRef } from "react";

import { MenuButton, RibbonButton } from "../controls/Controls";
import type { Animation, AnimationTrigger, Shape } from "../../platform/model/generated";
import { TRIGGERS, animationDurationMs, delayMs, effectClass, effectLabel, triggerLabel } from "../../render/effects/catalogue";
import {
  addAnimation, applyEffect, armCustomPath, canMoveAnimation, moveAnimation, selectAnimation, setAnimationPath, setStartOn, startPreview,
  targetAnimations, toggleAnimationPainter, updateAnimations,
} from "../../document/store/ops/animations";
import { shapeById } from "../../document/store/ops/context";
import { openDialog, toggleAnimPane } from "../../document/store/ops/view";
import type { EditorStore } from "../../document/store/editor_store";
import type { EditorTabBuilder, EditorTabContext } from "./tab_context";
import { selectedOf } from "./tab_set";
import { TimeSpinField, TouchTimeSpinField } from "./TimeFields";
import { BrushGlyph, EffectIcon, LightningGlyph, PlayInSlideGlyph } from "./timing_icons";
import { PainterClicks } from "./timing_fields";
import { effectOptionEntries, triggerEntries, type EffectOptionAct } from "./timing_menus";
import { AnimationPicker, SheetButton, SheetRow, menuOf, type EffectPick } from "./timing_pickers";

/** What a gallery pick does: Custom path arms drawing (nothing is added until it is drawn), anything else applies or adds. */
export function pickEffect(store: EditorStore, pick: EffectPick | null, mode: "apply" | "add"): void {
  if (pick?.effect === "pathCustom") {
    armCustomPath(store, true);
    return;
  }
  if (mode === "add") {
    if (pick) void addAnimation(store, pick);
  } else void applyEffect(store, pick);
}

function optionAct(store: EditorStore, act: EffectOptionAct): void {
  if ("patch" in act) void updateAnimations(store, act.patch);
  else if ("editPoints" in act) void selectAnimation(store, act.editPoints);
  else if ("reversePath" in act) void setAnimationPath(store, act.reversePath.id, act.reversePath.path);
  else void openDialog(store, { kind: "animTiming", tab: "effect" });
}

/** The painter toggle: one click arms it one-shot after a short wait, a double click arms it sticky. */
function PainterButton({ store, label, tooltip, pressed, disabled }: { store: EditorStore; label: string; tooltip: string; pressed: boolean; disabled: boolean }) {
  const clicks = useRef<PainterClicks | null>(null);
  clicks.current ??= new PainterClicks((sticky) => toggleAnimationPainter(store, sticky));
  useEffect(() => () => clicks.current?.dispose(), []);
  return (
    <RibbonButton label={label} icon={<BrushGlyph size={16} />} showLabel tooltip={tooltip} pressed={pressed} disabled={disabled}
      onClick={() => clicks.current!.click()} />
  );
}

interface Facts {
  readonly target: Animation | null;
  readonly durationOn: boolean;
  readonly canEarlier: boolean;
  readonly canLater: boolean;
}

function facts(ctx: EditorTabContext): Facts {
  const target = targetAnimations(ctx.store)[0] ?? null;
  const picked = ctx.state.animSelection !== null;
  return {
    target,
    durationOn: !!target && target.effect !== "appear" && target.kind !== "media" && effectClass(target.effect) !== "media",
    canEarlier: picked && canMoveAnimation(ctx.store, -1),
    canLater: picked && canMoveAnimation(ctx.store, 1),
  };
}

const setDuration = (store: EditorStore, ms: number) => void updateAnimations(store, { durationMs: animationDurationMs(ms) });
const setDelay = (store: EditorStore, ms: number) => void updateAnimations(store, { delayMs: delayMs(ms) });
const setTrigger = (store: EditorStore, trigger: AnimationTrigger) => void updateAnimations(store, { trigger });

function StartSelect({ ctx, target, touch }: { readonly ctx: EditorTabContext; readonly target: Animation | null; readonly touch?: boolean }) {
  const { t, store } = ctx;
  return (
    <select aria-label={t("dravo.start")} disabled={!target} value={target?.trigger ?? "onClick"}
      className={`rounded border border-ui-border bg-ui-panel ${touch ? "min-h-11 text-sm" : "h-6 text-xs"}`} style={touch ? undefined : { width: 128 }}
      onChange={(e) => setTrigger(store, e.currentTarget.value as AnimationTrigger)}>
      {TRIGGERS.map((tr) => <option key={tr} value={tr}>{t(triggerLabel(tr))}</option>)}
    </select>
  );
}

function AnimationTimingSheet({ ctx }: { readonly ctx: EditorTabContext }) {
  const { store, t } = ctx;
  const f = facts(ctx);
  return (
    <div data-testid="timing-sheet" className="flex min-w-72 flex-col">
      <SheetRow label={t("dravo.start")}><StartSelect ctx={ctx} target={f.target} touch /></SheetRow>
      <SheetRow label={t("dravo.durationS")}>
        <TouchTimeSpinField label={t("dravo.animDuration")} ms={f.target?.durationMs ?? 0} min={10} disabled={!f.durationOn}
          onCommit={(ms) => setDuration(store, ms)} />
      </SheetRow>
      <SheetRow label={t("dravo.delayS")}>
        <TouchTimeSpinField label={t("dravo.delayS")} ms={f.target?.delayMs ?? 0} min={0} disabled={!f.target} onCommit={(ms) => setDelay(store, ms)} />
      </SheetRow>
      <SheetButton label={t("dravo.timingDialog")} disabled={!f.target} onClick={() => void openDialog(store, { kind: "animTiming", tab: "timing" })} />
      <SheetButton label={t("dravo.moveEarlier")} disabled={!f.canEarlier} onClick={() => void moveAnimation(store, -1)} />
      <SheetButton label={t("dravo.moveLater")} disabled={!f.canLater} onClick={() => void moveAnimation(store, 1)} />
    </div>
  );
}

function timingItems(ctx: EditorTabContext, f: Facts) {
  const { store, t } = ctx;
  if (ctx.compact) {
    return [<MenuButton key="sheet" label={t("dravo.touch.timing")} icon="options" menu={() => <AnimationTimingSheet ctx={ctx} />} />];
  }
  return [
    <div key="start" className="flex flex-col gap-0.5 text-xs">
      <span className="flex h-6 items-center gap-1"><span>{t("dravo.start")}</span><StartSelect ctx={ctx} target={f.target} /></span>
      <span className="flex h-6 items-center gap-1">
        <span>{t("dravo.durationS")}</span>
        <TimeSpinField label={t("dravo.animDuration")} ms={f.target?.durationMs ?? 0} min={10} disabled={!f.durationOn}
          onCommit={(ms) => setDuration(store, ms)} />
      </span>
    </div>,
    <div key="delay" className="flex flex-col gap-0.5 text-xs">
      <span className="flex h-6 items-center gap-1">
        <span>{t("dravo.delayS")}</span>
        <TimeSpinField label={t("dravo.delayS")} ms={f.target?.delayMs ?? 0} min={0} disabled={!f.target} onCommit={(ms) => setDelay(store, ms)} />
      </span>
      <RibbonButton label={t("dravo.timingDialog")} icon="options" showLabel disabled={!f.target}
        onClick={() => void openDialog(store, { kind: "animTiming", tab: "timing" })} />
    </div>,
    <div key="order" className="flex flex-col gap-0.5">
      <RibbonButton label={t("dravo.moveEarlier")} icon="chevronUp" showLabel disabled={!f.canEarlier} onClick={() => void moveAnimation(store, -1)} />
      <RibbonButton label={t("dravo.moveLater")} icon="chevronDown" showLabel disabled={!f.canLater} onClick={() => void moveAnimation(store, 1)} />
    </div>,
  ];
}

const isClip = (s: Shape) => s.kind.kind === "media";

export const animationsTab: EditorTabBuilder = (ctx) => {
  const { store, state, t } = ctx;
  const f = facts(ctx);
  const { target } = f;
  const shapes = selectedOf(state);
  const anyShape = shapes.length > 0;
  const allMedia = anyShape && shapes.every(isClip);
  const slide = state.pres?.slides.find((s) => s.id === state.current) ?? null;
  const slideAnims = slide?.animations ?? [];
  const current: EffectPick | null = target ? { kind: target.kind, effect: target.effect } : null;
  const painterOn = state.painter !== null;
  const painterEnabled = painterOn || (state.selection.length === 1 && slideAnims.some((a) => a.shape === state.selection[0]));
  const styleIcon = target ? <EffectIcon effect={target.effect} cls={target.kind} /> : <EffectIcon effect="appear" cls="entrance" />;
  return {
    id: "animations",
    label: t("dravo.tab.animations"),
    groups: [
      {
        label: t("dravo.preview"),
        items: [
          <RibbonButton key="preview" size="large" label={t("dravo.preview")} icon={<PlayInSlideGlyph />} disabled={slideAnims.length === 0}
            onClick={() => void startPreview(store, "animations")} />,
        ],
      },
      {
        label: t("dravo.animation"),
        items: [
          <MenuButton key="styles" size="large" label={t("dravo.animStyles")} icon={styleIcon} disabled={!anyShape}
            tooltip={target ? t(effectLabel(target.effect, target.kind)) : t("dravo.animStyles")}
            menu={(close) => (
              <AnimationPicker t={t} withNone withMedia={allMedia} current={current}
                onPick={(pick) => (close(), pickEffect(store, pick, "apply"))} />
            )} />,
          <MenuButton key="options" size="large" label={t("dravo.effectOptions")} icon="format" disabled={!target}
            menu={menuOf(effectOptionEntries(target, target ? shapeById(store, target.shape) : null, t), (a) => optionAct(store, a))} />,
        ],
      },
      {
        label: t("dravo.advancedAnim"),
        items: [
          <MenuButton key="add" size="large" label={t("dravo.addAnimation")} icon={<EffectIcon effect="appear" cls="entrance" />} disabled={!anyShape}
            menu={(close) => (
              <AnimationPicker t={t} withNone={false} withMedia={allMedia} onPick={(pick) => (close(), pickEffect(store, pick, "add"))} />
            )} />,
          <div key="stack" className="flex flex-col items-start gap-0.5">
            <RibbonButton label={t("dravo.animPane")} icon="format" showLabel pressed={state.animPane} onClick={() => toggleAnimPane(store)} />
            <MenuButton label={t("dravo.trigger")} icon={<LightningGlyph />} showLabel disabled={!target}
              menu={menuOf(triggerEntries(target, slide, t), (startOn) => setStartOn(store, startOn))} />
          </div>,
          <div key="painter" className="flex flex-col items-start gap-0.5">
            <PainterButton store={store} label={t("dravo.animPainter")} tooltip={t("dravo.animPainterTip")} pressed={painterOn} disabled={!painterEnabled} />
          </div>,
        ],
      },
      { label: t("dravo.timing"), items: timingItems(ctx, f) },
    ],
  };
};
