// What the table tabs show without a page: the style menu's groups, the
// names styles are shown under, the small previews drawn for each style,
// the border pen's weights and when cells can be merged.
import type { Table, TableLook, TableStyleDef } from "../../platform/model/generated";
import type { Translate } from "../../platform/i18n/translator";
import type { CellRange } from "../../document/store/ops/tables";
import { drawingColour, type Palette } from "../../render/scene/colour";
import { cellStyleOf, type BorderDesc } from "../../render/scene/table";
import { mergeable } from "../../document/store/table_cells";
import { EMU_PER_PT } from "../../render/geometry/units";

export type TableStyleGroupId = "custom" | "best" | "light" | "medium" | "dark";

export interface TableStyleSection {
  readonly id: TableStyleGroupId;
  readonly headingKey: string;
  readonly styles: readonly TableStyleDef[];
}

const BUILT_IN_GROUPS: readonly { id: Exclude<TableStyleGroupId, "custom">; test: (name: string) => boolean }[] = [
  { id: "best", test: (n) => n.endsWith(" - Accent 1") || n.endsWith(" - Accent 1/Accent 2") },
  { id: "light", test: (n) => n.startsWith("No Style") || n.startsWith("Themed Style") || n.startsWith("Light Style") },
  { id: "medium", test: (n) => n.startsWith("Medium Style") },
  { id: "dark", test: (n) => n.startsWith("Dark Style") },
];

/** The built-in styles of one group, in their given order. */
export function builtInGroup(id: Exclude<TableStyleGroupId, "custom">, builtIn: readonly TableStyleDef[]): TableStyleDef[] {
  const group = BUILT_IN_GROUPS.find((g) => g.id === id);
  return group ? builtIn.filter((s) => group.test(s.name)) : [];
}

/** The menu's sections: the document's styles first (only when it has any), then the built-in groups. */
export function tableStyleSections(own: readonly TableStyleDef[] | undefined, builtIn: readonly TableStyleDef[]): TableStyleSection[] {
  const out: TableStyleSection[] = [];
  if (own && own.length > 0) out.push({ id: "custom", headingKey: "dravo.tableStyleGroup.custom", styles: own });
  for (const g of BUILT_IN_GROUPS) out.push({ id: g.id, headingKey: `dravo.tableStyleGroup.${g.id}`, styles: builtInGroup(g.id, builtIn) });
  return out;
}

const NAME = /^(?:(No Style, No Grid)|(No Style, Table Grid)|(Themed|Light|Medium|Dark) Style (\d))(?: - Accent (\d)(?:\/Accent (\d))?)?$/;

/** The name a style is shown under, in the page's language; a name of no known form is shown as it is. */
export function tableStyleDisplayName(name: string, t: Translate): string {
  const m = NAME.exec(name);
  if (!m) return name;
  const [, noGrid, tableGrid, family, n, a, b] = m;
  const base = noGrid
    ? t("dravo.tableStyle.noGrid")
    : tableGrid
      ? t("dravo.tableStyle.tableGrid")
      : t(`dravo.tableStyle.${family.toLowerCase()}`, { n: Number(n) });
  if (a !== undefined && b !== undefined) return t("dravo.tableStyle.accentPair", { name: base, a: Number(a), b: Number(b) });
  if (a !== undefined) return t("dravo.tableStyle.accent", { name: base, a: Number(a) });
  return base;
}

/** Style ids compare without regard to letter case. */
export const sameStyleId = (a: string | null | undefined, b: string | null | undefined): boolean =>
  !!a && !!b && a.toLowerCase() === b.toLowerCase();

// The preview: a 5 × 4 sample table over 44 × 30 pixels.
export const PREVIEW_WIDTH = 44;
export const PREVIEW_HEIGHT = 30;
export const PREVIEW_ROWS = 5;
export const PREVIEW_COLS = 4;
const CELL_W = 10.5;
const CELL_H = 5.6;
const ORIGIN = 1;

export interface PreviewRect { readonly x: number; readonly y: number; readonly w: number; readonly h: number; readonly color: string }
export interface PreviewLine { readonly x1: number; readonly y1: number; readonly x2: number; readonly y2: number; readonly color: string; readonly width: number }
export interface PreviewCell extends PreviewRect { readonly row: number; readonly col: number }

export interface TablePreview {
  /** One per cell, row by row: the cell's fill, white when the style gives none. */
  readonly cells: readonly PreviewCell[];
  /** The cells' borders, drawn over all fills. */
  readonly lines: readonly PreviewLine[];
  /** The text bars of cells whose style sets a text colour, drawn last. */
  readonly bars: readonly PreviewRect[];
}

const SAMPLE_ROWS = Array.from({ length: PREVIEW_ROWS }, () => ({ height: 1 }));
const SAMPLE_COLS = Array.from({ length: PREVIEW_COLS }, () => ({ width: 1 }));

/** What a style's preview draws under a table look, its colours resolved against the palette. */
export function tablePreview(style: TableStyleDef, look: TableLook | undefined, palette: Palette): TablePreview {
  const sample: Table = { rows: SAMPLE_ROWS, cols: SAMPLE_COLS, cells: [], look: look ?? {} };
  const cells: PreviewCell[] = [];
  const lines: PreviewLine[] = [];
  const bars: PreviewRect[] = [];
  const line = (b: BorderDesc | null, x1: number, y1: number, x2: number, y2: number) => {
    const color = b ? drawingColour(b.color, palette) : null;
    if (b && color) lines.push({ x1, y1, x2, y2, color, width: b.width > 20000 ? 1.4 : 0.6 });
  };
  for (let r = 0; r < PREVIEW_ROWS; r++) {
    for (let c = 0; c < PREVIEW_COLS; c++) {
      const cs = cellStyleOf(sample, style, r, c);
      const x = ORIGIN + c * CELL_W, y = ORIGIN + r * CELL_H;
      const fill = cs.fill?.kind === "solid" ? drawingColour(cs.fill.value, palette) : null;
      cells.push({ row: r, col: c, x, y, w: CELL_W, h: CELL_H, color: fill ?? "#FFFFFF" });
      line(cs.borders.top, x, y, x + CELL_W, y);
      line(cs.borders.bottom, x, y + CELL_H, x + CELL_W, y + CELL_H);
      line(cs.borders.left, x, y, x, y + CELL_H);
      line(cs.borders.right, x + CELL_W, y, x + CELL_W, y + CELL_H);
      const text = cs.textColor ? drawingColour(cs.textColor, palette) : null;
      if (text) bars.push({ x: x + CELL_W * 0.25, y: y + CELL_H * 0.4, w: CELL_W * 0.5, h: 0.9, color: text });
    }
  }
  return { cells, lines, bars };
}

// The border pen.
export const PEN_WEIGHTS_PT: readonly number[] = [0.25, 0.5, 0.75, 1, 1.5, 2.25, 3, 4.5, 6];

export const penWidthEmu = (points: number): number => Math.round(points * EMU_PER_PT);

/** A weight as its menu shows it: at most two decimals, no trailing zeros. */
export const penPointsText = (points: number): string => String(Math.round(points * 100) / 100);

/** Whether Merge has something to merge: the range, grown over merged cells, holds more than one cell. */
export function canMergeCells(table: Table, range: CellRange | null): boolean {
  return range !== null && mergeable(table, range);
}
