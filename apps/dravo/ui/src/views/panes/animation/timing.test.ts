import { describe, expect, it } from "vitest";

import type { Animation, Shape } from "../../../platform/model/generated";
import { deepFreeze } from "../../../render/effects/freeze";
import {
  initialTiming, readDelayPercent, readTimeField, repeatChoices, repeatId, repeatOfId, startOnFor, timingPatch, withGroup, withIterate,
} from "./timing";
import { DURATION_MIN_MS, FIELD_MAX_MS } from "../../../render/effects/catalogue";

const anim = (extra: Partial<Animation> = {}): Animation =>
  deepFreeze({ id: 3, shape: 1, kind: "entrance", effect: "fade", trigger: "onClick", durationMs: 500, ...extra });

const box = (id: number): Shape =>
  ({ id, transform: { x: 0, y: 0, w: 1, h: 1, rotationDeg: 0 }, kind: { kind: "auto", value: { geometry: "rect" } } });

describe("the values the dialog opens with", () => {
  it("fills the defaults for what the animation leaves out", () => {
    const a = { id: 3, shape: 1, kind: "entrance", effect: "fade" } as unknown as Animation;
    expect(initialTiming(a)).toEqual({
      trigger: "onClick", delayMs: 0, durationMs: 500, repeat: null, rewind: false, autoReverse: false, startOn: null, build: null, iterate: null,
    });
  });

  it("leaves stored times outside the fields' range alone unless they are changed", () => {
    const a = anim({ durationMs: 5, delayMs: 70000 });
    const v = initialTiming(a);
    expect(timingPatch(a, v)).toEqual({});
    expect(timingPatch(a, { ...v, trigger: "withPrevious" })).toEqual({ trigger: "withPrevious" });
    expect(timingPatch(a, { ...v, durationMs: 3, delayMs: 80000 })).toEqual({ durationMs: 10, delayMs: 59000 });
  });

  it("sends nothing for OK without changes, also with absent fields and nulls", () => {
    for (const a of [anim(), anim({ repeat: null, startOn: null, build: null, iterate: null }), { id: 1, shape: 1, kind: "emphasis", effect: "spin" } as unknown as Animation])
      expect(timingPatch(a, initialTiming(a))).toEqual({});
  });
});

describe("repeat", () => {
  it("keeps a stored count the list does not offer through the dialog", () => {
    const a = anim({ repeat: { kind: "times", value: 2500 } });
    const choices = repeatChoices(a.repeat!);
    expect(choices.map((c) => c.text ?? c.key)).toEqual([
      "dravo.timingDlg.repeat.none", "2", "2.5", "3", "4", "5", "10", "dravo.timingDlg.repeat.untilNextClick", "dravo.timingDlg.repeat.untilEndOfSlide",
    ]);
    const v = initialTiming(a);
    expect(repeatOfId(repeatId(v.repeat))).toEqual({ kind: "times", value: 2500 });
    expect(timingPatch(a, v)).toEqual({});
    expect(timingPatch(a, { ...v, repeat: repeatOfId("times:3000") })).toEqual({ repeat: { kind: "times", value: 3000 } });
    expect(timingPatch(a, { ...v, repeat: repeatOfId("none") })).toEqual({ repeat: null });
  });

  it("offers the counts once when the stored one is among them", () => {
    expect(repeatChoices({ kind: "times", value: 3000 }).filter((c) => c.text === "3")).toHaveLength(1);
    expect(repeatOfId("untilEndOfSlide")).toEqual({ kind: "untilEndOfSlide" });
  });
});

describe("typed times", () => {
  it.each<[string, string, number, number, number]>([
    ["a delay of 70 s is the longest delay", "70", 0, 0, FIELD_MAX_MS],
    ["a duration of 0 is the shortest duration", "0", 500, DURATION_MIN_MS, DURATION_MIN_MS],
    ["a comma decimal", "1,25", 0, 0, 1250],
    ["a text that is no number keeps the value", "abc", 750, 0, 750],
    ["a negative number keeps the value", "-2", 750, 0, 750],
  ])("%s", (_n, text, current, min, want) => {
    expect(readTimeField(text, current, min, FIELD_MAX_MS)).toBe(want);
  });

  it("stores what the fields read, and clamps values that come from elsewhere", () => {
    const a = anim();
    const v = initialTiming(a);
    expect(timingPatch(a, { ...v, delayMs: readTimeField("70", v.delayMs, 0, FIELD_MAX_MS) })).toEqual({ delayMs: 59000 });
    expect(timingPatch(a, { ...v, durationMs: readTimeField("0", v.durationMs, DURATION_MIN_MS, FIELD_MAX_MS) })).toEqual({ durationMs: 10 });
    expect(timingPatch(a, { ...v, delayMs: 1e9, durationMs: 0.4 })).toEqual({ delayMs: 59000, durationMs: 10 });
  });

  it.each<[string, number]>([["", 0], ["abc", 0], ["12.5", 12500], ["150", 100000], ["-3", 0], ["0.0004", 0]])("delay between parts %j is %d", (text, want) => {
    expect(readDelayPercent(text)).toBe(want);
  });
});

describe("text animation", () => {
  it("keeps the delay between parts when the unit changes, and drops it for all at once", () => {
    expect(withIterate(null, "word")).toEqual({ unit: "word", delayPct: 10000 });
    expect(withIterate({ unit: "word", delayPct: 25000 }, "letter")).toEqual({ unit: "letter", delayPct: 25000 });
    expect(withIterate({ unit: "word", delayPct: 25000 }, "all")).toBeNull();
  });

  it("keeps a build's other fields when the level changes", () => {
    expect(withGroup({ level: 1, reverse: true, animateBackground: true }, "3")).toEqual({ level: 3, reverse: true, animateBackground: true });
    expect(withGroup(null, "0")).toEqual({ level: 0 });
    expect(withGroup({ level: 2 }, "one")).toBeNull();
  });

  it("sends only the flags and fields that differ, absent flags counting as false", () => {
    const a = anim({ kind: "emphasis", effect: "spin", build: { level: 1 } });
    const v = initialTiming(a);
    expect(timingPatch(a, { ...v, rewind: true, build: { level: 1 } })).toEqual({ rewind: true });
    expect(timingPatch(a, { ...v, autoReverse: true, trigger: "afterPrevious", build: null })).toEqual({ autoReverse: true, trigger: "afterPrevious", build: null });
  });
});

describe("the trigger buttons", () => {
  const clip = {
    ...box(9), kind: { kind: "media", value: { kind: "video", media: 1, bookmarks: [{ name: "Chorus", timeMs: 2000 }, { name: "End", timeMs: 9000 }] } },
  } as Shape;
  it.each<[string, "sequence" | "click" | "bookmark", number, Shape[], unknown]>([
    ["the sequence clears the start", "sequence", 1, [box(1)], null],
    ["a click of the first other shape", "click", 1, [box(1), box(2)], { kind: "click", value: 2 }],
    ["a click of the shape itself when it is alone", "click", 1, [box(1)], { kind: "click", value: 1 }],
    ["no click without shapes", "click", 1, [], undefined],
    ["the first bookmark", "bookmark", 1, [box(1), clip], { kind: "bookmark", value: { shape: 9, name: "Chorus" } }],
    ["no bookmark without media", "bookmark", 1, [box(1)], undefined],
  ])("%s", (_n, choice, shape, shapes, want) => {
    expect(startOnFor(choice, shape, shapes)).toEqual(want);
  });
});
