import { describe, expect, it } from "vitest";

import type { Line, TableCell } from "../../../platform/model/generated";
import { borderCommand, currentPen, penLine, type BorderChoice } from "./borders";

const L: Line = { fill: { kind: "solid", value: { kind: "rgb", value: "FF0000" } }, width: 25400, dash: "dash" };
const part = (row: number, col: number, rowSpan: number, colSpan: number, patch: Record<string, unknown>) => ({
  type: "setTableCellProps", shape: 7, row, col, rowSpan, colSpan, patch,
});
/** The parts of a choice over rows 1..3 and columns 0..1. */
const sent = (choice: BorderChoice, range = { r0: 1, c0: 0, r1: 3, c1: 1 }) => {
  const c = borderCommand(7, choice, range, L) as unknown as { type: string; commands?: unknown[] } | null;
  return c === null ? null : c.type === "compound" ? c.commands : [c];
};

describe("the border command", () => {
  it.each<[BorderChoice, unknown[]]>([
    ["all", [part(1, 0, 3, 2, { left: L, right: L, top: L, bottom: L })]],
    ["top", [part(1, 0, 1, 2, { top: L })]],
    ["bottom", [part(3, 0, 1, 2, { bottom: L })]],
    ["left", [part(1, 0, 3, 1, { left: L })]],
    ["right", [part(1, 1, 3, 1, { right: L })]],
    ["outside", [part(1, 0, 1, 2, { top: L }), part(3, 0, 1, 2, { bottom: L }), part(1, 0, 3, 1, { left: L }), part(1, 1, 3, 1, { right: L })]],
    ["insideH", [part(1, 0, 2, 2, { bottom: L }), part(2, 0, 2, 2, { top: L })]],
    ["insideV", [part(1, 0, 3, 1, { right: L }), part(1, 1, 3, 1, { left: L })]],
    ["diagUp", [part(1, 0, 3, 2, { diagUp: L })]],
    [
      "none",
      [
        part(1, 0, 3, 2, {
          left: { fill: { kind: "none" }, width: 12700, dash: "solid" },
          right: { fill: { kind: "none" }, width: 12700, dash: "solid" },
          top: { fill: { kind: "none" }, width: 12700, dash: "solid" },
          bottom: { fill: { kind: "none" }, width: 12700, dash: "solid" },
          diagDown: null,
          diagUp: null,
        }),
      ],
    ],
  ])("%s", (choice, parts) => {
    expect(sent(choice)).toEqual(parts);
  });

  it("sends nothing for inside horizontal borders of one row, and only the vertical parts of inside on it", () => {
    const oneRow = { r0: 2, c0: 0, r1: 2, c1: 2 };
    expect(sent("insideH", oneRow)).toBeNull();
    expect(sent("inside", oneRow)).toEqual([part(2, 0, 1, 2, { right: L }), part(2, 1, 1, 2, { left: L })]);
    expect(sent("insideV", { r0: 0, c0: 1, r1: 4, c1: 1 })).toBeNull();
  });
});

describe("the pen", () => {
  const red = { kind: "rgb", value: "FF0000" } as const;
  const withBorders = (borders: TableCell["borders"]): TableCell => ({ text: { paragraphs: [] }, borders });

  it.each<[string, TableCell | null, BorderChoice, unknown]>([
    ["no line: none, 1 pt, black", null, "all", { style: "none", weight: 1, color: { kind: "rgb", value: "000000" } }],
    ["the bottom line for inside horizontal", withBorders({ bottom: L, top: null }), "insideH", { style: "dash", weight: 2, color: red }],
    ["the top line for outside", withBorders({ top: L }), "outside", { style: "dash", weight: 2, color: red }],
    ["a line without fill as none, keeping its weight", withBorders({ right: { fill: { kind: "none" }, width: 6350 } }), "insideV", { style: "none", weight: 0.5, color: { kind: "rgb", value: "000000" } }],
  ])("%s", (_, c, choice, pen) => {
    expect(currentPen(c, choice)).toEqual(pen);
  });

  it.each<[string, Parameters<typeof penLine>[1], Line]>([
    ["no border keeps the width and sends dash solid", { style: "none" }, { fill: { kind: "none" }, width: 19050, dash: "solid" }],
    ["a weight on no border draws a solid line", { weight: 2 }, { fill: { kind: "solid", value: { kind: "rgb", value: "000000" } }, width: 25400, dash: "solid" }],
    ["a colour on no border draws a solid line of it", { color: red }, { fill: { kind: "solid", value: red }, width: 19050, dash: "solid" }],
    ["a dash style", { style: "dot" }, { fill: { kind: "solid", value: { kind: "rgb", value: "000000" } }, width: 19050, dash: "dot" }],
  ])("%s", (_, edit, line) => {
    expect(penLine({ style: "none", weight: 1.5, color: { kind: "rgb", value: "000000" } }, edit)).toEqual(line);
  });
});
