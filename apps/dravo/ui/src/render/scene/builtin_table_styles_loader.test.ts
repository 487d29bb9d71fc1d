import { describe, expect, it } from "vitest";

import { drawnWithLoaded } from "./builtin_table_styles_loader";

describe("what a value's shapes are drawn with", () => {
  const chart = { id: 9, kind: { kind: "chart", value: { chart: {}, data: { categories: [], series: [] } } } };
  const table = { id: 4, kind: { kind: "table", value: { rows: [], cols: [] } } };
  const text = { id: 3, kind: { kind: "shape", value: { text: { paragraphs: [{ runs: [{ text: "chart" }] }] } } } };
  it.each([
    ["a slide's chart", [{ id: 1, shapes: [text, chart] }], { charts: true, tables: false }],
    ["a chart in a group in a group", [{ shapes: [{ kind: { kind: "group", value: { children: [{ kind: { kind: "group", value: { children: [chart] } } }] } } }] }], { charts: true, tables: false }],
    ["the word in a text", [{ shapes: [text] }], { charts: false, tables: false }],
    ["no shapes", [{ shapes: [] }, null, undefined], { charts: false, tables: false }],
    ["a table in a group and a chart on the next slide", [{ shapes: [{ kind: { kind: "group", value: { children: [table] } } }] }, { shapes: [chart] }], { charts: true, tables: true }],
  ])("%s", (_, value, expected) => {
    expect(drawnWithLoaded(value)).toEqual(expected);
  });
});
