// The audience monitor, the pop-up's features, the audience address and
// the choice's label.
import { describe, expect, it } from "vitest";

import { audienceAddress, chooseMonitor, choiceLabel, popupFeatures, type ShowMonitor } from "./audience_link";

const mon = (id: string, x: number, primary = false): ShowMonitor => ({ id, label: `M${id}`, primary, x, y: 0, width: 1920, height: 1080 });
const left = mon("0", 0, true), right = mon("1", 1920), third = mon("2", 3840);

describe("the audience monitor", () => {
  it.each([
    ["no monitors", [], "auto", { x: 10, y: 10 }, null],
    ["one monitor: a normal window", [left], "auto", { x: 10, y: 10 }, null],
    ["auto: the one without the document window", [left, right], "auto", { x: 1, y: 1 }, "1"],
    ["auto from the right monitor", [left, right], "auto", { x: 1921, y: 1 }, "0"],
    ["auto on the left edge of the right monitor", [left, right], "auto", { x: 1920, y: 0 }, "0"],
    ["auto without a point: not the primary", [right, left], "auto", null, "1"],
    ["auto with three: the first other one", [left, right, third], "auto", { x: 3841, y: 1 }, "0"],
    ["primary", [left, right], "primary", { x: 1, y: 1 }, "0"],
    ["a monitor id", [left, right, third], "2", { x: 1, y: 1 }, "2"],
    ["a stored id that is gone is auto", [left, right], "9", { x: 1, y: 1 }, "1"],
    ["a stored id that is gone, one monitor", [left], "9", { x: 1, y: 1 }, null],
  ])("%s", (_n, list, choice, point, want) => {
    expect(chooseMonitor(list, choice, point)?.id ?? null).toBe(want);
  });

  it("labels the choice; a vanished monitor reads as automatic", () => {
    expect(choiceLabel("auto", [left])).toEqual({ key: "dravo.monitor.auto" });
    expect(choiceLabel("primary", [left])).toEqual({ key: "dravo.monitor.primary" });
    expect(choiceLabel("1", [left, right])).toEqual({ text: "M1" });
    expect(choiceLabel("7", [left, right])).toEqual({ key: "dravo.monitor.auto" });
  });
});

describe("the pop-up", () => {
  it.each([
    [right, 3000, "popup,left=1920,top=0,width=1920,height=1080"],
    [{ ...right, x: 1920.6, width: 1279.5 }, 3000, "popup,left=1921,top=0,width=1280,height=1080"],
    [null, 2560, "popup,width=1280,height=720"],
    [null, 1000, "popup,width=640,height=360"],
  ])("%j in %s px", (m, avail, want) => {
    expect(popupFeatures(m, avail)).toBe(want);
  });

  it("opens the page's own address with only the audience query and no fragment", () => {
    expect(audienceAddress("https://x.test/app/index.html?file=a#b", "ab12cd34")).toBe("https://x.test/app/index.html?audience=ab12cd34");
  });
});
