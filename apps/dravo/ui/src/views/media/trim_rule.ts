// The trim dialog's values and its rule: what a start, an end and the
// clip's duration (once its metadata has loaded) store as the clip's cuts.

import type { MediaClip } from "../../platform/model/generated";

export interface TrimCut {
  readonly trimStartMs: number;
  readonly trimEndMs: number;
}

/** The shortest trimmed part a clip may keep, in ms. */
export const MIN_TRIMMED_MS = 10;

const known = (duration: number | null): duration is number => duration !== null && Number.isFinite(duration) && duration > 0;

/**
 * The cuts to store, or null when the values give none. Without a known
 * duration only a start can be cut; with one both ends are held to the
 * clip and at least 10 ms must remain.
 */
export function trimRule(start: number, end: number | null, duration: number | null): TrimCut | null {
  if (!known(duration)) {
    return start >= 0 && end !== null && end > start ? { trimStartMs: start, trimEndMs: 0 } : null;
  }
  const clamp = (v: number) => Math.min(duration, Math.max(0, v));
  const s = clamp(start);
  const e = clamp(end ?? duration);
  if (e - s < MIN_TRIMMED_MS) return null;
  return { trimStartMs: Math.round(s), trimEndMs: Math.round(duration - e) };
}

/** The dialog's values: start, end (null until known) and duration (null until known). */
export interface TrimValues {
  readonly start: number;
  readonly end: number | null;
  readonly duration: number | null;
}

export function initialTrim(clip: Pick<MediaClip, "trimStartMs">): TrimValues {
  return { start: clip.trimStartMs ?? 0, end: null, duration: null };
}

/** The values once the element reports its duration (seconds): an unset end becomes the duration less the stored end cut. */
export function withDuration(v: TrimValues, seconds: number, clip: Pick<MediaClip, "trimEndMs">): TrimValues {
  const duration = seconds * 1000;
  if (!known(duration)) return v;
  return { ...v, duration, end: v.end ?? duration - (clip.trimEndMs ?? 0) };
}

/** The end the field shows: the end, or a second past the start while it is unset. */
export const shownEnd = (v: TrimValues): number => v.end ?? Math.max(v.start + 1000, 0);

/** The trimmed length the dialog shows: end − start once the duration is known, else 0. */
export const trimmedLength = (v: TrimValues): number => (known(v.duration) ? shownEnd(v) - v.start : 0);

/** The note and the disabled OK: only while the duration is known and the rule gives nothing. */
export const trimInvalid = (v: TrimValues): boolean => known(v.duration) && trimRule(v.start, shownEnd(v), v.duration) === null;

/** Where playing goes: to the start when it begins outside the trimmed part; paused at the end. */
export function playbackStep(v: TrimValues, positionMs: number, starting: boolean): "seekStart" | "pause" | null {
  const end = v.end;
  if (starting) return positionMs < v.start || (end !== null && positionMs >= end) ? "seekStart" : null;
  return end !== null && positionMs >= end ? "pause" : null;
}
