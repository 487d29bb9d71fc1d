// One audio or video clip of a running slide: its trims, fades, volume,
// bookmarks and the commands of the click sequence, over a media element.

import type { MediaClip } from "../../platform/model/generated";
import type { MediaCommand } from "./overlay";

const clamp01 = (v: number) => Math.min(1, Math.max(0, v));

/** The media time (ms) at which a clip with a trim end stops, or null when unbounded. */
export function clipEndMs(clip: MediaClip, durationMs: number | null): number | null {
  if (durationMs === null || !Number.isFinite(durationMs)) return null;
  return durationMs - (clip.trimEndMs ?? 0);
}

/** The volume (0..1) of a clip at media time `t` ms, with its fades. */
export function clipVolume(clip: MediaClip, t: number, durationMs: number | null): number {
  const base = clamp01((clip.volume ?? 100000) / 100000);
  const start = clip.trimStartMs ?? 0;
  const end = clipEndMs(clip, durationMs);
  let factor = 1;
  const fadeIn = clip.fadeInMs ?? 0;
  if (fadeIn > 0) factor = Math.min(factor, clamp01((t - start) / fadeIn));
  const fadeOut = clip.fadeOutMs ?? 0;
  if (fadeOut > 0 && end !== null) factor = Math.min(factor, clamp01((end - t) / fadeOut));
  return base * factor;
}

/** The bookmarks passed going from `prev` (exclusive) to `now` (inclusive), in ms. */
export function bookmarksPassed(clip: MediaClip, prev: number, now: number): string[] {
  return (clip.bookmarks ?? []).filter((b) => b.timeMs > prev && b.timeMs <= now).map((b) => b.name);
}

/** What the controller needs of an audio or video element. */
export interface MediaElementLike {
  currentTime: number;
  readonly duration: number;
  volume: number;
  muted: boolean;
  loop: boolean;
  readonly paused: boolean;
  readonly seeking?: boolean;
  play(): Promise<void> | void;
  pause(): void;
}

export interface ClipEvents {
  /** A bookmark was reached: its trigger key. */
  bookmark(key: string): void;
  /** Whether the page refused to play without a user gesture. */
  blocked(refused: boolean): void;
}

/** Drives one element by its clip's settings and the show's commands. */
export class ClipController {
  private prevMs = 0;
  private command: MediaCommand | undefined = undefined;

  constructor(
    private readonly el: MediaElementLike,
    private readonly clip: MediaClip,
    private readonly shapeId: number,
    private readonly events: ClipEvents,
  ) {}

  private durationMs(): number | null {
    const d = this.el.duration;
    return Number.isFinite(d) && d > 0 ? d * 1000 : null;
  }

  private nowMs(): number {
    return this.el.currentTime * 1000;
  }

  private get trimStart(): number {
    return this.clip.trimStartMs ?? 0;
  }

  private seek(ms: number): void {
    try {
      this.el.currentTime = ms / 1000;
    } catch {
      // a refused seek leaves the time
    }
    this.prevMs = ms;
  }

  private updateVolume(): void {
    const t = this.nowMs();
    const at = t === 0 && this.trimStart > 0 ? this.trimStart : t;
    try {
      this.el.volume = clipVolume(this.clip, at, this.durationMs());
    } catch {
      // out-of-range volumes are clamped above; a refusal keeps the old one
    }
  }

  /** Mount: volume, mute, loop, the trim start and automatic play. */
  mount(): void {
    this.updateVolume();
    this.el.muted = !!this.clip.muted;
    this.el.loop = !!this.clip.loop && !this.clip.trimEndMs;
    if (this.el.currentTime === 0 && this.trimStart > 0) this.seek(this.trimStart);
    else this.prevMs = this.nowMs();
    if (this.clip.start === "automatically") this.play();
  }

  /** Plays, from the trim start when the time is before it. */
  play(): void {
    if (this.nowMs() < this.trimStart) this.seek(this.trimStart);
    this.updateVolume();
    let r: Promise<void> | void;
    try {
      r = this.el.play();
    } catch (e) {
      this.refused(e);
      return;
    }
    if (r && typeof r.then === "function") r.then(() => this.events.blocked(false), (e) => this.refused(e));
    else this.events.blocked(false);
  }

  private refused(e: unknown): void {
    const name = (e as { name?: unknown } | null)?.name;
    if (name === "NotAllowedError") this.events.blocked(true);
  }

  /** A change of the click sequence's command. */
  setCommand(c: MediaCommand | undefined): void {
    if (c === this.command) return;
    this.command = c;
    if (c === "play") this.play();
    else if (c === "pause") this.el.pause();
    else if (c === "stop" || this.clip.start === "inClickSequence") {
      this.el.pause();
      this.seek(this.trimStart);
    }
  }

  /** Each time update: volume, bookmarks, the trim end. */
  timeUpdate(): void {
    const now = this.nowMs();
    this.updateVolume();
    if (this.el.seeking) {
      // A seek under way (its update may come before "seeking"): no bookmarks passed.
      this.prevMs = now;
      return;
    }
    for (const name of bookmarksPassed(this.clip, this.prevMs, now)) this.events.bookmark(`bmk:${this.shapeId}:${name}`);
    this.prevMs = now;
    const end = this.clip.trimEndMs ? clipEndMs(this.clip, this.durationMs()) : null;
    if (end !== null && now >= end) {
      if (this.clip.loop) {
        this.seek(this.trimStart);
      } else {
        this.el.pause();
        if (this.clip.rewind) this.seek(this.trimStart);
      }
    }
  }

  /** A seek made by the user (native controls): bookmarks count from the new time. */
  seeked(): void {
    this.prevMs = this.nowMs();
  }

  /** The natural end. */
  ended(): void {
    if (this.clip.rewind) this.seek(this.trimStart);
  }
}
