// The rules of the time fields on the Transitions and Animations tabs, with
// no page: what a typed text stores, what a spin step gives, when the
// steppers are enabled, what the advance-after clock shows and reads, and the
// animation painter's click rule (one click arms one-shot, a second click
// within the wait arms sticky).

import { FIELD_MAX_MS, SPIN_STEP_MS, clockText, limitTime, readClock, readSeconds, secondsText } from "../../render/effects/catalogue";

export interface TimeBounds {
  readonly min: number;
  /** 59000 when not given. */
  readonly max?: number;
}

const maxOf = (b: TimeBounds): number => b.max ?? FIELD_MAX_MS;
const clamp = (ms: number, b: TimeBounds): number => Math.min(maxOf(b), Math.max(b.min, ms));

/** The text a time field shows for a value: seconds, at most two decimals, no trailing zeros. */
export const timeFieldText = (ms: number): string => secondsText(ms);

/** A typed seconds text as stored milliseconds within the field's bounds, or null when it is rejected. */
export function parseTimeField(text: string, bounds: TimeBounds): number | null {
  const ms = readSeconds(text);
  return ms === null ? null : clamp(limitTime(ms), bounds);
}

/** What leaving a time field with a text does: nothing, revert to the shown value, or commit a value. */
export type FieldOutcome = { readonly kind: "keep" } | { readonly kind: "revert" } | { readonly kind: "commit"; readonly ms: number };

/** The outcome of committing `text` while the field shows `ms`: only a text that differs from the shown one commits. */
export function commitTimeField(text: string, ms: number, bounds: TimeBounds): FieldOutcome {
  if (text === timeFieldText(ms)) return { kind: "keep" };
  const next = parseTimeField(text, bounds);
  return next === null ? { kind: "revert" } : { kind: "commit", ms: next };
}

/** One 250 ms step up or down from a value, to the next multiple of the step, within the bounds. */
export function stepTime(ms: number, up: boolean, bounds: TimeBounds): number {
  const q = ms / SPIN_STEP_MS;
  const next = up ? (Math.floor(q + 1e-9) + 1) * SPIN_STEP_MS : (Math.ceil(q - 1e-9) - 1) * SPIN_STEP_MS;
  return clamp(next, bounds);
}

/** Whether a stepper is enabled: ▲ below the maximum, ▼ above the minimum. */
export const canStep = (ms: number, up: boolean, bounds: TimeBounds): boolean => (up ? ms < maxOf(bounds) : ms > bounds.min);

/** The advance-after clock text: "mm:ss.hh". */
export const advanceText = (ms: number): string => clockText(ms);

/** A typed advance-after text ("ss", "ss.hh" or "m:ss.hh", comma or point) as milliseconds, or null. */
export function parseAdvance(text: string): number | null {
  const ms = readClock(text);
  return ms === null ? null : limitTime(ms);
}

/** The outcome of committing an advance-after text while it shows `ms`. */
export function commitAdvance(text: string, ms: number): FieldOutcome {
  if (text === advanceText(ms)) return { kind: "keep" };
  const next = parseAdvance(text);
  return next === null ? { kind: "revert" } : { kind: "commit", ms: next };
}

/** The wait within which a second click on the painter makes a double click. */
export const PAINTER_WAIT_MS = 250;

export interface PainterTimer {
  set(f: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

const windowTimer: PainterTimer = {
  set: (f, ms) => setTimeout(f, ms),
  clear: (h) => clearTimeout(h as ReturnType<typeof setTimeout>),
};

/**
 * The painter button's clicks: a click waits; if no second click comes
 * within the wait it arms one-shot (`toggle(false)`), a second click within
 * it arms sticky (`toggle(true)`) at once. Each armed-or-disarmed change is
 * one `toggle`.
 */
export class PainterClicks {
  private pending: unknown = null;

  constructor(private readonly toggle: (sticky: boolean) => void, private readonly timer: PainterTimer = windowTimer) {}

  click(): void {
    if (this.pending !== null) {
      this.timer.clear(this.pending);
      this.pending = null;
      this.toggle(true);
      return;
    }
    this.pending = this.timer.set(() => {
      this.pending = null;
      this.toggle(false);
    }, PAINTER_WAIT_MS);
  }

  /** Drops a click still waiting (the button went away). */
  dispose(): void {
    if (this.pending !== null) this.timer.clear(this.pending);
    this.pending = null;
  }
}
