import { describe, expect, it } from "vitest";

import type { Animation, Shape } from "../../../platform/model/generated";
import { movedAnimationOrder } from "../../../render/effects/catalogue";
import { deepFreeze } from "../../../render/effects/freeze";
import { animationRows, dropPlace, listKeyAction, rowMark } from "./rows";

const t = (key: string, params?: Record<string, string | number>) =>
  params ? `${key}(${Object.entries(params).map(([k, v]) => `${k}=${v}`).join(",")})` : key;

const anim = (id: number, trigger: Animation["trigger"], extra: Partial<Animation> = {}): Animation =>
  deepFreeze({ id, shape: 1, kind: "entrance", effect: "fade", trigger, durationMs: 500, ...extra });

const box = (id: number, name?: string): Shape =>
  ({ id, ...(name === undefined ? {} : { name }), transform: { x: 0, y: 0, w: 1, h: 1, rotationDeg: 0 }, kind: { kind: "auto", value: { geometry: "rect" } } });

const markText = (list: Animation[]) => list.map((_, i) => {
  const m = rowMark(list, i);
  return m.kind === "click" ? String(m.n) : m.kind === "after" ? "⏱" : "";
});

describe("the pane's numbers", () => {
  it.each<[string, Animation[], string[]]>([
    ["a main sequence", [anim(1, "onClick"), anim(2, "withPrevious"), anim(3, "afterPrevious"), anim(4, "onClick")], ["1", "", "⏱", "2"]],
    ["a list that starts with a with-previous", [anim(1, "withPrevious"), anim(2, "onClick")], ["0", "1"]],
    ["a list that starts after the previous", [anim(1, "afterPrevious"), anim(2, "afterPrevious")], ["0", "⏱"]],
    ["a trigger group counted on its own", [anim(1, "onClick"), anim(2, "onClick", { startOn: { kind: "click", value: 7 } }), anim(3, "onClick")], ["1", "1", "2"]],
  ])("%s", (_n, list, want) => {
    expect(markText(list)).toEqual(want);
  });

  it("heads each run of one trigger, names the clicked shape or the bookmark, and labels every row", () => {
    const shapes = [box(1, "Title"), box(7), box(8, "Clip")];
    const list = [
      anim(1, "onClick"),
      anim(2, "onClick", { startOn: { kind: "click", value: 7 } }),
      anim(3, "withPrevious", { startOn: { kind: "click", value: 7 } }),
      anim(4, "onClick", { startOn: { kind: "bookmark", value: { shape: 8, name: "Chorus" } } }),
      anim(5, "onClick", { shape: 7, startOn: { kind: "click", value: 7 }, build: { level: 1 } }),
    ];
    const rows = animationRows(list, shapes, t);
    expect(rows.map((r) => r.heading)).toEqual([
      null, "dravo.paneTrigger(name=dravo.shapeN(n=7))", null, "dravo.paneTrigger(name=Chorus)", "dravo.paneTrigger(name=dravo.shapeN(n=7))",
    ]);
    expect(rows[4]).toMatchObject({
      shapeName: "dravo.shapeN(n=7)", byParagraph: true, click: 2,
      label: "2 dravo.shapeN(n=7): dravo.fx.fade", tooltip: "dravo.trigger.onClick – dravo.fx.fade",
    });
    expect(rows[2]).toMatchObject({ mark: { kind: "none" }, label: "1 Title: dravo.fx.fade", tooltip: "dravo.trigger.withPrevious – dravo.fx.fade" });
  });
});

describe("moving by click step", () => {
  const list = [
    anim(1, "onClick"), anim(2, "onClick"), anim(3, "withPrevious"), anim(4, "afterPrevious"), anim(5, "onClick"), anim(6, "withPrevious"),
  ];
  it.each<[string, number, 1 | -1, number[] | null]>([
    ["the second click block passes the third whole, with its with and after members", 2, 1, [1, 5, 6, 2, 3, 4]],
    ["the third block passes the second whole going earlier", 5, -1, [1, 5, 6, 2, 3, 4]],
    ["a with-previous passes only its neighbour going earlier", 3, -1, [1, 3, 2, 4, 5, 6]],
    ["a with-previous passes only its neighbour going later", 6, 1, null],
    ["an after-previous passes the next click animation alone", 4, 1, [1, 2, 3, 5, 4, 6]],
  ])("%s", (_n, id, step, want) => {
    expect(movedAnimationOrder(list, id, step)).toEqual(want);
  });
});

describe("keys on the list", () => {
  const ids = [4, 7, 9];
  it.each<[string, boolean, number | null, ReturnType<typeof listKeyAction>]>([
    ["ArrowDown", false, null, { kind: "select", id: 4 }],
    ["ArrowUp", false, null, { kind: "select", id: 4 }],
    ["ArrowDown", false, 7, { kind: "select", id: 9 }],
    ["ArrowDown", false, 9, { kind: "select", id: 9 }],
    ["ArrowUp", false, 4, { kind: "select", id: 4 }],
    ["ArrowUp", true, 7, { kind: "move", step: -1 }],
    ["ArrowDown", true, 7, { kind: "move", step: 1 }],
    ["Delete", false, 9, { kind: "remove", id: 9 }],
    ["Backspace", false, 4, { kind: "remove", id: 4 }],
    ["Delete", false, null, { kind: "consume" }],
    ["Enter", false, 4, null],
    ["a", false, 4, null],
  ])("%s (alt %s) with %s selected", (key, alt, selected, want) => {
    expect(listKeyAction(key, alt, ids, selected)).toEqual(want);
  });
});

describe("the drop place", () => {
  it.each<[number, number]>([[0, 0], [15, 0], [17, 1], [47, 1], [49, 2], [100, 3]])("a pointer at %d lands before row %d", (y, want) => {
    expect(dropPlace([16, 48, 80], y)).toBe(want);
  });
});
