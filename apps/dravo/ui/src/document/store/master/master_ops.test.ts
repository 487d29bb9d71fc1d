// The name Insert Layout gives: the first of the text, "1_" + text, … that
// no layout has as its name or as its custom kind.
import { describe, expect, it } from "vitest";

import { freeLayoutName } from "./master_ops";

describe("the name of an inserted layout", () => {
  it.each([
    ["no layout of the name", [{ kind: "title" }], "Custom Layout"],
    ["a custom kind of the name", [{ kind: "custom:Custom Layout" }], "1_Custom Layout"],
    ["a built-in layout renamed to it", [{ kind: "blank", name: "Custom Layout" }], "1_Custom Layout"],
    ["a gap in the numbers", [{ kind: "custom:Custom Layout" }, { kind: "custom:2_Custom Layout" }], "1_Custom Layout"],
    ["the numbers in use", [{ kind: "custom:Custom Layout" }, { kind: "x", name: "1_Custom Layout" }, { kind: "custom:2_Custom Layout" }], "3_Custom Layout"],
  ])("with %s", (_name, layouts, expected) => {
    expect(freeLayoutName(layouts, "Custom Layout")).toBe(expected);
  });
});
