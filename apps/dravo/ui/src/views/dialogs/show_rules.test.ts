import { describe, expect, it } from "vitest";

import type { CustomShow, ShowSettings } from "../../platform/model/generated";
import { DEFAULT_SHOW_SETTINGS } from "../../document/store/ops/view";
import {
  addSlides, DEFAULT_PEN, moveEntry, nameTaken, newShowId, setupInitial, setupSettings, showName, slideNumberOf, type SetupValues,
} from "./show_rules";

const shows: CustomShow[] = [{ id: 0, name: "Intro", slideIds: [1] }, { id: 2, name: "Long", slideIds: [] }];

describe("the values Set Up Show opens with", () => {
  it("opens a presentation without settings on all slides, the default pen and the first custom show", () => {
    expect(setupInitial(DEFAULT_SHOW_SETTINGS, shows, 10)).toEqual({
      showType: "speaker", showScrollbar: true, slides: "all", from: "1", to: "10", customShow: 0, loop: false,
      withoutNarration: false, withoutAnimation: false, penColor: "E81123", useTimings: true, showMediaControls: true,
    });
  });

  it.each<[string, ShowSettings, Partial<SetupValues>]>([
    ["a custom show that exists", { customShow: 2, range: { start: 2, end: 3 } }, { slides: "custom", customShow: 2, from: "2", to: "3" }],
    ["a custom show that is gone falls back to the range", { customShow: 9, range: { start: 2, end: 3 } }, { slides: "range", customShow: 0 }],
    ["a stored pen colour, upper case", { penColor: "00ff7f" }, { penColor: "00FF7F" }],
    ["a stored pure red stays pure red", { penColor: "FF0000" }, { penColor: "FF0000" }],
  ])("%s", (_, settings, values) => {
    expect(setupInitial(settings, shows, 10)).toMatchObject(values);
  });
});

describe("the settings OK stores", () => {
  const base = setupInitial(DEFAULT_SHOW_SETTINGS, shows, 10);
  const stored = (v: Partial<SetupValues>) => setupSettings({ ...base, ...v }, 10);
  const plain = { loop: false, withoutNarration: false, withoutAnimation: false, useTimings: true, showScrollbar: true, showMediaControls: true };

  it.each<[string, Partial<SetupValues>, ShowSettings]>([
    ["nothing changed: the plain record, no show type, no pen", {}, plain],
    ["kiosk loops and advances by timings whatever was ticked", { showType: "kiosk", loop: false, useTimings: false }, { ...plain, loop: true, useTimings: true, showType: "kiosk" }],
    ["a scroll bar ticked off stays off for another type", { showType: "speaker", showScrollbar: false }, { ...plain, showScrollbar: false }],
    ["from 5 to 2 stores 5 to 5", { slides: "range", from: "5", to: "2" }, { ...plain, range: { start: 5, end: 5 } }],
    ["an emptied From stores 1", { slides: "range", from: "", to: "3" }, { ...plain, range: { start: 1, end: 3 } }],
    ["numbers are rounded and kept inside the slides", { slides: "range", from: "2.6", to: "40" }, { ...plain, range: { start: 3, end: 10 } }],
    ["All drops a range typed", { slides: "all", from: "2", to: "3" }, plain],
    ["a custom show drops the range", { slides: "custom", customShow: 2, from: "2", to: "3" }, { ...plain, customShow: 2 }],
    ["pure red is stored as picked", { penColor: "FF0000" }, { ...plain, penColor: "FF0000" }],
    ["a picked colour in lower case with # is stored upper case", { penColor: "#00ff7f" }, { ...plain, penColor: "00FF7F" }],
    ["the show's default pen is left out", { penColor: "#e81123" }, plain],
    ["media controls are kept as they were", { showMediaControls: false }, { ...plain, showMediaControls: false }],
  ])("%s", (_, v, settings) => {
    expect(stored(v)).toEqual(settings);
  });

  it("names the show's default pen", () => {
    expect(DEFAULT_PEN).toBe("E81123");
  });

  it.each<[string, number, number]>([
    ["abc", 10, 1],
    ["0", 10, 1],
    ["-3", 10, 1],
    ["7", 10, 7],
    ["12", 10, 10],
    ["1", 0, 1],
  ])("reads the slide number %j of %i slides as %i", (typed, count, n) => {
    expect(slideNumberOf(typed, count)).toBe(n);
  });
});

describe("the custom shows", () => {
  it.each<[string, CustomShow[], number]>([
    ["none", [], 0],
    ["a gap", shows, 1],
    ["no gap", [{ id: 0, name: "a" }, { id: 1, name: "b" }], 2],
  ])("takes the smallest free id: %s", (_, list, id) => {
    expect(newShowId(list)).toBe(id);
  });

  it.each<[string, string, CustomShow[], string]>([
    ["the first new show", "Custom Show", shows, "Custom Show 1"],
    ["the first copy of Intro", "Copy of Intro", shows, "Copy of Intro 1"],
    ["a number taken in another letter case", "Custom Show", [{ id: 0, name: "custom show 1" }, { id: 1, name: "CUSTOM SHOW 2 " }], "Custom Show 3"],
  ])("names %s", (_, base, list, name) => {
    expect(showName(base, list)).toBe(name);
  });

  it.each<[string, string, number, boolean]>([
    ["another show's name in another letter case", "intro", 5, true],
    ["another show's name with spaces at the ends", "  Long ", 5, true],
    ["the show's own name", "INTRO", 0, false],
    ["a new name", "Intro 2", 5, false],
  ])("refuses %s: %s", (_, name, id, taken) => {
    expect(nameTaken(name, id, shows)).toBe(taken);
  });

  it.each<[string, number[], number[], number | null, number[]]>([
    ["slides 2 and 5 after entry 1", [7, 8], [5, 2], 0, [7, 2, 5, 8]],
    ["at the end without a pick", [7], [5, 2], null, [7, 2, 5]],
    ["a slide already in the show again", [2], [2], null, [2, 2]],
  ])("adds %s in presentation order", (_, entries, checked, picked, out) => {
    expect(addSlides(entries, new Set(checked), [1, 2, 3, 4, 5], picked)).toEqual(out);
  });

  it.each<[string, number, -1 | 1, { entries: number[]; index: number }]>([
    ["up", 1, -1, { entries: [8, 7, 9], index: 0 }],
    ["down", 1, 1, { entries: [7, 9, 8], index: 2 }],
    ["the first one up stays", 0, -1, { entries: [7, 8, 9], index: 0 }],
    ["the last one down stays", 2, 1, { entries: [7, 8, 9], index: 2 }],
  ])("moves an entry %s", (_, index, by, out) => {
    expect(moveEntry([7, 8, 9], index, by)).toEqual(out);
  });
});
