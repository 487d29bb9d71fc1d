// The time fields of the timing tabs: the spin field in seconds (and its
// touch form for the compact layout's timing sheet) and the advance-after
// clock field. The text is committed on Enter or on leaving the box, only
// when it changed; a rejected text or Escape puts the shown value back.

import { useEffect, useRef, useState, type KeyboardEvent } from "react";

import { advanceText, canStep, commitAdvance, commitTimeField, stepTime, timeFieldText, type FieldOutcome, type TimeBounds } from "./timing_fields";

export interface TimeFieldProps {
  readonly label: string;
  readonly ms: number;
  readonly min: number;
  /** 59000 when not given. */
  readonly max?: number;
  readonly disabled?: boolean;
  readonly onCommit: (ms: number) => void;
}

/** The text box's state: the text typed, put back to the shown one whenever the value changes. */
function useFieldText(shown: string): [string, (s: string) => void] {
  const [text, setText] = useState(shown);
  useEffect(() => setText(shown), [shown]);
  return [text, setText];
}

/**
 * Sends a committed value once: until the value shown changes, committing
 * the same value again (Enter, then leaving the box before the change has
 * come back) sends nothing more.
 */
function useCommitOnce(ms: number, onCommit: (ms: number) => void): (next: number) => void {
  const sent = useRef<{ from: number; to: number } | null>(null);
  return (next) => {
    if (next === ms) return;
    if (sent.current && sent.current.from === ms && sent.current.to === next) return;
    sent.current = { from: ms, to: next };
    onCommit(next);
  };
}

function useTimeField({ ms, min, max, onCommit }: TimeFieldProps) {
  const bounds: TimeBounds = max === undefined ? { min } : { min, max };
  const shown = timeFieldText(ms);
  const [text, setText] = useFieldText(shown);
  const send = useCommitOnce(ms, onCommit);
  const apply = (outcome: FieldOutcome) => {
    if (outcome.kind === "commit") {
      // The stored value may read the same as before (a clamped text): show it again at once.
      setText(timeFieldText(outcome.ms));
      send(outcome.ms);
    } else setText(shown);
  };
  const commit = () => apply(commitTimeField(text, ms, bounds));
  const step = (up: boolean) => {
    if (!canStep(ms, up, bounds)) return;
    const next = stepTime(ms, up, bounds);
    if (next !== ms) onCommit(next);
  };
  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key === "ArrowUp" || e.key === "ArrowDown") {
      e.preventDefault();
      step(e.key === "ArrowUp");
    } else if (e.key === "Enter" && e.target instanceof HTMLInputElement) {
      e.preventDefault();
      commit();
    } else if (e.key === "Escape" && e.target instanceof HTMLInputElement && text !== shown) {
      e.preventDefault();
      e.stopPropagation();
      setText(shown);
    }
  };
  return { bounds, text, setText, commit, step, onKeyDown };
}

/** A 64-pixel box in seconds with stacked ▲ and ▼ buttons. */
export function TimeSpinField(props: TimeFieldProps) {
  const { label, ms, disabled } = props;
  const f = useTimeField(props);
  const stepper = (up: boolean) => (
    <button type="button" tabIndex={-1} aria-label={`${label} ${up ? "+" : "−"}`} disabled={disabled || !canStep(ms, up, f.bounds)}
      className="flex h-3 w-4 items-center justify-center text-[7px] leading-none hover:bg-ui-hover disabled:opacity-40"
      onClick={() => f.step(up)}>
      {up ? "▲" : "▼"}
    </button>
  );
  return (
    <span data-testid={`spin-${label}`} className={`inline-flex items-center ${disabled ? "opacity-60" : ""}`} onKeyDown={disabled ? undefined : f.onKeyDown}>
      <input type="text" inputMode="decimal" aria-label={label} disabled={disabled} value={f.text}
        className="h-6 w-16 rounded-l border border-ui-border bg-ui-panel px-1 text-right text-xs"
        onChange={(e) => f.setText(e.currentTarget.value)} onBlur={f.commit} />
      <span className="flex flex-col">
        {stepper(true)}
        {stepper(false)}
      </span>
    </span>
  );
}

/** The touch form: "−", an 80-pixel box and "+", each at least 44 × 44. */
export function TouchTimeSpinField(props: TimeFieldProps) {
  const { label, ms, disabled } = props;
  const f = useTimeField(props);
  const stepper = (up: boolean) => (
    <button type="button" aria-label={`${label} ${up ? "+" : "−"}`} disabled={disabled || !canStep(ms, up, f.bounds)}
      className="flex min-h-11 min-w-11 items-center justify-center rounded border border-ui-border text-lg disabled:opacity-40"
      onClick={() => f.step(up)}>
      {up ? "+" : "−"}
    </button>
  );
  return (
    <span data-testid={`touch-spin-${label}`} className="inline-flex items-center gap-1" onKeyDown={disabled ? undefined : f.onKeyDown}>
      {stepper(false)}
      <input type="text" inputMode="decimal" aria-label={label} disabled={disabled} value={f.text}
        className="min-h-11 w-20 rounded border border-ui-border bg-ui-panel px-1 text-right text-sm"
        onChange={(e) => f.setText(e.currentTarget.value)} onBlur={f.commit} />
      {stepper(true)}
    </span>
  );
}

export interface AdvanceFieldProps {
  readonly label: string;
  readonly ms: number;
  readonly width?: number;
  readonly disabled?: boolean;
  readonly onCommit: (ms: number) => void;
}

/** The advance-after time as "mm:ss.hh". */
export function AdvanceField({ label, ms, width = 80, disabled, onCommit }: AdvanceFieldProps) {
  const shown = advanceText(ms);
  const [text, setText] = useFieldText(shown);
  const send = useCommitOnce(ms, onCommit);
  const commit = () => {
    const outcome = commitAdvance(text, ms);
    if (outcome.kind === "commit") {
      setText(advanceText(outcome.ms));
      send(outcome.ms);
    } else setText(shown);
  };
  return (
    <input type="text" inputMode="decimal" aria-label={label} title={label} disabled={disabled} value={text} style={{ width }}
      className="h-6 rounded border border-ui-border bg-ui-panel px-1 text-right text-xs disabled:opacity-60"
      onChange={(e) => setText(e.currentTarget.value)} onBlur={commit}
      onKeyDown={(e) => {
        if (e.key === "Enter") {
          e.preventDefault();
          commit();
        } else if (e.key === "Escape" && text !== shown) {
          e.preventDefault();
          e.stopPropagation();
          setText(shown);
        }
      }} />
  );
}
