import { describe, expect, it } from "vitest";

import { holdsChart } from "./loader";

describe("holdsChart", () => {
  const chart = { id: 9, kind: { kind: "chart", value: { chart: {}, data: { categories: [], series: [] } } } };
  const text = { id: 3, kind: { kind: "shape", value: { text: { paragraphs: [{ runs: [{ text: "chart" }] }] } } } };
  it.each([
    ["a slide's chart", [{ id: 1, shapes: [text, chart] }], true],
    ["a chart in a group in a group", [{ shapes: [{ kind: { kind: "group", value: { children: [{ kind: { kind: "group", value: { children: [chart] } } }] } } }] }], true],
    ["the word in a text", [{ shapes: [text] }], false],
    ["no shapes", [{ shapes: [] }, null, undefined], false],
  ])("%s: %s", (_, value, expected) => {
    expect(holdsChart(value)).toBe(expected);
  });
});
