// The timing dialog: the effect, timing and text-animation settings of the
// target animations in three tabs. It opens on the first target's values
// and OK sends one patch of what differs, applied to every target.

import { useId, useRef, useState, type ReactNode } from "react";

import { useEditorState } from "../../../document/react";
import { LabelledSelect } from "../../controls/fields";
import { useTranslation } from "../../../platform/ui_language/react";
import type { Animation, AnimationTrigger, Shape } from "../../../platform/model/generated";
import { DURATION_MIN_MS, effectLabel, FIELD_MAX_MS, secondsText, spinStep, TRIGGERS, triggerLabel } from "../../../render/effects/catalogue";
import type { EditorStore } from "../../../document/store/editor_store";
import { targetAnimations, updateAnimations } from "../../../document/store/ops/animations";
import { currentSlide } from "../../../document/store/ops/context";
import type { DialogOf } from "../../../document/store/state";
import { DialogFrame } from "../../controls/Dialog";
import { DialogButtons } from "../../controls/fields";
import { shapeLabel } from "./rows";
import { commitOnBlurOrEnter } from "../../controls/commit_field";
import {
  autoReverseEnabled, delayPercentShown, durationEnabled, GROUP_CHOICES, groupChoice, initialTiming, iterateChoice, readDelayPercent,
  readTimeField, repeatChoices, repeatId, repeatOfId, slideBookmarks, startOnFor, TIMING_TABS, timingPatch, triggerStartChoice,
  withGroup, withIterate, type GroupChoice, type IterateChoice, type TimingTab, type TimingValues, type TriggerStartChoice,
} from "./timing";

const TAB_LABELS: Record<TimingTab, string> = {
  effect: "dravo.timingDlg.effect", timing: "dravo.timingDlg.timing", text: "dravo.timingDlg.text",
};

function Check({ label, checked, disabled, onChange, testId }: { label: string; checked: boolean; disabled?: boolean; onChange: (v: boolean) => void; testId: string }) {
  return (
    <label className={`flex items-center gap-2 py-0.5 text-sm ${disabled ? "opacity-50" : ""}`}>
      <input type="checkbox" data-testid={testId} checked={checked} disabled={disabled} onChange={(e) => onChange(e.currentTarget.checked)} />
      {label}
    </label>
  );
}

function Row({ label, htmlFor, children }: { label: string; htmlFor?: string; children: ReactNode }) {
  return (
    <div className="flex items-center gap-2 py-0.5">
      <label htmlFor={htmlFor} className="w-32 shrink-0 text-sm">{label}</label>
      {children}
    </div>
  );
}

/** A seconds field with spin buttons; it reads on Enter or when it loses focus. */
function TimeField({ id, name, value, min, disabled, onChange, testId }: {
  id: string; name?: string; value: number; min: number; disabled?: boolean; onChange: (ms: number) => void; testId: string;
}) {
  const [text, setText] = useState<string | null>(null);
  // Only typed text is read: leaving the field untouched changes nothing.
  const commit = (typed: string) => {
    if (text === null) return;
    setText(null);
    onChange(readTimeField(typed, value, min, FIELD_MAX_MS));
  };
  const spin = (up: boolean) => onChange(spinStep(value, up, min));
  return (
    <span className="flex items-center">
      <input
        id={id}
        type="text"
        inputMode="decimal"
        autoComplete="off"
        aria-label={name}
        data-testid={testId}
        disabled={disabled}
        value={text ?? secondsText(value)}
        onChange={(e) => setText(e.currentTarget.value)}
        {...commitOnBlurOrEnter(commit, (e) => {
          if (e.key === "ArrowUp" || e.key === "ArrowDown") {
            e.preventDefault();
            spin(e.key === "ArrowUp");
          }
        })}
        className="h-7 w-20 rounded-l border border-ui-border bg-ui-bg px-1 text-right text-sm disabled:opacity-50"
      />
      <span className="flex flex-col">
        <button type="button" tabIndex={-1} disabled={disabled} className="h-3.5 border border-l-0 border-ui-border px-1 text-[8px] leading-none" onClick={() => spin(true)}>▲</button>
        <button type="button" tabIndex={-1} disabled={disabled} className="h-3.5 border border-l-0 border-t-0 border-ui-border px-1 text-[8px] leading-none" onClick={() => spin(false)}>▼</button>
      </span>
    </span>
  );
}

