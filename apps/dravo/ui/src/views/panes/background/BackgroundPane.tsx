// Format Background: the background fill of the current slide, or in
// master view of the master or layout edited — solid, gradient (presets,
// type, angle and stops), picture or texture, or pattern — the hiding of
// the master's graphics, Apply to all and Reset. Every change is one store
// call; only the picked fill kind and the selected stop are the pane's own.

import { useEffect, useId, useRef, useState, type ReactNode } from "react";

import { useEditorState } from "../../../document/react";
import { LabelledSelect } from "../../controls/fields";
import { slideTheme } from "../../dialogs/FormatShapeDialog";
import { layoutLabel } from "../../tabs/layout_gallery";
import { readPickedFile } from "../../../platform/files/read_file";
import { useTranslation } from "../../../platform/ui_language/react";
import type { Background, BackgroundTarget, BgGradient, Color, GradientShape, PatternFill, PictureFill, Theme } from "../../../platform/model/generated";
import { ColorPicker } from "../../pickers/ColorPicker";
import type { ColorValue } from "../../pickers/color";
import { paletteOf } from "../../../render/scene/colour";
import { cssBackground, patternTile, resolveBackground, type ResolvedFill } from "../../../render/scene/fill";
import { backgroundOf, deckOf, slideDeck } from "../../../render/scene/slide";
import type { EditorStore } from "../../../document/store/editor_store";
import { applyBackgroundToAll, backgroundTarget, ownBackground, setBackgroundOf, setBackgroundPictureFile } from "../../../document/store/ops/design";
import { currentSlide } from "../../../document/store/ops/context";
import { toggleBgPane } from "../../../document/store/ops/view";
import type { EditorState } from "../../../document/store/state";
import { commitOnBlurOrEnter } from "../../controls/commit_field";
import { FilePicker } from "../../controls/FilePicker";
import {
  addStop, canAddStop, canRemoveStop, changeStop, DEFAULT_PATTERN, editedGradient, FILL_KINDS, GRADIENT_PRESETS, paneNumberCommit, PATTERN_PRESETS,
  presetGradient, removeStop, selectedStop, shownFillKind, sortedGradient, type FillKind, type PaneNumberLimits,
} from "./rules";
import { EMU_PER_PT } from "../../../render/geometry/units";

export const BG_PICTURE_TYPES = "image/png,image/jpeg,image/gif,image/bmp,image/webp,image/svg+xml";

const GRADIENT_SHAPES: readonly GradientShape[] = ["linear", "circle", "rect", "shape"];
const KIND_LABELS: Readonly<Record<FillKind, string>> = {
  solid: "dravo.bg.solid", gradient: "dravo.bg.gradient", picture: "dravo.bg.picture", pattern: "dravo.bg.pattern",
};
const ORANGE_RING = "0 0 0 2px #f97316";

/** What the pane edits, read from the state. */
interface PaneModel {
  readonly target: BackgroundTarget;
  readonly targetLabel: string;
  readonly own: Background | null;
  readonly effective: ResolvedFill;
  /** Whether the target hides the master's graphics; null for the master, which has no such flag. */
  readonly hide: boolean | null;
  readonly theme: Theme | null;
  readonly inMaster: boolean;
}

function paneModel(store: EditorStore, state: EditorState, t: (key: string) => string): PaneModel | null {
  const pres = state.pres;
  const target = backgroundTarget(store);
  if (!pres || !target) return null;
  if (target.kind === "master" || target.kind === "layout") {
    const theme = (pres.theme) ?? null;
    const layout = target.kind === "layout" ? (pres.layouts ?? []).find((l) => l.kind === target.value) : undefined;
    const own = target.kind === "layout" ? (layout?.background ?? null) : (pres.master?.background ?? null);
    const shown = own ?? pres.master?.background ?? null;
    return {
      target,
      targetLabel: target.kind === "layout" ? layoutLabel(layout ?? { kind: target.value }, t) : t("dravo.master.master"),
      own,
      effective: resolveBackground(shown, theme),
      hide: target.kind === "layout" ? layout?.showMasterShapes === false : null,
      theme,
      inMaster: true,
    };
  }
  const slide = currentSlide(store);
  if (!slide) return null;
  const deck = slideDeck(deckOf(pres), slide, undefined);
  const theme = slideTheme(pres, slide.design);
  return {
    target,
    targetLabel: t("dravo.bg.thisSlide"),
    own: ownBackground(slide.background),
    effective: resolveBackground(backgroundOf(deck, slide, undefined), deck.theme ?? theme),
    hide: slide.showMasterShapes === false,
    theme,
    inMaster: false,
  };
}

