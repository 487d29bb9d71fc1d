import { describe, expect, it } from "vitest";

import { placeTooltip } from "./tooltips";

describe("tooltip placement", () => {
  const view = { width: 1000, height: 600 };
  const size = { width: 200, height: 30 };
  it.each([
    ["below a button, centred on the pointer", { top: 40, bottom: 64 }, { x: 500, y: 50 }, { left: 400, top: 68 }],
    ["kept inside the right edge", { top: 40, bottom: 64 }, { x: 990, y: 50 }, { left: 796, top: 68 }],
    ["kept inside the left edge", { top: 40, bottom: 64 }, { x: 10, y: 50 }, { left: 4, top: 68 }],
    ["above a button at the window's foot", { top: 570, bottom: 594 }, { x: 500, y: 580 }, { left: 400, top: 536 }],
    ["below the pointer on a tall element", { top: 100, bottom: 500 }, { x: 500, y: 300 }, { left: 400, top: 320 }],
    ["above the pointer low on a tall element", { top: 100, bottom: 598 }, { x: 500, y: 580 }, { left: 400, top: 546 }],
  ])("%s", (_, box, pointer, want) => {
    expect(placeTooltip(box, pointer, size, view)).toEqual(want);
  });
  it("a tooltip taller than the room above and below still lies inside the window", () => {
    const at = placeTooltip({ top: 10, bottom: 30 }, { x: 50, y: 20 }, { width: 100, height: 590 }, view);
    expect(at.top).toBeGreaterThanOrEqual(0);
    expect(at.top + 590).toBeLessThanOrEqual(view.height);
  });
});
