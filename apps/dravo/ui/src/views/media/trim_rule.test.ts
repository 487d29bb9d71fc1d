import { describe, expect, it } from "vitest";

import { readMediaTime } from "./time_text";
import { initialTrim, playbackStep, shownEnd, trimInvalid, trimmedLength, trimRule, withDuration } from "./trim_rule";

const typed = (text: string) => readMediaTime(text)!;

describe("the trim rule", () => {
  it.each([
    ["a 60 s clip, start 0:10 and end 50", typed("0:10"), typed("50"), 60000, { trimStartMs: 10000, trimEndMs: 10000 }],
    ["an end past the clip is held to it", typed("0:10"), typed("75"), 60000, { trimStartMs: 10000, trimEndMs: 0 }],
    ["a start before the clip is held to it", -500, 30000, 60000, { trimStartMs: 0, trimEndMs: 30000 }],
    ["5 ms kept is too little", typed("0:20.000"), typed("0:20,005"), 60000, null],
    ["10 ms kept is enough", 20000, 20010, 60000, { trimStartMs: 20000, trimEndMs: 39990 }],
    ["an end before the start", 30000, 20000, 60000, null],
    ["fractions are rounded", 1000.4, 59000.6, 60000, { trimStartMs: 1000, trimEndMs: 999 }],
    ["no duration: the start alone is cut", 5000, 6000, null, { trimStartMs: 5000, trimEndMs: 0 }],
    ["no duration and an end not after the start", 5000, 5000, null, null],
    ["no duration and a negative start", -1, 6000, null, null],
    ["a duration of NaN counts as none", 5000, 9000, Number.NaN, { trimStartMs: 5000, trimEndMs: 0 }],
    ["a duration of 0 counts as none", 5000, 9000, 0, { trimStartMs: 5000, trimEndMs: 0 }],
  ])("%s", (_, start, end, duration, want) => expect(trimRule(start, end, duration)).toEqual(want));
});

describe("the trim dialog's values", () => {
  it("shows a clip trimmed before with its end as the duration less its stored cut", () => {
    const clip = { trimStartMs: 2000, trimEndMs: 5000 };
    const v = withDuration(initialTrim(clip), 60, clip);
    expect([v.start, shownEnd(v), trimmedLength(v)]).toEqual([2000, 55000, 53000]);
    expect(trimRule(v.start, shownEnd(v), v.duration)).toEqual(clip);
  });

  it("shows a second past the start and a length of 0 until the metadata arrives, and never calls that invalid", () => {
    const v = initialTrim({ trimStartMs: 4000 });
    expect([shownEnd(v), trimmedLength(v), trimInvalid(v)]).toEqual([5000, 0, false]);
  });

  it("keeps an end typed before the metadata arrived", () => {
    const v = withDuration({ start: 0, end: 12000, duration: null }, 60, { trimEndMs: 1000 });
    expect(shownEnd(v)).toBe(12000);
  });

  it("marks values that leave under 10 ms once the duration is known", () => {
    expect(trimInvalid({ start: 20000, end: 20005, duration: 60000 })).toBe(true);
    expect(trimInvalid({ start: 20000, end: 30000, duration: 60000 })).toBe(false);
  });

  it.each([
    [1000, true, "seekStart"],
    [50000, true, "seekStart"],
    [60000, true, "seekStart"],
    [20000, true, null],
    [20000, false, null],
    [50000, false, "pause"],
  ])("playing from %s ms (starting %s) does %j within 10 s … 50 s", (pos, starting, want) => {
    expect(playbackStep({ start: 10000, end: 50000, duration: 60000 }, pos, starting)).toBe(want);
  });
});