const round = (v: number, decimals: number) => {
  const f = 10 ** decimals;
  const r = Math.round(v * f) / f;
  return r === 0 ? 0 : r;
};

/** A pane number field: label, a 64-pixel box and the suffix; commits on Enter or on leaving the box. */
function PaneNumber({ label, value, limits, decimals, suffix, testId, disabled, onCommit }: {
  label: string; value: number; limits: PaneNumberLimits; decimals: number; suffix: string; testId?: string; disabled?: boolean; onCommit: (v: number) => void;
}) {
  const id = useId();
  const shown = round(value, decimals);
  const [text, setText] = useState(String(shown));
  useEffect(() => setText(String(shown)), [shown]);
  const commit = (typed: string) => {
    const v = paneNumberCommit(typed, shown, limits);
    setText(String(v === null ? shown : round(v, decimals)));
    if (v !== null) onCommit(v);
  };
  return (
    <div className="flex items-center justify-between gap-2 py-0.5">
      <label htmlFor={id}>{label}</label>
      <span className="flex items-center gap-1">
        <input id={id} type="text" inputMode="decimal" autoComplete="off" data-testid={testId} value={text} disabled={disabled}
          onChange={(e) => setText(e.currentTarget.value)}
          {...commitOnBlurOrEnter(commit)}
          className="h-6 w-16 rounded border border-ui-border bg-ui-bg px-1 text-right focus:border-ui-focus focus:outline-none disabled:opacity-40" />
        <span className="w-4 text-ui-muted">{suffix}</span>
      </span>
    </div>
  );
}

function Section({ title, children, testId }: { title: string; children: ReactNode; testId?: string }) {
  return (
    <div data-testid={testId} className="mt-3">
      <h3 className="mb-1 font-semibold">{title}</h3>
      {children}
    </div>
  );
}

function ColorRow({ label, pickerLabel, value, theme, onSelect }: { label: string; pickerLabel?: string; value: Color | null | undefined; theme: Theme | null; onSelect: (c: ColorValue | null) => void }) {
  return (
    <div className="flex items-center justify-between gap-2 py-0.5">
      <span>{label}</span>
      <ColorPicker label={pickerLabel ?? label} kind="fill" theme={paletteOf(theme)} value={(value ?? null)} onSelect={onSelect} />
    </div>
  );
}

