import { describe, expect, it } from "vitest";

import { patchChartAxis, setSeriesColor, setSeriesSecondary } from "../../../render/chart/tools";
import type { Chart, ChartShape } from "../../../platform/model/generated";
import {
  editedSeries, labelPositionChoice, readPaneNumber, seriesKind, setChartStyle, setFirstSliceAngle, setGapWidth, setHoleSize, setLegendPosition,
  setOverlap, setTitleText, titleFieldText,
} from "./rules";

const lit = (text: string) => ({ type: "literal" as const, text });
const values = { type: "literal" as const, values: [] };
const column: Chart = {
  kind: { type: "bar", direction: "column", grouping: "clustered" },
  series: [{ name: lit("A"), values }, { name: lit("B"), values }],
  axes: { cat: {}, val: { min: 5, majorGridlines: true } },
};
const frozen = (c: Chart) => JSON.stringify(c);

describe("typed chart numbers", () => {
  it.each([
    ["gap width", setGapWidth, 900, 500],
    ["gap width", setGapWidth, -5, 0],
    ["gap width", setGapWidth, 150.4, 150],
    ["overlap", setOverlap, -150, -100],
    ["overlap", setOverlap, 150, 100],
    ["overlap", setOverlap, -27.5, -27],
    ["hole size", setHoleSize, 5, 10],
    ["hole size", setHoleSize, 95, 90],
    ["hole size", setHoleSize, 50, 50],
    ["first slice", setFirstSliceAngle, -30, 330],
    ["first slice", setFirstSliceAngle, 725, 5],
    ["first slice", setFirstSliceAngle, 360, 0],
    ["first slice", setFirstSliceAngle, -720, 0],
  ] as const)("%s %d is stored as %d", (_, set, typed, stored) => {
    const before = frozen(column);
    const out = set(column, typed);
    const key = set === setGapWidth ? "gapWidth" : set === setOverlap ? "overlap" : set === setHoleSize ? "holeSize" : "firstSliceAngle";
    expect(Object.is(out[key], stored)).toBe(true);
    expect(frozen(column)).toBe(before);
  });

  it("removes a number for an empty field", () => {
    const out = setGapWidth({ ...column, gapWidth: 219 }, undefined);
    expect("gapWidth" in out).toBe(false);
  });

  it.each([
    ["", undefined],
    ["  ", undefined],
    ["2,5", 2.5],
    [" 12.75 ", 12.75],
    ["\u2212150", -150],
    ["-1e2", -100],
    ["abc", null],
    ["1,2,3", null],
  ])("reads the field text %j as %j", (text, v) => {
    expect(readPaneNumber(text)).toBe(v);
  });

  it.each([
    [12.6, 13],
    [1, 1],
    [48, 48],
    [0, 7],
    [49, 7],
    [Number.NaN, 7],
  ])("style %d gives style %d", (typed, stored) => {
    expect(setChartStyle({ ...column, style: 7 }, typed).style).toBe(stored);
  });
});

describe("the chart options", () => {
  const shape = (chart: Chart): ChartShape => ({ chart, data: { categories: [], series: [{ name: "Only", values: [] }] } });

  it.each([
    ["a literal title", { text: lit("Sales") }, "Sales"],
    ["a title from a cell", { text: { type: "ref" as const, formula: "Sheet1!$B$1", cache: "Revenue" } }, "Revenue"],
    ["a title of automatic text over one series", {}, "Only"],
    ["no title", undefined, ""],
  ])("the title field shows %s", (_, title, text) => {
    const chart: Chart = { ...column, series: column.series!.slice(0, 1).map((s) => ({ ...s, name: null })), ...(title ? { title } : {}) };
    expect(titleFieldText(shape(chart))).toBe(text);
  });

  it("turns a typed title into literal text, keeping the title's other fields", () => {
    const out = setTitleText({ ...column, title: { overlay: true } }, " Q3 ");
    expect(out.title).toEqual({ overlay: true, text: lit(" Q3 ") });
  });

  it("keeps a title with automatic text for a blank entry, and leaves a chart without title alone", () => {
    expect(setTitleText({ ...column, title: { text: lit("Sales"), overlay: true } }, "  ").title).toEqual({ overlay: true });
    expect(setTitleText(column, " ")).toBe(column);
  });

  it("sets the legend position keeping its other fields, and None removes it", () => {
    const withLegend: Chart = { ...column, legend: { position: "right", overlay: true } };
    expect(setLegendPosition(withLegend, "topRight").legend).toEqual({ position: "topRight", overlay: true });
    expect("legend" in setLegendPosition(withLegend, "none")).toBe(false);
    expect(setLegendPosition(column, "bottom").legend).toEqual({ position: "bottom" });
  });

  it("offers the label positions of the kind and shows the first when none is set", () => {
    expect(labelPositionChoice(column)).toEqual({ choices: ["outsideEnd", "center", "insideEnd", "insideBase"], shown: "outsideEnd" });
    expect(labelPositionChoice({ ...column, kind: { type: "pie" }, dataLabels: { position: "center" } }).shown).toBe("center");
    expect(labelPositionChoice({ ...column, kind: { type: "combo" } }).choices).toContain("right");
  });
});

describe("the edited series", () => {
  it.each([
    [0, 0],
    [1, 1],
    [5, 1],
    [-2, 0],
  ])("choice %d edits series %d", (chosen, index) => {
    expect(editedSeries(column, chosen)).toBe(index);
  });

  it("has no series to edit in a chart without series", () => {
    expect(editedSeries({ ...column, series: [] }, 0)).toBeNull();
  });

  it("follows a series' own kind in a combination", () => {
    const combo: Chart = {
      ...column,
      kind: { type: "combo" },
      series: [{ name: lit("A"), values, kind: column.kind }, { name: lit("B"), values, kind: { type: "line", grouping: "standard", markers: false } }],
    };
    expect(seriesKind(combo, 1).type).toBe("line");
    expect(seriesKind(combo, 0).type).toBe("bar");
  });
});

describe("the pane's series and axis changes", () => {
  it("hides a line series' marker fill and line together for no colour", () => {
    const line: Chart = { ...column, kind: { type: "line", grouping: "standard", markers: true } };
    const s = setSeriesColor(line, 0, null).series![0];
    expect(s.marker?.fill).toEqual({ type: "none" });
    expect(s.line?.none).toBe(true);
  });

  it("adds the secondary axis for the first secondary series and removes it with the last", () => {
    const combo: Chart = { ...column, kind: { type: "combo" }, series: column.series!.map((s) => ({ ...s, kind: column.kind })) };
    const on = setSeriesSecondary(combo, 1, true);
    expect(on.axes?.secondVal).toEqual({ crosses: { type: "max" } });
    expect(setSeriesSecondary(on, 1, false).axes?.secondVal).toBeUndefined();
  });

  it("clears Minimum so the value axis scales by itself again", () => {
    expect(patchChartAxis(column, "val", { min: null }).axes?.val).toEqual({ majorGridlines: true });
  });
});