function EffectTab({ a, v, set }: { a: Animation; v: TimingValues; set: (p: Partial<TimingValues>) => void }) {
  const { t } = useTranslation();
  const pctId = useId();
  const [pctText, setPctText] = useState<string | null>(null);
  const choices: [IterateChoice, string][] = [
    ["all", t("dravo.timingDlg.allAtOnce")], ["word", t("dravo.timingDlg.byWord")], ["letter", t("dravo.timingDlg.byLetter")],
  ];
  const commitPct = (text: string) => {
    if (pctText === null) return;
    setPctText(null);
    if (v.iterate) set({ iterate: { ...v.iterate, delayPct: readDelayPercent(text) } });
  };
  return (
    <div data-testid="timing-tab-effect">
      <LabelledSelect label={t("dravo.timingDlg.animateText")} testId="timing-iterate" value={iterateChoice(v.iterate)} options={choices} onChange={(c) => set({ iterate: withIterate(v.iterate, c) })} />
      <div className="flex items-center gap-2 py-0.5">
        <input
          id={pctId}
          type="number"
          min={0}
          max={100}
          data-testid="timing-delay-pct"
          disabled={!v.iterate}
          value={pctText ?? String(delayPercentShown(v.iterate))}
          onChange={(e) => setPctText(e.currentTarget.value)}
          onBlur={(e) => commitPct(e.currentTarget.value)}
          className="h-7 w-20 rounded border border-ui-border bg-ui-bg px-1 text-right text-sm disabled:opacity-50"
        />
        <label htmlFor={pctId} className="text-sm">{t("dravo.timingDlg.delayBetween")}</label>
      </div>
      <Check label={t("dravo.timingDlg.autoReverse")} testId="timing-auto-reverse" checked={v.autoReverse} disabled={!autoReverseEnabled(a)} onChange={(autoReverse) => set({ autoReverse })} />
    </div>
  );
}

function TimingTabView({ a, v, set, shapes }: { a: Animation; v: TimingValues; set: (p: Partial<TimingValues>) => void; shapes: readonly Shape[] }) {
  const { t } = useTranslation();
  const startId = useId();
  const delayId = useId();
  const durationId = useId();
  const repeatIdFor = useId();
  const radio = useId();
  const bookmarks = slideBookmarks(shapes);
  const start = triggerStartChoice(v.startOn);
  const choose = (choice: TriggerStartChoice) => {
    const startOn = startOnFor(choice, a.shape, shapes);
    if (startOn !== undefined) set({ startOn });
  };
  const bookmarkKey = (b: { shape: number; name: string }) => JSON.stringify([b.shape, b.name]);
  return (
    <div data-testid="timing-tab-timing">
      <Row label={t("dravo.start")} htmlFor={startId}>
        <select id={startId} data-testid="timing-trigger" value={v.trigger} onChange={(e) => set({ trigger: e.currentTarget.value as AnimationTrigger })} className="h-7 rounded border border-ui-border bg-ui-bg px-1 text-sm">
          {TRIGGERS.map((tr) => <option key={tr} value={tr}>{t(triggerLabel(tr))}</option>)}
        </select>
      </Row>
      <Row label={t("dravo.delayS")} htmlFor={delayId}>
        <TimeField id={delayId} testId="timing-delay" value={v.delayMs} min={0} onChange={(delayMs) => set({ delayMs })} />
      </Row>
      <Row label={t("dravo.durationS")} htmlFor={durationId}>
        <TimeField id={durationId} name={t("dravo.animDuration")} testId="timing-duration" value={v.durationMs} min={DURATION_MIN_MS} disabled={!durationEnabled(a)} onChange={(durationMs) => set({ durationMs })} />
      </Row>
      <Row label={t("dravo.timingDlg.repeat")} htmlFor={repeatIdFor}>
        <select id={repeatIdFor} data-testid="timing-repeat" value={repeatId(v.repeat)} onChange={(e) => set({ repeat: repeatOfId(e.currentTarget.value) })} className="h-7 rounded border border-ui-border bg-ui-bg px-1 text-sm">
          {repeatChoices(a.repeat ?? null).map((c) => <option key={c.id} value={c.id}>{c.key ? t(c.key) : c.text}</option>)}
        </select>
      </Row>
      <Check label={t("dravo.timingDlg.rewind")} testId="timing-rewind" checked={v.rewind} onChange={(rewind) => set({ rewind })} />
      <fieldset className="mt-2 border-t border-ui-border pt-1">
        <legend className="pr-2 text-sm font-semibold">{t("dravo.timingDlg.triggers")}</legend>
        <label className="flex items-center gap-2 py-0.5 text-sm">
          <input type="radio" name={radio} data-testid="timing-start-sequence" checked={start === "sequence"} onChange={() => choose("sequence")} />
          {t("dravo.timingDlg.inSequence")}
        </label>
        <div className="flex items-center gap-2 py-0.5 text-sm">
          <label className="flex items-center gap-2">
            <input type="radio" name={radio} data-testid="timing-start-click" disabled={shapes.length === 0} checked={start === "click"} onChange={() => choose("click")} />
            {t("dravo.timingDlg.onClickOf")}
          </label>
          <select
            data-testid="timing-click-shape"
            aria-label={t("dravo.timingDlg.onClickOf")}
            disabled={start !== "click"}
            value={v.startOn?.kind === "click" ? String(v.startOn.value) : ""}
            onChange={(e) => set({ startOn: { kind: "click", value: Number(e.currentTarget.value) } })}
            className="h-7 min-w-0 flex-1 rounded border border-ui-border bg-ui-bg px-1 text-sm disabled:opacity-50"
          >
            {start !== "click" && <option value="" />}
            {shapes.map((s) => <option key={s.id} value={String(s.id)}>{shapeLabel(s, s.id, t)}</option>)}
          </select>
        </div>
        <div className="flex items-center gap-2 py-0.5 text-sm">
          <label className="flex items-center gap-2">
            <input type="radio" name={radio} data-testid="timing-start-bookmark" disabled={bookmarks.length === 0} checked={start === "bookmark"} onChange={() => choose("bookmark")} />
            {t("dravo.timingDlg.onBookmark")}
          </label>
          <select
            data-testid="timing-bookmark"
            aria-label={t("dravo.timingDlg.onBookmark")}
            disabled={start !== "bookmark"}
            value={v.startOn?.kind === "bookmark" ? bookmarkKey(v.startOn.value) : ""}
            onChange={(e) => {
              const [shape, name] = JSON.parse(e.currentTarget.value) as [number, string];
              set({ startOn: { kind: "bookmark", value: { shape, name } } });
            }}
            className="h-7 min-w-0 flex-1 rounded border border-ui-border bg-ui-bg px-1 text-sm disabled:opacity-50"
          >
            {start !== "bookmark" && <option value="" />}
            {bookmarks.map((b) => <option key={bookmarkKey(b)} value={bookmarkKey(b)}>{b.name}</option>)}
          </select>
        </div>
      </fieldset>
    </div>
  );
}