function GradientEditor({ m, gradient, selected, setSelected, apply }: {
  m: PaneModel; gradient: BgGradient; selected: number; setSelected: (i: number) => void; apply: (b: Background) => void;
}) {
  const { t } = useTranslation();
  const sel = selectedStop(gradient, selected);
  const stop = gradient.stops[sel];
  const applyGradient = (g: BgGradient) => apply({ kind: "gradient", value: sortedGradient(g) });
  const edit = (r: { gradient: BgGradient; selected: number }) => {
    setSelected(r.selected);
    applyGradient(r.gradient);
  };
  const bar = resolveBackground({ kind: "gradient", value: { ...gradient, angleDeg: 0, shape: "linear" } }, m.theme);
  const drawn = resolveBackground({ kind: "gradient", value: gradient }, m.theme);
  return (
    <Section title={t("dravo.bg.gradient")} testId="bg-gradient">
      <div className="mb-1">{t("dravo.bg.presets")}</div>
      <div className="grid grid-cols-6 gap-1">
        {GRADIENT_PRESETS.map(({ kind, accent }) => {
          const g = presetGradient(kind, accent);
          return (
            <button key={`${kind}-${accent}`} type="button" data-testid={`bg-preset-${kind}-${accent}`}
              aria-label={t("dravo.bg.presetOf", { kind: t(`dravo.bg.preset.${kind}`), color: t(`dravo.color.${accent}`) })}
              title={t("dravo.bg.presetOf", { kind: t(`dravo.bg.preset.${kind}`), color: t(`dravo.color.${accent}`) })}
              className="h-7 w-7 rounded border border-ui-border"
              style={{ background: cssBackground(resolveBackground({ kind: "gradient", value: g }, m.theme)) ?? undefined }}
              onClick={() => edit({ gradient: g, selected: 0 })} />
          );
        })}
      </div>
      <div className="mt-2">
        <LabelledSelect label={t("dravo.bg.type")} testId="bg-type" selectClassName="h-6" value={gradient.shape ?? "linear"}
          options={GRADIENT_SHAPES.map((s) => [s, t(`dravo.bg.type.${s}`)] as const)}
          onChange={(shape) => applyGradient({ ...gradient, shape })} />
      </div>
      {(gradient.shape ?? "linear") === "linear" && (
        <PaneNumber label={t("dravo.bg.angle")} testId="bg-angle" value={gradient.angleDeg ?? 0} decimals={1} limits={{ min: 0, max: 359.9 }} suffix="°"
          onCommit={(angleDeg) => applyGradient({ ...gradient, angleDeg })} />
      )}
      <div className="mt-2">{t("dravo.bg.stops")}</div>
      <div data-testid="bg-stops" className="relative my-1 h-5 rounded border border-ui-border" style={{ background: cssBackground(bar) ?? undefined }}>
        {gradient.stops.map((s, i) => (
          <button key={i} type="button" data-testid="bg-stop" aria-label={t("dravo.bg.stopN", { n: i + 1 })} aria-pressed={i === sel}
            className="absolute top-1/2 h-2.5 w-2.5 -translate-x-1/2 -translate-y-1/2 rounded-full border border-ui-fg"
            style={{
              left: `${s.pos * 100}%`,
              background: drawn.kind === "gradient" ? `#${drawn.stops[i]?.color ?? "FFFFFF"}` : undefined,
              boxShadow: i === sel ? ORANGE_RING : undefined,
            }}
            onClick={() => setSelected(i)} />
        ))}
      </div>
      <div className="flex gap-1">
        <button type="button" data-testid="bg-add-stop" disabled={!canAddStop(gradient)} className="rounded border border-ui-border px-2 py-0.5 hover:bg-ui-hover disabled:opacity-40"
          onClick={() => edit(addStop(gradient, sel))}>{t("dravo.bg.addStop")}</button>
        <button type="button" data-testid="bg-remove-stop" disabled={!canRemoveStop(gradient)} className="rounded border border-ui-border px-2 py-0.5 hover:bg-ui-hover disabled:opacity-40"
          onClick={() => edit(removeStop(gradient, sel))}>{t("dravo.bg.removeStop")}</button>
      </div>
      {stop && (
        <>
          <ColorRow label={t("dravo.bg.color")} pickerLabel={t("dravo.bg.stopColor")} value={stop.color} theme={m.theme}
            onSelect={(c) => c !== null && edit(changeStop(gradient, sel, { color: c }))} />
          <PaneNumber label={t("dravo.bg.position")} testId="bg-stop-position" value={stop.pos * 100} decimals={1} limits={{ min: 0, max: 100 }} suffix="%"
            onCommit={(v) => edit(changeStop(gradient, sel, { pos: round(v / 100, 4) }))} />
          <PaneNumber label={t("dravo.bg.transparency")} testId="bg-stop-transparency" value={(stop.transparency ?? 0) * 100} decimals={0} limits={{ min: 0, max: 100 }} suffix="%"
            onCommit={(v) => edit(changeStop(gradient, sel, { transparency: round(v / 100, 2) }))} />
        </>
      )}
    </Section>
  );
}

