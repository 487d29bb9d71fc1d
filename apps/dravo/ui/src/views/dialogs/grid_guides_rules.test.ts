import { describe, expect, it } from "vitest";

import type { ViewProps } from "../../platform/model/generated";
import { DEFAULT_VIEW_PROPS } from "../../document/store/ops/view";
import { gridInitial, gridPlan, initialSpacing, spacingEntries } from "./grid_guides_rules";

describe("the spacing entries", () => {
  it.each([
    ["in", [[114300, "1/8 in"], [152400, "1/6 in"], [182880, "1/5 in"], [228600, "1/4 in"], [304800, "1/3 in"], [457200, "1/2 in"], [914400, "1 in"], [1828800, "2 in"]]],
    ["cm", [[45000, "1/8 cm"], [60000, "1/6 cm"], [72000, "1/5 cm"], [90000, "1/4 cm"], [120000, "1/3 cm"], [180000, "1/2 cm"], [360000, "1 cm"], [720000, "2 cm"]]],
  ] as const)("in %s", (unit, entries) => {
    expect(spacingEntries(unit).map((e) => [e.emu, e.label])).toEqual(entries);
  });

  const inches = spacingEntries("in");
  it.each<[string, number, { emu: number; custom: boolean }]>([
    ["the default 76200 is no entry and is kept", 76200, { emu: 76200, custom: true }],
    ["1 EMU above 1/8 in opens on it", 114301, { emu: 114300, custom: false }],
    ["1 EMU below 1/8 in opens on it", 114299, { emu: 114300, custom: false }],
    ["2 EMU away is no entry", 114302, { emu: 114302, custom: true }],
    ["an entry itself", 914400, { emu: 914400, custom: false }],
  ])("%s", (_, stored, shown) => {
    expect(initialSpacing(stored, inches)).toEqual(shown);
  });

  it("gives a tie to the earlier entry", () => {
    expect(initialSpacing(101, [{ emu: 100, label: "a" }, { emu: 102, label: "b" }])).toEqual({ emu: 100, custom: false });
  });
});

describe("the grid and guides values", () => {
  it("opens a document without view settings on the defaults, the spacing as Custom", () => {
    expect(gridInitial(DEFAULT_VIEW_PROPS, spacingEntries("in"))).toEqual({
      snapToGrid: false, gridSpacing: 76200, showGrid: false, showGuides: false, snapToShapes: true, custom: true,
    });
  });

  const values = { snapToGrid: true, gridSpacing: 114300, showGrid: true, showGuides: true, snapToShapes: false };
  it.each<[string, Partial<ViewProps>, boolean]>([
    ["guides turned on are toggled on first", { showGuides: false }, true],
    ["guides shown already are not toggled", { showGuides: true }, false],
  ])("%s", (_, view, toggle) => {
    expect(gridPlan({ ...DEFAULT_VIEW_PROPS, ...view }, values)).toEqual({ toggleGuides: toggle, fields: values });
  });
});
