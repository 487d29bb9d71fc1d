import { describe, expect, it } from "vitest";

import type { Shape } from "../../../platform/model/generated";
import { arrowsEnabled, dropStackIndex, rowClick, selectionRows } from "./rows";

const box = (id: number, extra: Partial<Shape> = {}): Shape =>
  ({ id, name: `Box ${id}`, transform: { x: 0, y: 0, w: 1, h: 1, rotationDeg: 0 }, kind: { kind: "auto", value: { geometry: "rect" } }, ...extra });
const group = (id: number, children: Shape[]): Shape => ({ ...box(id), name: `Group ${id}`, kind: { kind: "group", value: { children } } });

describe("the rows", () => {
  it("lists from the top down, each group followed by its children from the top down", () => {
    const shapes = [box(1), group(2, [box(3), group(4, [box(5)]), box(6, { hidden: true })]), box(7)];
    expect(selectionRows(shapes).map((r) => [r.id, r.depth, r.top, r.place, r.hidden])).toEqual([
      [7, 0, 7, 0, false],
      [2, 0, 2, 1, false],
      [6, 1, 2, null, true],
      [4, 1, 2, null, false],
      [5, 2, 2, null, false],
      [3, 1, 2, null, false],
      [1, 0, 1, 2, false],
    ]);
  });

  it("walks a very deep group without running out of stack", () => {
    let deep = box(0);
    for (let i = 1; i <= 20000; i++) deep = group(i, [deep]);
    const rows = selectionRows([deep]);
    expect(rows).toHaveLength(20001);
    expect(rows.at(-1)).toMatchObject({ id: 0, depth: 20000, top: 20000 });
  });

  it("a click on a nested row selects its top-level shape, toggled with a modifier", () => {
    const child = selectionRows([group(2, [box(3)])])[1];
    expect(rowClick(child, false)).toEqual({ ids: [2], mode: "replace" });
    expect(rowClick(child, true)).toEqual({ ids: [2], mode: "toggle" });
  });
});

describe("the arrow buttons", () => {
  const shapes = [box(1), group(2, [box(3)]), box(4)];
  it.each<[number[], boolean, boolean]>([
    [[1], true, false],
    [[2], true, true],
    [[4], false, true],
    [[3], false, false],
    [[1, 2], false, false],
    [[], false, false],
  ])("with %j selected: forward %s, backward %s", (selection, forward, backward) => {
    expect(arrowsEnabled(shapes, selection)).toEqual({ forward, backward });
  });
});

describe("dropping a top-level row", () => {
  it.each<[string, number, number, number | null]>([
    ["the topmost below the second goes one step down", 0, 2, 1],
    ["on its own place nothing moves", 1, 1, null],
    ["directly below itself nothing moves", 1, 2, null],
    ["the bottom-most to the top", 2, 0, 2],
    ["the topmost below the last", 0, 3, 0],
  ])("%s", (_n, own, before, want) => {
    expect(dropStackIndex(own, before, 3)).toBe(want);
  });
});
