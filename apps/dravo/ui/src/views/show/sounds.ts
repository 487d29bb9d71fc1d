// Sounds that outlive a slide: the one current transition sound and the
// clips that go on playing across slides. They end with the show.

import type { TransitionSound } from "../../platform/model/generated";
import { pageMediaUrls } from "../../platform/files/media_urls";

export interface DetachedSound {
  play(): Promise<void> | void;
  pause(): void;
  currentTime: number;
  loop: boolean;
  volume: number;
}

export type SoundMaker = (src: string) => DetachedSound;

const pageSound: SoundMaker = (src) => new Audio(src);

export class ShowSounds {
  private transition: DetachedSound | null = null;
  private readonly across: DetachedSound[] = [];

  constructor(private readonly make: SoundMaker = pageSound, private readonly resolve: (url: string) => string = (u) => pageMediaUrls.resolve(u)) {}

  private static start(s: DetachedSound): void {
    try {
      const r = s.play();
      if (r && typeof r.catch === "function") r.catch(() => undefined);
    } catch {
      // a refused play is ignored
    }
  }

  private static stop(s: DetachedSound): void {
    try {
      s.pause();
    } catch {
      // already gone
    }
  }

  /** Starts an incoming slide's transition sound (stopping the current one first). */
  transitionSound(sound: TransitionSound | null | undefined, media: { get(id: number): string | undefined }): void {
    if (!sound) return;
    if (this.transition) ShowSounds.stop(this.transition);
    this.transition = null;
    if (sound.kind !== "play") return;
    const url = media.get(sound.value.media);
    if (!url) return;
    const s = this.make(this.resolve(url));
    s.loop = !!sound.value.loop;
    this.transition = s;
    ShowSounds.start(s);
  }

  /** Goes on playing a clip whose slide goes away: same source, time, loop and volume. */
  continueAcross(src: string, timeSec: number, loop: boolean, volume: number): void {
    const s = this.make(src);
    s.currentTime = timeSec;
    s.loop = loop;
    s.volume = volume;
    this.across.push(s);
    ShowSounds.start(s);
  }

  /** Stops the transition sound and every sound across slides. */
  stopAll(): void {
    if (this.transition) ShowSounds.stop(this.transition);
    this.transition = null;
    for (const s of this.across.splice(0)) ShowSounds.stop(s);
  }

  get playing(): { transition: boolean; across: number } {
    return { transition: this.transition !== null, across: this.across.length };
  }
}
