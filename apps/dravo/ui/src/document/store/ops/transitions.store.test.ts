// Transitions over a real core: a repeated choice sends nothing, "none"
// removes or keeps the record, apply to all, and the transition sound with
// its loop, each one undoable step.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { startStore, type Harness, undoable as harnessUndoable } from "../testing/store_harness";
import type { TransitionChange } from "../../../render/effects/catalogue";
import * as trans from "./transitions";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);
const transitions = () => h.store.getState().pres!.slides.map((s) => s.transition ?? null);

async function threeSlides(): Promise<number[]> {
  await h.fixture({ type: "addSlide", layout: "blank", after: 1 });
  await h.fixture({ type: "addSlide", layout: "blank", after: 1 });
  return h.store.getState().pres!.slides.map((s) => s.id);
}

// A short WAV file's bytes are not checked by the core; any base64 will do.
const WAV = "UklGRiQAAABXQVZFZm10IBAAAAABAAEAQB8AAEAfAAABAAgAZGF0YQAAAAA=";

describe("transitions", () => {
  it.each<[string, TransitionChange]>([
    ["the same kind with its defaults", { kind: "push" }],
    ["the direction it has", { direction: "up" }],
    ["the duration it has", { durationMs: 1000 }],
    ["on mouse click as it is", { advanceOnClick: true }],
  ])("choosing %s again sends nothing", async (_n, change) => {
    const [a] = await threeSlides();
    h.store.set({ current: a, slideSel: [a] });
    await trans.setTransition(h.store, { kind: "push" });
    h.mark();
    await trans.setTransition(h.store, change);
    expect(h.requests()).toEqual([]);
  });

  it.each<[string, number, number[], number[]]>([
    ["the current slide among two selected: both", 1, [0, 1], [0, 1]],
    ["the current slide outside the selection: the current slide", 2, [0, 1], [2]],
    ["the current slide alone", 1, [1], [1]],
    ["three selected, picked out of order: all, in slide order", 0, [2, 0, 1], [0, 1, 2]],
  ])("%s", async (_n, current, selected, want) => {
    const ids = await threeSlides();
    h.store.set({ current: ids[current], slideSel: selected.map((i) => ids[i]) });
    expect(trans.transitionTargets(h.store).map((s) => s.id)).toEqual(want.map((i) => ids[i]));
  });

  it("none removes a bare transition and keeps one that carries an advance time", async () => {
    const [a, b] = await threeSlides();
    h.store.set({ current: a, slideSel: [a] });
    await trans.setTransition(h.store, { kind: "fade" });
    expect(await undoable(() => trans.setTransition(h.store, { kind: "none" }))).toEqual([{ type: "setTransition", slides: [a], transition: null }]);
    expect(transitions()[0]).toBeNull();
    h.store.set({ current: b, slideSel: [b] });
    await trans.setTransition(h.store, { kind: "fade" });
    await trans.setTransition(h.store, { advanceAfterMs: 5000 });
    await trans.setTransition(h.store, { kind: "none" });
    expect(transitions()[1]).toEqual({ kind: "none", durationMs: 0, advanceOnClick: true, advanceAfterMs: 5000 });
  });

  it("apply to all copies the current slide's transition to every slide", async () => {
    const [a, b, c] = await threeSlides();
    h.store.set({ current: b, slideSel: [b] });
    await trans.setTransition(h.store, { kind: "wipe" });
    expect(await undoable(() => trans.applyTransitionToAll(h.store))).toEqual([{ type: "applyTransitionToAll", from: b }]);
    expect(transitions()).toEqual([a, b, c].map(() => ({ kind: "wipe", durationMs: 1000, advanceOnClick: true })));
  });

  it("a sound file goes to the selected slides, loops on and off, and none takes it away again", async () => {
    const [a, b] = await threeSlides();
    h.store.set({ current: a, slideSel: [a, b] });
    const sent = await undoable(() => trans.setTransitionSound(h.store, { kind: "file", contentType: "", bytesBase64: WAV }));
    expect(sent).toEqual([{ type: "setTransitionSound", slides: [a, b], contentType: "audio/wav", bytesBase64: WAV, loop: false }]);
    const sound = transitions()[0]!.sound;
    expect(sound).toMatchObject({ kind: "play" });
    expect(transitions()[1]!.sound).toEqual(sound);
    expect(transitions()[2]).toBeNull();

    const looped = await undoable(() => trans.setTransitionSoundLoop(h.store, true));
    expect(looped).toHaveLength(1);
    expect(transitions()[0]!.sound).toMatchObject({ kind: "play", value: { loop: true } });
    expect(transitions()[1]!.sound).toMatchObject({ kind: "play", value: { loop: true } });
    // A new file keeps the loop of the first slide's sound.
    const again = await undoable(() => trans.setTransitionSound(h.store, { kind: "file", contentType: "audio/ogg", bytesBase64: WAV }));
    expect(again[0]).toMatchObject({ contentType: "audio/ogg", loop: true });

    await trans.setTransitionSoundLoop(h.store, false);
    expect((transitions()[0]!.sound as { value: { loop?: boolean } }).value.loop).toBeUndefined();
    await undoable(() => trans.setTransitionSound(h.store, { kind: "stop" }));
    expect(transitions()[0]).toMatchObject({ sound: { kind: "stopPrevious" } });
    h.mark();
    await trans.setTransitionSoundLoop(h.store, true);
    expect(h.requests()).toEqual([]);
    await trans.setTransitionSound(h.store, { kind: "none" });
    expect(transitions()).toEqual([null, null, null]);
  });
});
