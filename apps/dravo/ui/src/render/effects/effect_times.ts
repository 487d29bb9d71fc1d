// Effect and transition times: their limits, and the seconds and clock
// texts the timing fields show and read.

export const DURATION_MIN_MS = 10;
export const FIELD_MAX_MS = 59000;
export const TIME_MAX_MS = 4294967295;
export const SPIN_STEP_MS = 250;

/** Rounded to whole milliseconds and limited to 0..4294967295; a non-finite value is 0. */
export function limitTime(ms: number): number {
  if (!Number.isFinite(ms)) return 0;
  return Math.min(TIME_MAX_MS, Math.max(0, Math.round(ms)));
}
const within = (ms: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, limitTime(ms)));
export const animationDurationMs = (ms: number): number => within(ms, DURATION_MIN_MS, FIELD_MAX_MS);
export const delayMs = (ms: number): number => within(ms, 0, FIELD_MAX_MS);
export const transitionDurationMs = (ms: number): number => within(ms, 0, FIELD_MAX_MS);

/** Seconds with at most two decimals, shortest form: 500 → "0.5". */
export function secondsText(ms: number): string {
  const v = Math.round(ms / 10) / 100;
  return String(Object.is(v, -0) ? 0 : v);
}

const DECIMAL = /^\+?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/;

/** A typed seconds field as milliseconds, or null when it is not a number ≥ 0. */
export function readSeconds(text: string): number | null {
  const t = text.trim().replace(",", ".");
  if (!DECIMAL.test(t)) return null;
  const v = Number(t);
  return Number.isFinite(v) && v >= 0 ? Math.round(v * 1000) : null;
}

/** Minutes and seconds with two decimals: 65250 → "01:05.25"; negative shows as "00:00.00". */
export function clockText(ms: number): string {
  const hundredths = Number.isFinite(ms) && ms > 0 ? Math.round(ms / 10) : 0;
  const minutes = Math.floor(hundredths / 6000);
  const rest = hundredths - minutes * 6000;
  const secs = `${Math.floor(rest / 100)}.${String(rest % 100).padStart(2, "0")}`;
  return `${String(minutes).padStart(2, "0")}:${secs.padStart(5, "0")}`;
}

const CLOCK = /^(?:(\d+):)?(\d+(?:[.,]\d*)?|[.,]\d+)$/;

/** A typed clock field ("mm:ss.hh", minutes optional) as milliseconds, or null. */
export function readClock(text: string): number | null {
  const m = CLOCK.exec(text.trim());
  if (!m) return null;
  const minutes = m[1] ? Number(m[1]) : 0;
  const seconds = Number(m[2].replace(",", "."));
  const ms = Math.round((minutes * 60 + seconds) * 1000);
  return Number.isFinite(ms) ? ms : null;
}

/** One 250 ms spinner step from a value: to the next multiple above (up) or below (down), within min..59000. */
export function spinStep(ms: number, up: boolean, min = 0): number {
  const v = limitTime(ms);
  const next = up ? Math.floor(v / SPIN_STEP_MS) * SPIN_STEP_MS + SPIN_STEP_MS : Math.ceil(v / SPIN_STEP_MS) * SPIN_STEP_MS - SPIN_STEP_MS;
  return Math.min(FIELD_MAX_MS, Math.max(min, next));
}
