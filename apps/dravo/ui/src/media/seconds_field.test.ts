import { describe, expect, it } from "vitest";

import { readSeconds, secondsText, stepMs } from "./seconds_field";

describe("the time spin field", () => {
  it.each([[1500, "1.5"], [250, "0.25"], [0, "0"], [59000, "59"], [1234, "1.23"]])("%s ms shows %s", (ms, s) => expect(secondsText(ms)).toBe(s));

  it.each([
    ["2,5", 2500],
    [" 1.25 ", 1250],
    [".5", 500],
    ["70", 59000],
    ["0.0004", 0],
    ["", null],
    ["-1", null],
    ["abc", null],
    ["1.2.3", null],
  ])("%j reads as %j within 0 … 59 s", (text, want) => expect(readSeconds(text, 0, 59000)).toBe(want));

  it.each([
    [1000, true, 1250],
    [1100, true, 1250],
    [1100, false, 1000],
    [1000, false, 750],
    [0, false, 0],
    [58900, true, 59000],
  ])("from %s ms a step (up %s) gives %s", (ms, up, want) => expect(stepMs(ms, up, 0, 59000)).toBe(want));
});
