import { describe, expect, it } from "vitest";

import {
  PainterClicks, advanceText, canStep, commitAdvance, commitTimeField, parseTimeField, stepTime, timeFieldText, type PainterTimer, type TimeBounds,
} from "./timing_fields";

const transition: TimeBounds = { min: 0 };
const animation: TimeBounds = { min: 10 };

describe("time spin field", () => {
  it.each([
    ["2,5", transition, 2500],
    [" 1.25 ", transition, 1250],
    ["75", transition, 59000],
    ["0", animation, 10],
    ["0.004", animation, 10],
    ["0.0006", transition, 1],
    ["3", { min: 0, max: 5000 }, 3000],
    ["9", { min: 0, max: 5000 }, 5000],
    ["-1", transition, null],
    ["", transition, null],
    ["abc", transition, null],
    ["1,2,3", transition, null],
    ["1e99", transition, 59000],
  ])("%j within %j stores %j", (text, bounds, want) => {
    expect(parseTimeField(text, bounds)).toBe(want);
  });

  it.each([
    [1500, "1.5"],
    [250, "0.25"],
    [0, "0"],
    [1004, "1"],
    [59000, "59"],
  ])("%i ms reads %s", (ms, text) => {
    expect(timeFieldText(ms)).toBe(text);
  });

  it("commits only a text that differs from the one shown, and reverts a rejected one", () => {
    expect(commitTimeField("1.5", 1500, transition)).toEqual({ kind: "keep" });
    expect(commitTimeField("1.50", 1500, transition)).toEqual({ kind: "commit", ms: 1500 });
    expect(commitTimeField("2,5", 1500, transition)).toEqual({ kind: "commit", ms: 2500 });
    expect(commitTimeField("-1", 1500, transition)).toEqual({ kind: "revert" });
    expect(commitTimeField("0", 500, animation)).toEqual({ kind: "commit", ms: 10 });
  });

  it.each([
    [1100, true, transition, 1250],
    [1100, false, transition, 1000],
    [1000, true, transition, 1250],
    [1000, false, transition, 750],
    [58900, true, transition, 59000],
    [59000, true, transition, 59000],
    [0, false, transition, 0],
    [250, false, animation, 10],
    [10, true, animation, 250],
    [4000, true, { min: 0, max: 3000 }, 3000],
  ])("%i stepped %s within %j gives %i", (ms, up, bounds, want) => {
    expect(stepTime(ms, up, bounds)).toBe(want);
  });

  it("disables ▲ at the maximum and ▼ at the minimum", () => {
    expect(canStep(59000, true, transition)).toBe(false);
    expect(canStep(59000, false, transition)).toBe(true);
    expect(canStep(0, false, transition)).toBe(false);
    expect(canStep(10, false, animation)).toBe(false);
    expect(canStep(11, false, animation)).toBe(true);
  });
});

describe("advance-after field", () => {
  it.each([
    [65250, "01:05.25"],
    [0, "00:00.00"],
    [65000, "01:05.00"],
    [600000, "10:00.00"],
  ])("%i ms reads %s", (ms, text) => {
    expect(advanceText(ms)).toBe(text);
  });

  it.each([
    ["1:05", 65000],
    ["5", 5000],
    ["2,5", 2500],
    ["0:07.25", 7250],
    ["01:05.00", 65000],
  ])("%j stores %i and shows it back", (text, ms) => {
    expect(commitAdvance(text, 123)).toEqual({ kind: "commit", ms });
  });

  it("rejects anything else and keeps an unchanged text", () => {
    for (const bad of ["", "1:", ":5", "-3", "1:2:3", "a", "1.5:3"]) expect(commitAdvance(bad, 0)).toEqual({ kind: "revert" });
    expect(commitAdvance("01:05.00", 65000)).toEqual({ kind: "keep" });
    expect(advanceText(65000)).toBe("01:05.00");
  });
});

describe("painter clicks", () => {
  /** A timer run by hand: `advance` fires what is due. */
  function manualTimer() {
    let now = 0;
    const due = new Map<number, { at: number; f: () => void }>();
    let next = 1;
    const timer: PainterTimer = {
      set: (f, ms) => (due.set(next, { at: now + ms, f }), next++),
      clear: (h) => void due.delete(h as number),
    };
    const advance = (ms: number) => {
      now += ms;
      for (const [h, t] of [...due]) {
        if (t.at <= now) {
          due.delete(h);
          t.f();
        }
      }
    };
    return { timer, advance };
  }

  it.each([
    ["one click arms one-shot after the wait", [0], 250, [false]],
    ["nothing happens before the wait is over", [0], 249, []],
    ["two clicks within the wait arm sticky at once", [0, 200], 0, [true]],
    ["two clicks further apart are two single clicks", [0, 300], 250, [false, false]],
  ])("%s", (_name, clicks, tail, want) => {
    const { timer, advance } = manualTimer();
    const calls: boolean[] = [];
    const p = new PainterClicks((sticky) => calls.push(sticky), timer);
    let at = 0;
    for (const c of clicks) {
      advance(c - at);
      at = c;
      p.click();
    }
    advance(tail);
    expect(calls).toEqual(want);
  });

  it("drops a waiting click when disposed", () => {
    const { timer, advance } = manualTimer();
    const calls: boolean[] = [];
    const p = new PainterClicks((sticky) => calls.push(sticky), timer);
    p.click();
    p.dispose();
    advance(1000);
    expect(calls).toEqual([]);
  });
});