function PictureEditor({ store, m, apply }: { store: EditorStore; m: PaneModel; apply: (b: Background) => void }) {
  const { t } = useTranslation();
  const input = useRef<HTMLInputElement>(null);
  const pic: PictureFill | null = m.own?.kind === "picture" ? m.own.value : null;
  const [draft, setDraft] = useState<number | null>(null);
  const stored = Math.round((pic?.transparency ?? 0) * 100);
  const transparency = draft ?? stored;
  const change = (patch: Partial<PictureFill>) => {
    if (pic) apply({ kind: "picture", value: { ...pic, ...patch } });
  };
  const commitSlider = () => {
    if (draft !== null && draft !== stored) change({ transparency: draft / 100 });
    setDraft(null);
  };
  const tiled = pic?.tile === true;
  const tileOffset = pic?.tileOffset ?? [0, 0];
  const tileScale = pic?.tileScale ?? [1, 1];
  const offsets = pic?.offsets ?? [0, 0, 0, 0];
  const at = <T,>(list: readonly T[], i: number, v: T) => list.map((x, j) => (j === i ? v : x));
  return (
    <Section title={t("dravo.bg.pictureSource")} testId="bg-picture">
      <button type="button" data-testid="bg-insert-picture" className="rounded border border-ui-border px-2 py-0.5 hover:bg-ui-hover" onClick={() => input.current?.click()}>
        {t("dravo.bg.insertPicture")}
      </button>
      <FilePicker ref={input} testId="bg-picture-file" accept={BG_PICTURE_TYPES}
        onFile={(file) => {
          const options = { tile: pic?.tile ?? false, transparency: pic?.transparency ?? 0 };
          void readPickedFile(store, file, (bytesBase64) => setBackgroundPictureFile(store, m.target, { type: file.type, bytesBase64 }, options));
        }} />
      <label className={`mt-2 flex items-center gap-2 ${pic ? "" : "opacity-40"}`}>
        <input type="checkbox" data-testid="bg-tile" disabled={!pic} checked={tiled} onChange={(e) => change({ tile: e.currentTarget.checked })} />
        {t("dravo.bg.tile")}
      </label>
      <label className={`mt-2 flex flex-col gap-1 ${pic ? "" : "opacity-40"}`}>
        <span>{`${t("dravo.bg.transparency")} ${transparency} %`}</span>
        <input type="range" data-testid="bg-transparency" min={0} max={100} step={1} disabled={!pic} value={transparency}
          onChange={(e) => setDraft(e.currentTarget.valueAsNumber)} onPointerUp={commitSlider} onKeyUp={commitSlider} onBlur={commitSlider} />
      </label>
      {pic && tiled && (
        <>
          {(["offsetX", "offsetY"] as const).map((key, i) => (
            <PaneNumber key={key} label={t(`dravo.bg.${key}`)} value={tileOffset[i] / EMU_PER_PT} decimals={1} limits={{ min: -1000, max: 1000 }} suffix="pt"
              onCommit={(v) => change({ tileOffset: at(tileOffset, i, Math.round(v * EMU_PER_PT)) })} />
          ))}
          {(["scaleX", "scaleY"] as const).map((key, i) => (
            <PaneNumber key={key} label={t(`dravo.bg.${key}`)} value={tileScale[i] * 100} decimals={0} limits={{ min: 1, max: 1000 }} suffix="%"
              onCommit={(v) => change({ tileScale: at(tileScale, i, v / 100) })} />
          ))}
        </>
      )}
      {pic && !tiled &&
        // Stored left, top, right, bottom; shown left, right, top, bottom.
        ([["left", 0], ["right", 2], ["top", 1], ["bottom", 3]] as const).map(([side, i]) => (
          <PaneNumber key={side} label={t(`dravo.bg.offset.${side}`)} value={offsets[i] * 100} decimals={1} limits={{ min: -100, max: 100 }} suffix="%"
            onCommit={(v) => change({ offsets: at(offsets, i, round(v / 100, 4)) })} />
        ))}
    </Section>
  );
}

function PatternEditor({ m, pattern, apply }: { m: PaneModel; pattern: PatternFill; apply: (b: Background) => void }) {
  const { t } = useTranslation();
  const drawn = resolveBackground({ kind: "pattern", value: pattern }, m.theme);
  const fg = drawn.kind === "pattern" ? drawn.fg : "000000";
  const bg = drawn.kind === "pattern" ? drawn.bg : "FFFFFF";
  const set = (p: Partial<PatternFill>) => apply({ kind: "pattern", value: { ...pattern, ...p } });
  return (
    <Section title={t("dravo.bg.pattern")} testId="bg-pattern">
      <div className="grid grid-cols-8 gap-0.5">
        {PATTERN_PRESETS.map((preset) => (
          <button key={preset} type="button" data-testid={`bg-pattern-${preset}`} aria-label={t(`dravo.pattern.${preset}`)} title={t(`dravo.pattern.${preset}`)}
            aria-pressed={preset === pattern.preset} className="h-6 w-6 border border-ui-border"
            style={{ background: `url("${patternTile(preset, fg, bg, 2)}") repeat`, boxShadow: preset === pattern.preset ? ORANGE_RING : undefined }}
            onClick={() => set({ preset })} />
        ))}
      </div>
      <ColorRow label={t("dravo.bg.foreground")} value={pattern.fg} theme={m.theme} onSelect={(c) => c !== null && set({ fg: c })} />
      <ColorRow label={t("dravo.bg.background")} value={pattern.bg} theme={m.theme} onSelect={(c) => c !== null && set({ bg: c })} />
    </Section>
  );
}