function TextTab({ v, set }: { v: TimingValues; set: (p: Partial<TimingValues>) => void }) {
  const { t } = useTranslation();
  const options = GROUP_CHOICES.map((c): [GroupChoice, string] => [
    c,
    c === "one" ? t("dravo.opt.asOneObject") : c === "0" ? t("dravo.timingDlg.allParagraphs") : t("dravo.timingDlg.byLevel", { n: Number(c) }),
  ]);
  const build = v.build;
  return (
    <div data-testid="timing-tab-text">
      <LabelledSelect label={t("dravo.timingDlg.groupText")} testId="timing-group" value={groupChoice(build)} options={options} onChange={(c) => set({ build: withGroup(build, c) })} />
      <Check label={t("dravo.timingDlg.attachedShape")} testId="timing-attached" checked={build?.animateBackground === true} disabled={!build} onChange={(animateBackground) => build && set({ build: { ...build, animateBackground } })} />
      <Check label={t("dravo.timingDlg.reverse")} testId="timing-reverse" checked={build?.reverse === true} disabled={!build} onChange={(reverse) => build && set({ build: { ...build, reverse } })} />
    </div>
  );
}

function TimingForm({ store, first, shapes, tab: openTab, onClose }: { store: EditorStore; first: Animation; shapes: readonly Shape[]; tab: TimingTab; onClose: () => void }) {
  const { t } = useTranslation();
  const [tab, setTab] = useState<TimingTab>(openTab);
  const [values, setValues] = useState<TimingValues>(() => initialTiming(first));
  // The latest values, also those a field commits as OK is pressed.
  const latest = useRef(values);
  const set = (p: Partial<TimingValues>) => {
    latest.current = { ...latest.current, ...p };
    setValues(latest.current);
  };
  return (
    <DialogFrame open title={t(effectLabel(first.effect, first.kind))} onClose={onClose} testId="anim-timing-dialog">
      <form
        className="w-[480px] max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          const patch = timingPatch(first, latest.current);
          onClose();
          if (Object.keys(patch).length > 0) void updateAnimations(store, patch);
        }}
      >
        <div role="tablist" className="mb-3 flex gap-4 border-b border-ui-border">
          {TIMING_TABS.map((id) => (
            <button
              key={id}
              type="button"
              role="tab"
              data-testid={`timing-tab-${id}-button`}
              aria-selected={tab === id}
              className={`pb-1 text-sm ${tab === id ? "border-b-2 border-orange-500 font-bold" : ""}`}
              onClick={() => setTab(id)}
            >
              {t(TAB_LABELS[id])}
            </button>
          ))}
        </div>
        {tab === "effect" && <EffectTab a={first} v={values} set={set} />}
        {tab === "timing" && <TimingTabView a={first} v={values} set={set} shapes={shapes} />}
        {tab === "text" && <TextTab v={values} set={set} />}
        <DialogButtons onCancel={onClose} />
      </form>
    </DialogFrame>
  );
}

/** The dialog for an "animTiming" descriptor; nothing without a current slide or a target animation. */
export function TimingDialog({ store, dialog, onClose }: { store: EditorStore; dialog: DialogOf<"animTiming">; onClose: () => void }) {
  useEditorState(store);
  const slide = currentSlide(store);
  const first = slide ? targetAnimations(store)[0] : undefined;
  if (!slide || !first) return null;
  const tab = dialog.tab && TIMING_TABS.includes(dialog.tab) ? dialog.tab : "effect";
  return <TimingForm key={first.id} store={store} first={first} shapes={slide.shapes ?? []} tab={tab} onClose={onClose} />;
}
