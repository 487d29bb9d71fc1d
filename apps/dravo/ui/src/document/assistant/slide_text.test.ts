import { describe, expect, it } from "vitest";

import type { ChartShape, TextBody } from "../../platform/model/generated";
import { AiError } from "../../platform/assistant/client/types";
import { parseOutline } from "./outline";
import { buildChartRenderData } from "../../render/chart/render_data";
import { altTextOf, answerLines, chartDataTable, cleanAnswer, rebuildBody, stripListMarker } from "./slide_text";

const tableOf = (shape: ChartShape) => chartDataTable(buildChartRenderData(shape));

describe("answers as text", () => {
  it.each([
    ["```text\nOne\nTwo\n```", "One\nTwo"],
    ["## Heading\n**bold** and __this__ and `code`", "Heading\nbold and this and code"],
    ["  plain  ", "plain"],
    ["a ``` inside stays", "a ``` inside stays"],
  ])("cleans %j", (answer, clean) => {
    expect(cleanAnswer(answer)).toBe(clean);
  });

  it("splits CR LF, CR and LF into trimmed non-empty lines", () => {
    expect(answerLines(" a \r\n\r\nb\rc\n\n")).toEqual(["a", "b", "c"]);
  });

  it.each([
    ["- dash", "dash"],
    ["  * star", "star"],
    ["• bullet", "bullet"],
    ["3) three", "three"],
    ["12. twelve", "twelve"],
    ["2024 was good", "2024 was good"],
  ])("strips the list marker of %j", (line, bare) => {
    expect(stripListMarker(line)).toBe(bare);
  });

  it.each([
    ["Alt text: “A red bicycle against a wall.”", "A red bicycle against a wall."],
    ["ALT-TEXT: \"Two cats\"", "Two cats"],
    ["Alternativtext: „Ein Hund“", "Ein Hund"],
    ["alternative text:«Chart of sales»", "Chart of sales"],
    ["A chart\n  of sales\nby year", "A chart of sales by year"],
  ])("makes alt text of %j", (answer, alt) => {
    expect(altTextOf(answer)).toBe(alt);
  });
});

describe("rebuilding a text body", () => {
  const old: TextBody = {
    props: { anchor: "middle" },
    paragraphs: [
      { runs: [{ text: "First", props: { bold: true } }, { text: " tail" }] },
      { props: { level: 1, alignment: "center" }, runs: [{ text: "Second", props: { italic: true } }] },
    ],
  };

  it("keeps a paragraph whose text and level agree, and gives a changed one its template's first-run format and level", () => {
    const body = rebuildBody(old, [{ text: "First tail", level: 0 }, { text: "New", level: 1 }, { text: "Third", level: 0 }]);
    expect(body.props).toEqual({ anchor: "middle" });
    expect(body.paragraphs).toEqual([
      old.paragraphs![0],
      { props: { level: 1, alignment: "center" }, runs: [{ text: "New", props: { italic: true } }] },
      // Past the end the last paragraph is the template; level 0 drops the level.
      { props: { alignment: "center" }, runs: [{ text: "Third", props: { italic: true } }] },
    ]);
  });

  it("gives a shape without a body the new-body properties, and an empty list one empty paragraph", () => {
    expect(rebuildBody(null, [])).toEqual({
      props: { anchor: "top", wrap: true, insets: { left: 91440, top: 45720, right: 91440, bottom: 45720 }, autofit: "none" },
      paragraphs: [{}],
    });
  });
});

describe("the outline answer", () => {
  const slide = (title: unknown, bullets?: unknown, notes?: unknown) => ({ title, ...(bullets !== undefined ? { bullets } : {}), ...(notes !== undefined ? { notes } : {}) });

  it("trims titles and notes and strips markers from bullets, dropping empty ones", () => {
    expect(parseOutline({ slides: [slide(" Plan ", ["1) First", "• Second", "  ", "- "], " say it "), slide("Next")] })).toEqual([
      { title: "Plan", bullets: ["First", "Second"], notes: "say it" },
      { title: "Next", bullets: [], notes: "" },
    ]);
  });

  it.each([
    [{}, "The model's answer is not a valid slide outline"],
    [{ slides: [] }, "The model's answer is not a valid slide outline"],
    [{ slides: ["x"] }, "The model's answer is not a valid slide"],
    [{ slides: [slide(3)] }, "The model's answer is not a valid slide title"],
    [{ slides: [slide("a", "b")] }, "The model's answer is not a valid bullet list"],
    [{ slides: [slide("a", [1])] }, "The model's answer is not a valid bullet list"],
    [{ slides: [slide("a", [], 5)] }, "The model's answer is not a valid speaker notes"],
    [{ slides: Array.from({ length: 41 }, () => slide("a")) }, "The answer has 41 slides; at most 40 are added"],
  ])("refuses %j", (value, message) => {
    let error: unknown;
    try {
      parseOutline(value);
    } catch (e) {
      error = e;
    }
    expect(error).toBeInstanceOf(AiError);
    expect((error as AiError).kind).toBe("badResponse");
    expect((error as AiError).message).toBe(message);
  });
});

describe("a chart's data table", () => {
  const chart = (kind: object, categories: string[], series: { name: string; values: (number | null)[] }[], title?: string): ChartShape =>
    ({
      chart: { kind, series: series.map(() => ({ values: { type: "literal", values: [] } })), ...(title ? { title: { text: { type: "literal", text: title } } } : {}) },
      data: { categories, series },
    }) as unknown as ChartShape;
  const bar = { type: "bar", direction: "col", grouping: "clustered" };

  it("writes the category rows with each series' values, at most 500", () => {
    const categories = Array.from({ length: 600 }, (_, i) => `C${i + 1}`);
    const text = tableOf(chart(bar, categories, [{ name: "Sales\tEU", values: categories.map((_, i) => i) }, { name: "", values: [NaN, 2.5] }], "Year"));
    const rows = text.split("\n");
    expect(rows.slice(0, 4)).toEqual(["Title: Year", "Category\tSales EU\tSeries 2", "C1\t0\t", "C2\t1\t2.5"]);
    expect(rows).toHaveLength(2 + 500);
  });

  it("writes series, x and y for a scatter chart, and says when there is no data", () => {
    const scatter = chart({ type: "scatter", style: "marker" }, ["1", "2"], [{ name: "S", values: [5, 7] }]);
    expect(tableOf(scatter).split("\n").slice(-3)).toEqual(["Series\tx\ty", "S\t1\t5", "S\t2\t7"]);
    expect(tableOf(chart(bar, [], []))).toBe("(no data)");
  });
});
