// The show's clocks: the presenter console's elapsed and slide timers and
// the rehearsal's record of how long each slide stayed on screen. All times
// are milliseconds of the wall clock, passed in.
//
// API (all pure):
// - formatClock(ms) → "mm:ss" or "h:mm:ss" (whole seconds)
// - consoleTimers: startConsole(t), elapsedMs / slideMs (rec, t), togglePause, resetConsole, consoleSlideChanged
// - rehearsal: startRehearsal(t), leaveSlide(rec, slide, t), toggleRehearsalPause, repeatSlide,
//   rehearsalSlideMs / rehearsalTotalMs (rec, slide, t)

const two = (n: number) => String(n).padStart(2, "0");

/** Hours, minutes and seconds separated by colons from one hour on, else minutes and seconds. */
export function formatClock(ms: number): string {
  const total = Math.max(0, Math.floor(ms / 1000));
  const h = Math.floor(total / 3600), m = Math.floor((total % 3600) / 60), s = total % 60;
  return h > 0 ? `${h}:${two(m)}:${two(s)}` : `${two(m)}:${two(s)}`;
}

export interface ConsoleTimer {
  readonly start: number;
  readonly slideStart: number;
  readonly pausedAt: number | null;
  readonly pausedMs: number;
  readonly slidePausedMs: number;
}

export const startConsole = (t: number): ConsoleTimer => ({ start: t, slideStart: t, pausedAt: null, pausedMs: 0, slidePausedMs: 0 });

const pauseNow = (r: ConsoleTimer, t: number) => (r.pausedAt === null ? 0 : t - r.pausedAt);

export const elapsedMs = (r: ConsoleTimer, t: number): number => Math.max(0, t - r.start - r.pausedMs - pauseNow(r, t));

export const slideMs = (r: ConsoleTimer, t: number): number => Math.max(0, t - r.slideStart - r.slidePausedMs - pauseNow(r, t));

export function togglePause(r: ConsoleTimer, t: number): ConsoleTimer {
  if (r.pausedAt === null) return { ...r, pausedAt: t };
  const p = t - r.pausedAt;
  return { ...r, pausedAt: null, pausedMs: r.pausedMs + p, slidePausedMs: r.slidePausedMs + p };
}

/** A fresh record at t, still paused (from t) when it was paused. */
export const resetConsole = (r: ConsoleTimer, t: number): ConsoleTimer => ({ ...startConsole(t), pausedAt: r.pausedAt === null ? null : t });

export function consoleSlideChanged(r: ConsoleTimer, t: number): ConsoleTimer {
  const paused = r.pausedAt !== null;
  return { ...r, slideStart: t, slidePausedMs: 0, pausedMs: r.pausedMs + pauseNow(r, t), pausedAt: paused ? t : null };
}

export interface Rehearsal {
  /** Slide id → ms booked on screen. */
  readonly times: ReadonlyMap<number, number>;
  readonly slideStart: number;
  readonly paused: number | null;
  readonly ask: boolean;
}

export const startRehearsal = (t: number): Rehearsal => ({ times: new Map(), slideStart: t, paused: null, ask: false });

const segment = (r: Rehearsal, t: number) => Math.max(0, (r.paused ?? t) - r.slideStart);

/** Books the shown slide's segment and starts the next one at t (a running pause restarts at t). */
export function leaveSlide(r: Rehearsal, slide: number, t: number): Rehearsal {
  const times = new Map(r.times);
  times.set(slide, (times.get(slide) ?? 0) + segment(r, t));
  return { ...r, times, slideStart: t, paused: r.paused === null ? null : t };
}

export function toggleRehearsalPause(r: Rehearsal, t: number): Rehearsal {
  if (r.paused === null) return { ...r, paused: t };
  return { ...r, slideStart: r.slideStart + (t - r.paused), paused: null };
}

/** Starts the slide's segment over; what earlier visits booked stays. */
export const repeatSlide = (r: Rehearsal, t: number): Rehearsal => ({ ...r, slideStart: t, paused: r.paused === null ? null : t });

export const rehearsalSlideMs = (r: Rehearsal, slide: number, t: number): number => segment(r, t) + (r.times.get(slide) ?? 0);

export function rehearsalTotalMs(r: Rehearsal, slide: number, t: number): number {
  let others = 0;
  for (const [id, ms] of r.times) if (id !== slide) others += ms;
  return others + rehearsalSlideMs(r, slide, t);
}
