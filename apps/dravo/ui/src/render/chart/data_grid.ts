// The chart data grid: a chart's categories, series names and values as a
// grid of cell texts, and the grid read back into chart data. Row 0 holds
// an empty corner cell and the series names; every further row a category
// in column 0 followed by that category's values. Numbers are written and
// read in the interface language: its decimal mark (and the point) is the
// decimal point, an exponent is allowed; a value cell holding any other
// text is invalid, so it is never silently taken as empty.

import type { ChartData } from "../../platform/model/generated";
import type { LanguageId } from "../../platform/i18n/languages";
import { decimalMark } from "../../platform/i18n/number_field";

export type Grid = readonly (readonly string[])[];

/** Column k's letters: A … Z, then AA, BB, … ZZ, then AAA, … */
export function columnLetters(k: number): string {
  return String.fromCharCode(65 + (k % 26)).repeat(Math.floor(k / 26) + 1);
}

/** A cell's reference ("B3") from its column and row, both from 0. */
export function cellRef(col: number, row: number): string {
  return `${columnLetters(col)}${row + 1}`;
}

const blank = (text: string | undefined) => (text ?? "").trim() === "";

/** A value's cell text: the shortest decimal text that reads back as the same number, in the language's mark. */
export function valueText(language: LanguageId, value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return "";
  const text = String(value);
  const mark = decimalMark(language);
  return mark === "." ? text : text.replace(".", mark);
}

const numberSyntax = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

/**
 * A value cell's number: null for a blank cell, undefined for text that is
 * no number. The language's decimal mark or a point is the decimal point
 * (one at most); a leading typographic minus is a minus.
 */
export function readCellNumber(language: LanguageId, text: string): number | null | undefined {
  let t = text.trim();
  if (t === "") return null;
  t = t.replace(/^\u2212/, "-");
  const mark = decimalMark(language);
  if (mark !== "." && t.split(mark).length === 2 && !t.includes(".")) t = t.replace(mark, ".");
  if (!numberSyntax.test(t)) return undefined;
  const v = Number(t);
  return Number.isFinite(v) ? v : undefined;
}

/** The grid of a chart's data. */
export function gridOfData(language: LanguageId, data: ChartData): string[][] {
  const series = data.series ?? [];
  return [
    ["", ...series.map((s) => s.name)],
    ...(data.categories ?? []).map((c, i) => [c, ...series.map((s) => valueText(language, s.values[i]))]),
  ];
}

export interface GridReading {
  readonly data: ChartData;
  /** References of the value cells whose text is no number, in reading order. */
  readonly invalid: readonly string[];
}

/**
 * The data a grid stands for. Rows after the first with some non-blank
 * cell are the categories (their column-0 text as it is); columns after the
 * first with a name or a non-blank cell in a category row are the series,
 * named by their trimmed header or "Series " and their place.
 */
export function readGrid(language: LanguageId, grid: Grid): GridReading {
  const width = grid.reduce((w, row) => Math.max(w, row.length), 0);
  const cell = (r: number, c: number) => grid[r]?.[c] ?? "";
  const rows: number[] = [];
  for (let r = 1; r < grid.length; r++) if (grid[r].some((t) => !blank(t))) rows.push(r);
  const cols: number[] = [];
  for (let c = 1; c < width; c++) if (!blank(cell(0, c)) || rows.some((r) => !blank(cell(r, c)))) cols.push(c);
  const invalid: string[] = [];
  const series = cols.map((c, place) => ({
    name: blank(cell(0, c)) ? `Series ${place + 1}` : cell(0, c).trim(),
    values: rows.map((r) => {
      const v = readCellNumber(language, cell(r, c));
      if (v === undefined) {
        invalid.push(cellRef(c, r));
        return null;
      }
      return v;
    }),
  }));
  return { data: { categories: rows.map((r) => cell(r, 0)), series }, invalid };
}

/** Whether OK may take the grid: it has a series and every value cell reads. */
export function gridAcceptable(reading: GridReading): boolean {
  return reading.data.series.length > 0 && reading.invalid.length === 0;
}

/** Whether the grid now stands for other data than it did when the dialog opened. */
export function gridChanged(language: LanguageId, start: Grid, now: Grid): boolean {
  return JSON.stringify(readGrid(language, start).data) !== JSON.stringify(readGrid(language, now).data);
}

const widthOf = (grid: Grid) => grid.reduce((w, row) => Math.max(w, row.length), 0);
const padded = (grid: Grid, width: number) => grid.map((row) => [...row, ...Array<string>(Math.max(0, width - row.length)).fill("")]);

/** The grid with one cell's text replaced (the grid grows to reach it). */
export function setCell(grid: Grid, row: number, col: number, text: string): string[][] {
  const out = padded(grid, Math.max(widthOf(grid), col + 1));
  while (out.length <= row) out.push(Array<string>(out[0]?.length ?? col + 1).fill(""));
  out[row][col] = text;
  return out;
}

/** A new last column named "Series " and the column count before it, its values empty. */
export function addSeriesColumn(grid: Grid): string[][] {
  const width = Math.max(1, widthOf(grid));
  const out = padded(grid.length ? grid : [[""]], width);
  out.forEach((row, r) => row.push(r === 0 ? `Series ${width}` : ""));
  return out;
}

/** A new last row named "Category " and the row count before it, its values empty. */
export function addCategoryRow(grid: Grid): string[][] {
  const width = Math.max(1, widthOf(grid));
  const out = padded(grid.length ? grid : [[""]], width);
  out.push([`Category ${out.length}`, ...Array<string>(width - 1).fill("")]);
  return out;
}

/** The grid without column `col` (never column A). */
export function removeColumn(grid: Grid, col: number): string[][] {
  if (col < 1) return grid.map((row) => [...row]);
  return grid.map((row) => row.filter((_, c) => c !== col));
}

/** The grid without row `row` (never row 1). */
export function removeRow(grid: Grid, row: number): string[][] {
  if (row < 1) return grid.map((r) => [...r]);
  return grid.filter((_, r) => r !== row).map((r) => [...r]);
}

/** Switch Row/Column: the grid read into data, transposed and written back. */
export function switchGridRowCol(language: LanguageId, grid: Grid): string[][] {
  return gridOfData(language, transposed(readGrid(language, grid).data));
}

/** Chart data with its rows and columns swapped: the series become the categories. */
export function transposed(data: ChartData): ChartData {
  return {
    categories: data.series.map((s) => s.name),
    series: data.categories.map((name, i) => ({ name, values: data.series.map((s) => s.values[i] ?? null) })),
  };
}
