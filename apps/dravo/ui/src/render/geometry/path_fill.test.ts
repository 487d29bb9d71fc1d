import { describe, expect, it } from "vitest";

import { pathFillColour, tintColour } from "./path_fill";

describe("tintColour agrees with the core's tint", () => {
  it.each([
    ["4472C4", 0, "4472C4"],
    ["4472C4", -1, "000000"],
    ["4472C4", 1, "FFFFFF"],
    ["4472C4", -0.25, "2F5597"],
    ["4472C4", 0.4, "8FAADC"],
    ["4472C4", 0.6, "B4C7E7"],
    ["808080", 0.5, "C0C0C0"],
    ["4472C4", -7, "000000"],
    ["000000", 0.5, "808080"],
    ["FFFFFF", -0.5, "808080"],
    ["FF0000", -0.5, "800000"],
    ["00FF00", -0.5, "008000"],
    ["0000FF", -0.5, "000080"],
  ])("%s tinted %d is %s", (c, t, want) => {
    expect(tintColour(c, t)).toBe(want);
  });
});

it("a path is filled only when its flag says so, darkened by its darken value", () => {
  const path = { w: 1, h: 1, stroke: true, commands: [] };
  expect(pathFillColour({ ...path, fill: false }, "4472C4")).toBeNull();
  expect(pathFillColour({ ...path, fill: true }, "4472C4")).toBe("4472C4");
  expect(pathFillColour({ ...path, fill: true, darken: 0.25 }, "4472C4")).toBe("2F5597");
});
