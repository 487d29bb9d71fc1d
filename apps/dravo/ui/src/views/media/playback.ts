// The Playback tab's rules: adding and removing bookmarks, the volume
// levels and the start values, and the patch a control sends.

import type { Bookmark, MediaClip, MediaPatch, MediaStart } from "../../platform/model/generated";
import { mediaTimeText } from "./time_text";

const BOOKMARK_NAME = /^Bookmark (\d+)$/;

/**
 * The clip's bookmarks with one added at `timeMs`, sorted by time, named
 * "Bookmark n" with the smallest n from 1 no bookmark uses; null when a
 * bookmark already has that time (nothing changes).
 */
export function bookmarksWithAdded(list: readonly Bookmark[] | undefined, timeMs: number): Bookmark[] | null {
  const at = Math.max(0, Math.round(timeMs));
  const marks = list ?? [];
  if (marks.some((b) => b.timeMs === at)) return null;
  const used = new Set(marks.map((b) => BOOKMARK_NAME.exec(b.name)?.[1]).filter((n) => n !== undefined).map(Number));
  let n = 1;
  while (used.has(n)) n++;
  return [...marks, { name: `Bookmark ${n}`, timeMs: at }].sort((a, b) => a.timeMs - b.timeMs);
}

export const bookmarksWithout = (list: readonly Bookmark[] | undefined, name: string): Bookmark[] =>
  (list ?? []).filter((b) => b.name !== name);

/** A Remove Bookmark entry: the name and its time in parentheses. */
export const bookmarkEntryLabel = (b: Bookmark): string => `${b.name} (${mediaTimeText(b.timeMs)})`;

export const VOLUME_LEVELS = { low: 25000, medium: 50000, high: 100000 } as const;
export type VolumeLevel = keyof typeof VOLUME_LEVELS | "mute";

/** The level a clip plays at: mute when muted, else the smallest level its volume (absent: full) does not exceed. */
export function volumeLevel(clip: Pick<MediaClip, "volume" | "muted">): VolumeLevel {
  if (clip.muted) return "mute";
  const v = clip.volume ?? 100000;
  return v <= VOLUME_LEVELS.low ? "low" : v <= VOLUME_LEVELS.medium ? "medium" : "high";
}

/** The patch of a volume entry. */
export const volumePatch = (level: VolumeLevel): MediaPatch =>
  level === "mute" ? { muted: true } : { volume: VOLUME_LEVELS[level], muted: false };

export const MEDIA_STARTS: readonly MediaStart[] = ["onClick", "automatically", "inClickSequence"];

export type ClipFlag = "playAcrossSlides" | "loop" | "hideWhenNotPlaying" | "rewind";

/** A flag toggle's patch: the opposite of the first clip's value (absent: off). */
export const flagPatch = (first: MediaClip, flag: ClipFlag): MediaPatch => ({ [flag]: !(first[flag] ?? false) });

/** The longest fade, in ms. */
export const MAX_FADE_MS = 59000;