function PaneBody({ store, m }: { store: EditorStore; m: PaneModel }) {
  const { t } = useTranslation();
  const [local, setLocal] = useState<FillKind | null>(null);
  const [selected, setSelected] = useState(0);
  const kind = shownFillKind(local, m.own, m.effective);
  const gradient = editedGradient(m.own, m.effective);
  const pattern = m.own?.kind === "pattern" ? m.own.value : DEFAULT_PATTERN;
  const ownSolid = m.own?.kind === "fill" && m.own.value.kind === "solid" ? m.own.value.value : null;
  const hide = m.hide ?? undefined;
  const apply = (fill: Background | null) => {
    setLocal(null);
    void setBackgroundOf(store, m.target, fill, hide);
  };
  const solid = (c: Color): Background => ({ kind: "fill", value: { kind: "solid", value: c } });
  const pick = (k: FillKind) => {
    if (k === "solid") apply(solid(ownSolid ?? { kind: "theme", value: { slot: "light1", tint: 0 } }));
    else if (k === "gradient") apply({ kind: "gradient", value: gradient });
    else if (k === "pattern") apply({ kind: "pattern", value: pattern });
    else setLocal("picture");
  };
  return (
    <>
      <fieldset className="mt-2">
        <legend className="mb-1 font-semibold">{t("dravo.bg.fill")}</legend>
        {FILL_KINDS.map((k) => (
          <label key={k} className="flex items-center gap-2 py-0.5">
            <input type="radio" name="bg-kind" data-testid={`bg-kind-${k}`} checked={kind === k} onChange={() => pick(k)} />
            {t(KIND_LABELS[k])}
          </label>
        ))}
      </fieldset>
      {m.hide !== null && (
        <label className="mt-2 flex items-center gap-2">
          <input type="checkbox" data-testid="bg-hide" checked={m.hide}
            onChange={(e) => void setBackgroundOf(store, m.target, m.own, e.currentTarget.checked)} />
          {t("dravo.bg.hideGraphics")}
        </label>
      )}
      {kind === "solid" && (
        <Section title={t("dravo.bg.solid")} testId="bg-solid">
          <ColorRow label={t("dravo.bg.color")} value={ownSolid} theme={m.theme} onSelect={(c) => apply(c === null ? null : solid(c))} />
        </Section>
      )}
      {kind === "gradient" && <GradientEditor m={m} gradient={gradient} selected={selected} setSelected={setSelected} apply={apply} />}
      {kind === "picture" && <PictureEditor store={store} m={m} apply={apply} />}
      {kind === "pattern" && <PatternEditor m={m} pattern={pattern} apply={apply} />}
      <div className="mt-4 flex flex-wrap gap-2 border-t border-ui-border pt-2">
        {!m.inMaster && (
          <button type="button" data-testid="bg-apply-all" className="rounded border border-ui-border px-2 py-1 hover:bg-ui-hover" onClick={() => void applyBackgroundToAll(store)}>
            {t("dravo.applyAll")}
          </button>
        )}
        <button type="button" data-testid="bg-reset" disabled={!m.own && !m.hide} className="rounded border border-ui-border px-2 py-1 hover:bg-ui-hover disabled:opacity-40"
          onClick={() => void setBackgroundOf(store, m.target, null, m.hide === null ? undefined : false)}>
          {t("dravo.resetBg")}
        </button>
      </div>
    </>
  );
}

const targetKey = (target: BackgroundTarget): string =>
  target.kind === "slides" ? `slides:${target.value.join(",")}` : target.kind === "layout" ? `layout:${target.value}` : "master";

export function BackgroundPane({ store }: { store: EditorStore }) {
  const { t } = useTranslation();
  const state = useEditorState(store);
  if (!state.bgPane || !state.pres) return null;
  const m = paneModel(store, state, t);
  return (
    <aside data-testid="bg-pane" className="flex w-64 shrink-0 flex-col overflow-auto border-l border-ui-border bg-ui-panel p-3 text-xs text-ui-fg">
      <div className="flex items-center justify-between">
        <h2 className="text-sm font-bold">{t("dravo.bg.format")}</h2>
        <button type="button" data-testid="bg-pane-close" aria-label={t("common.close")} title={t("common.close")}
          className="h-8 w-8 rounded hover:bg-ui-hover" onClick={() => toggleBgPane(store, false)}>
          ×
        </button>
      </div>
      {m && (
        <>
          <div data-testid="bg-target" className="text-ui-muted">{m.targetLabel}</div>
          {/* A new slide or design target starts without a picked kind and with the first stop. */}
          <PaneBody key={targetKey(m.target)} store={store} m={m} />
        </>
      )}
    </aside>
  );
}
