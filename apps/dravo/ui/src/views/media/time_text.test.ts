import { describe, expect, it } from "vitest";

import { mediaTimeText, readMediaTime } from "./time_text";

describe("the media time text", () => {
  it.each([
    [65250, "01:05.250"],
    [0, "00:00.000"],
    [6000000, "100:00.000"],
    [65432, "01:05.432"],
    [59999.6, "01:00.000"],
    [-20, "00:00.000"],
    [1.4, "00:00.001"],
  ])("%s ms reads %s", (ms, text) => expect(mediaTimeText(ms)).toBe(text));

  it.each([
    ["1:75", 135000],
    ["2,5", 2500],
    ["0:20.000", 20000],
    ["0:20,005", 20005],
    ["  50 ", 50000],
    ["0:10", 10000],
    ["01:05.432", 65432],
    ["3.", 3000],
    ["0.0004", 0],
    ["10:", null],
    [":10", null],
    ["", null],
    ["1:2:3", null],
    ["-5", null],
    ["1e3", null],
    ["2.5.1", null],
    ["abc", null],
  ])("%j reads as %j", (text, ms) => expect(readMediaTime(text)).toBe(ms));

  it("reads back what it writes", () => {
    for (const ms of [0, 1, 999, 61001, 3599999, 6000000]) expect(readMediaTime(mediaTimeText(ms))).toBe(ms);
  });
});
