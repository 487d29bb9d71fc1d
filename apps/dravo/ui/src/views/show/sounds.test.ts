import { describe, expect, it } from "vitest";

import { ShowSounds, type DetachedSound } from "./sounds";

function rig() {
  const made: (DetachedSound & { src: string; playing: boolean })[] = [];
  const sounds = new ShowSounds(
    (src) => {
      const s = { src, playing: false, currentTime: 0, loop: false, volume: 1, play() { s.playing = true; }, pause() { s.playing = false; } };
      made.push(s);
      return s;
    },
    (url) => `obj:${url}`,
  );
  return { sounds, made };
}

describe("show sounds", () => {
  const media = new Map([[7, "data:audio/wav;base64,AA=="]]);

  it("a transition sound stops the current one; stopPrevious only stops; unknown media plays nothing", () => {
    const { sounds, made } = rig();
    sounds.transitionSound({ kind: "play", value: { media: 7, loop: true } }, media);
    expect(made.map((s) => [s.src, s.loop, s.playing])).toEqual([["obj:data:audio/wav;base64,AA==", true, true]]);
    sounds.transitionSound({ kind: "play", value: { media: 8 } }, media);
    expect([made.length, made[0].playing, sounds.playing.transition]).toEqual([1, false, false]);
    sounds.transitionSound({ kind: "play", value: { media: 7 } }, media);
    sounds.transitionSound({ kind: "stopPrevious" }, media);
    expect([made.length, made[1].playing]).toEqual([2, false]);
    sounds.transitionSound(null, media);
    expect(made.length).toBe(2);
  });

  it("sounds across slides go on from their time and all stop with the show", () => {
    const { sounds, made } = rig();
    sounds.transitionSound({ kind: "play", value: { media: 7 } }, media);
    sounds.continueAcross("blob:x", 4.5, true, 0.25);
    expect(made[1]).toMatchObject({ src: "blob:x", currentTime: 4.5, loop: true, volume: 0.25, playing: true });
    sounds.stopAll();
    expect([made.every((s) => !s.playing), sounds.playing]).toEqual([true, { transition: false, across: 0 }]);
  });
});
