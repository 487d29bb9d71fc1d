import { describe, expect, it } from "vitest";

import type { MediaClip } from "../../platform/model/generated";
import { bookmarksPassed, ClipController, clipVolume, type MediaElementLike } from "./media_clip";

const clip = (c: Partial<MediaClip>): MediaClip => ({ kind: "audio", media: 1, ...c });

describe("clip volume", () => {
  it.each<[Partial<MediaClip>, number, number | null, number]>([
    [{}, 5000, 10000, 1],
    [{ volume: 50000 }, 0, null, 0.5],
    [{ volume: 250000 }, 0, null, 1],
    [{ trimStartMs: 2000, fadeInMs: 1000 }, 2000, 10000, 0],
    [{ trimStartMs: 2000, fadeInMs: 1000 }, 2500, 10000, 0.5],
    [{ trimStartMs: 2000, fadeInMs: 1000 }, 3000, 10000, 1],
    [{ fadeOutMs: 2000, trimEndMs: 1000 }, 8000, 10000, 0.5],
    [{ fadeOutMs: 2000, trimEndMs: 1000 }, 9500, 10000, 0],
    [{ fadeOutMs: 2000 }, 9999, null, 1],
    [{ volume: 50000, fadeInMs: 1000 }, 250, null, 0.125],
  ])("%j at %d ms of %s", (c, t, d, v) => expect(clipVolume(clip(c), t, d)).toBeCloseTo(v, 9));
});

describe("bookmarks", () => {
  const c = clip({ bookmarks: [{ name: "a", timeMs: 1000 }, { name: "b", timeMs: 2000 }] });
  it.each<[number, number, string[]]>([
    [0, 999, []],
    [999, 1000, ["a"]],
    [1000, 1500, []],
    [500, 2500, ["a", "b"]],
  ])("%d → %d", (p, n, names) => expect(bookmarksPassed(c, p, n)).toEqual(names));
});

class FakeElement implements MediaElementLike {
  currentTime = 0;
  duration = 10;
  volume = 1;
  muted = false;
  loop = false;
  paused = true;
  seeking = false;
  refusal: string | null = null;
  play() {
    if (this.refusal) return Promise.reject(Object.assign(new Error("no"), { name: this.refusal }));
    this.paused = false;
    return Promise.resolve();
  }
  pause() {
    this.paused = true;
  }
}

function rig(c: Partial<MediaClip>) {
  const el = new FakeElement();
  const fired: string[] = [];
  const blocked: boolean[] = [];
  const ctl = new ClipController(el, clip(c), 7, { bookmark: (k) => fired.push(k), blocked: (b) => blocked.push(b) });
  return { el, ctl, fired, blocked };
}

describe("the clip controller", () => {
  it("mounts at the trim start with the faded volume, the native loop only without a trim end", () => {
    const r = rig({ trimStartMs: 2000, fadeInMs: 1000, loop: true, muted: true });
    r.ctl.mount();
    expect([r.el.currentTime, r.el.volume, r.el.loop, r.el.muted, r.el.paused]).toEqual([2, 0, true, true, true]);
    const t = rig({ loop: true, trimEndMs: 1000 });
    t.ctl.mount();
    expect(t.el.loop).toBe(false);
  });

  it("fires a bookmark once, none after a seek, and loops from the trim end to the trim start", () => {
    const r = rig({ loop: true, trimStartMs: 1000, trimEndMs: 2000, bookmarks: [{ name: "m", timeMs: 3000 }, { name: "n", timeMs: 6000 }] });
    r.ctl.mount();
    r.ctl.setCommand("play");
    r.el.currentTime = 3;
    r.ctl.timeUpdate();
    r.el.currentTime = 3.2;
    r.ctl.timeUpdate();
    expect(r.fired).toEqual(["bmk:7:m"]);
    r.el.currentTime = 7;
    r.el.seeking = true;
    r.ctl.timeUpdate();
    r.el.seeking = false;
    r.ctl.seeked();
    r.ctl.timeUpdate();
    expect(r.fired).toEqual(["bmk:7:m"]);
    r.el.currentTime = 8;
    r.ctl.timeUpdate();
    expect([r.el.currentTime, r.el.paused]).toEqual([1, false]);
  });

  it("a clip without loop pauses at the trim end, rewound when asked", () => {
    for (const rewind of [false, true]) {
      const r = rig({ trimStartMs: 500, trimEndMs: 2000, rewind });
      r.ctl.mount();
      r.ctl.setCommand("play");
      r.el.currentTime = 8.1;
      r.ctl.timeUpdate();
      expect([r.el.paused, r.el.currentTime]).toEqual([true, rewind ? 0.5 : 8.1]);
    }
  });

  it("commands: play from the trim start, pause, stop back to the trim start; a clip of the click sequence without a command stops", () => {
    const r = rig({ trimStartMs: 1000, start: "inClickSequence" });
    r.ctl.mount();
    r.el.currentTime = 0;
    r.ctl.setCommand("play");
    expect([r.el.paused, r.el.currentTime]).toEqual([false, 1]);
    r.el.currentTime = 4;
    r.ctl.setCommand("pause");
    expect([r.el.paused, r.el.currentTime]).toEqual([true, 4]);
    r.ctl.setCommand("play");
    r.ctl.setCommand(undefined);
    expect([r.el.paused, r.el.currentTime]).toEqual([true, 1]);
  });

  it("only a not-allowed refusal asks for a tap", async () => {
    const r = rig({ start: "automatically" });
    r.el.refusal = "NotAllowedError";
    r.ctl.mount();
    await Promise.resolve();
    await Promise.resolve();
    const o = rig({ start: "automatically" });
    o.el.refusal = "NotSupportedError";
    o.ctl.mount();
    await Promise.resolve();
    await Promise.resolve();
    expect([r.blocked, o.blocked]).toEqual([[true], []]);
  });
});
