import { describe, expect, it } from "vitest";

import type { ChartData } from "../../platform/model/generated";
import {
  addCategoryRow, addSeriesColumn, cellRef, columnLetters, gridAcceptable, gridChanged, gridOfData, readCellNumber, readGrid,
  removeColumn, removeRow, setCell, switchGridRowCol,
} from "./data_grid";

const three: ChartData = {
  categories: ["Q1", "Q2", "Q3"],
  series: [
    { name: "North", values: [1.5, 2, null] },
    { name: "South", values: [3, -0.25, 4e-7] },
    { name: "West", values: [null, 7, 8] },
  ],
};

describe("cell references", () => {
  it.each([
    [0, "A"], [1, "B"], [25, "Z"], [26, "AA"], [27, "BB"], [51, "ZZ"], [52, "AAA"], [78, "AAAA"],
  ])("column %i is %s", (k, letters) => {
    expect(columnLetters(k)).toBe(letters);
  });

  it("names a cell by its column letters and 1-based row", () => {
    expect(cellRef(1, 2)).toBe("B3");
    expect(cellRef(26, 0)).toBe("AA1");
  });
});

describe("reading a typed value", () => {
  it.each([
    ["en", "2.5", 2.5],
    ["en", " 42 ", 42],
    ["en", "-1e3", -1000],
    ["en", ".5", 0.5],
    ["en", "\u22123", -3],
    ["en", "", null],
    ["en", "   ", null],
    ["en", "2,5", undefined],
    ["en", "abc", undefined],
    ["en", "1e999", undefined],
    ["en", "Infinity", undefined],
    ["en", "0x10", undefined],
    ["de", "2,5", 2.5],
    ["de", "2.5", 2.5],
    ["de", "1,5e2", 150],
    ["de", "1.234,5", undefined],
    ["de", "2,5,1", undefined],
    ["fr", "-0,75", -0.75],
  ] as const)("%s %j reads %j", (lang, text, value) => {
    expect(readCellNumber(lang, text)).toBe(value);
  });
});

describe("writing data as a grid", () => {
  it("writes names, categories and shortest decimal texts, nulls as empty cells", () => {
    expect(gridOfData("en", three)).toEqual([
      ["", "North", "South", "West"],
      ["Q1", "1.5", "3", ""],
      ["Q2", "2", "-0.25", "7"],
      ["Q3", "", "4e-7", "8"],
    ]);
  });

  it("writes the language's decimal mark, and reads its own text back as the same data", () => {
    const grid = gridOfData("de", three);
    expect(grid[1][1]).toBe("1,5");
    expect(grid[2][2]).toBe("-0,25");
    expect(readGrid("de", grid)).toEqual({ data: three, invalid: [] });
  });
});

describe("reading a grid", () => {
  it("drops an empty row, gives a header-only column nulls and names an unnamed series by its place", () => {
    const grid = [
      ["", "A", "  ", "Empty"],
      ["  Cat 1 ", "1", "5", ""],
      ["", "  ", "", ""],
      ["Cat 3", "2"],
    ];
    expect(readGrid("en", grid)).toEqual({
      data: {
        categories: ["  Cat 1 ", "Cat 3"],
        series: [
          { name: "A", values: [1, 2] },
          { name: "Series 2", values: [5, null] },
          { name: "Empty", values: [null, null] },
        ],
      },
      invalid: [],
    });
  });

  it("leaves out a column with neither name nor value", () => {
    expect(readGrid("en", [["", "", "B"], ["x", " ", "1"]]).data.series).toEqual([{ name: "B", values: [1] }]);
  });

  it("takes German 2,5 as 2.5 and marks text that is no number invalid", () => {
    const grid = setCell(setCell(gridOfData("de", three), 1, 1, "2,5"), 3, 3, "abc");
    const reading = readGrid("de", grid);
    expect(reading.data.series[0].values).toEqual([2.5, 2, null]);
    expect(reading.invalid).toEqual(["D4"]);
    expect(gridAcceptable(reading)).toBe(false);
    expect(gridAcceptable(readGrid("de", setCell(grid, 3, 3, "8")))).toBe(true);
  });

  it("refuses a grid without series", () => {
    const grid = [["", "North"], ["Q1", "1"]];
    expect(gridAcceptable(readGrid("en", grid))).toBe(true);
    expect(gridAcceptable(readGrid("en", removeColumn(grid, 1)))).toBe(false);
  });
});

describe("editing the grid", () => {
  it("adds a series named by the column count and a category named by the row count", () => {
    const grid = addCategoryRow(addSeriesColumn(gridOfData("en", three)));
    expect(grid[0]).toEqual(["", "North", "South", "West", "Series 4"]);
    expect(grid[4]).toEqual(["Category 4", "", "", "", ""]);
    expect(grid.slice(1, 4).map((row) => row[4])).toEqual(["", "", ""]);
  });

  it("removes a column or a row but never column A or row 1", () => {
    const grid = gridOfData("en", three);
    expect(removeColumn(grid, 2).map((row) => row.join("|"))).toEqual(["|North|West", "Q1|1.5|", "Q2|2|7", "Q3||8"]);
    expect(removeRow(grid, 2).map((row) => row[0])).toEqual(["", "Q1", "Q3"]);
    expect(removeColumn(grid, 0)).toEqual(grid);
    expect(removeRow(grid, 0)).toEqual(grid);
  });

  it("gives the data back when rows and columns are switched twice", () => {
    const grid = gridOfData("de", three);
    const once = switchGridRowCol("de", grid);
    expect(once[0]).toEqual(["", "Q1", "Q2", "Q3"]);
    expect(once.map((row) => row[0])).toEqual(["", "North", "South", "West"]);
    expect(readGrid("de", switchGridRowCol("de", once)).data).toEqual(three);
  });

  it("sees a change only when the grid reads into other data", () => {
    const grid = gridOfData("en", three);
    expect(gridChanged("en", grid, grid)).toBe(false);
    expect(gridChanged("en", grid, setCell(grid, 1, 1, " 1.50 "))).toBe(false);
    expect(gridChanged("en", grid, [...grid, ["", " "]])).toBe(false);
    expect(gridChanged("en", grid, addCategoryRow(grid))).toBe(true);
    expect(gridChanged("en", grid, setCell(grid, 1, 1, "1.25"))).toBe(true);
  });
});
