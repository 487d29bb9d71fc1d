// Tables on the canvas: the style parts a cell takes (whole table, bands,
// first and last rows and columns, corners) with their priority at shared
// edges, cell fills and borders, and the layout of rows grown to their text.
import type {
  Color, CompoundLine, Fill, Line, LineDash, Table, TableCell, TableStyleDef, TableStylePart, TextBody,
} from "../../platform/model/generated";
import { placeBody, type Placement } from "./text_body";
import type { TextEnvironment } from "./text_layout";
import { runStyleOf, type Measure, type StyleContext } from "./text_style";
import { EMU_PER_PX } from "../geometry/units";


export interface BorderDesc { color: Color; width: number; compound?: CompoundLine; dash?: LineDash }

export type PartName = "whole" | "band1V" | "band2V" | "band1H" | "band2H" | "lastCol" | "firstCol"
  | "lastRow" | "firstRow" | "seCell" | "swCell" | "neCell" | "nwCell";

export interface AppliedPart { name: PartName; region: [number, number, number, number]; priority: number }

/** The table style a table names: the document's own first, then the built-in ones, letter case ignored. */
export function tableStyleOf(
  table: Pick<Table, "styleId">, own: readonly TableStyleDef[] | undefined, builtIn: readonly TableStyleDef[],
): TableStyleDef | null {
  const id = table.styleId?.toLowerCase();
  if (!id) return null;
  return own?.find((s) => s.id.toLowerCase() === id) ?? builtIn.find((s) => s.id.toLowerCase() === id) ?? null;
}

/** The style parts that apply to the cell at (r, c) of an R × C table, weakest first. */
export function partsAt(table: Pick<Table, "look">, rows: number, cols: number, r: number, c: number): AppliedPart[] {
  const look = table.look ?? {};
  const lastR = Math.max(0, rows - 1), lastC = Math.max(0, cols - 1);
  const fr = look.firstRow ? 1 : 0;
  const lr = look.lastRow && rows > 1 ? lastR - 1 : lastR;
  const fc = look.firstCol ? 1 : 0;
  const lc = look.lastCol && cols > 1 ? lastC - 1 : lastC;
  const out: AppliedPart[] = [{ name: "whole", region: [0, 0, lastR, lastC], priority: 1 }];
  if (look.bandCols && fc <= c && c <= lc) out.push({ name: (c - fc) % 2 === 0 ? "band1V" : "band2V", region: [fr, c, lr, c], priority: 2 });
  if (look.bandRows && fr <= r && r <= lr) out.push({ name: (r - fr) % 2 === 0 ? "band1H" : "band2H", region: [r, fc, r, lc], priority: 3 });
  const isLastCol = !!look.lastCol && c === lastC && cols > 1;
  const isFirstCol = !!look.firstCol && c === 0;
  const isLastRow = !!look.lastRow && r === lastR && rows > 1;
  const isFirstRow = !!look.firstRow && r === 0;
  if (isLastCol) out.push({ name: "lastCol", region: [0, lastC, lastR, lastC], priority: 4 });
  if (isFirstCol) out.push({ name: "firstCol", region: [0, 0, lastR, 0], priority: 5 });
  if (isLastRow) out.push({ name: "lastRow", region: [lastR, 0, lastR, lastC], priority: 6 });
  if (isFirstRow) out.push({ name: "firstRow", region: [0, 0, 0, lastC], priority: 7 });
  const cell: [number, number, number, number] = [r, c, r, c];
  if (isLastRow && isLastCol) out.push({ name: "seCell", region: cell, priority: 8 });
  if (isLastRow && isFirstCol) out.push({ name: "swCell", region: cell, priority: 9 });
  if (isFirstRow && isLastCol) out.push({ name: "neCell", region: cell, priority: 10 });
  if (isFirstRow && isFirstCol) out.push({ name: "nwCell", region: cell, priority: 11 });
  return out;
}

type Edge = "left" | "right" | "top" | "bottom";
interface Ranked { line: Line; priority: number }

function cascade(style: TableStyleDef, table: Pick<Table, "look">, rows: number, cols: number, r: number, c: number) {
  let fill: Fill | null = null;
  let bold = false;
  let textColor: Color | null = null;
  const edges: Partial<Record<Edge, Ranked>> = {};
  for (const ap of partsAt(table, rows, cols, r, c)) {
    const part: TableStylePart = style[ap.name] ?? {};
    if (part.fill) fill = part.fill;
    if (part.bold != null) bold = part.bold;
    if (part.textColor) textColor = part.textColor;
    const [r0, c0, r1, c1] = ap.region;
    const offered: Record<Edge, Line | null | undefined> = {
      left: c === c0 ? part.left : part.insideV,
      right: c === c1 ? part.right : part.insideV,
      top: r === r0 ? part.top : part.insideH,
      bottom: r === r1 ? part.bottom : part.insideH,
    };
    for (const e of ["left", "right", "top", "bottom"] as const) {
      const line = offered[e];
      if (line) edges[e] = { line, priority: ap.priority };
    }
  }
  return { fill, bold, textColor, edges };
}

export function borderDesc(line: Line | null | undefined): BorderDesc | null {
  if (!line || line.fill?.kind !== "solid") return null;
  const d: BorderDesc = { color: line.fill.value, width: line.width ?? 0 };
  if (line.compound && line.compound !== "single") d.compound = line.compound;
  if (line.dash && line.dash !== "solid") d.dash = line.dash;
  return d;
}

export interface CellStyle {
  fill: Fill | null;
  borders: Record<Edge, BorderDesc | null>;
  bold: boolean;
  textColor: Color | null;
}

const NO_BORDERS = (): Record<Edge, BorderDesc | null> => ({ left: null, right: null, top: null, bottom: null });

/** The style a table style gives the cell at (r, c): fill, borders, bold and text colour. */
export function cellStyleOf(table: Table, style: TableStyleDef | null, r: number, c: number): CellStyle {
  if (!style) return { fill: null, borders: NO_BORDERS(), bold: false, textColor: null };
  const rows = table.rows.length, cols = table.cols.length;
  const own = cascade(style, table, rows, cols, r, c);
  const facing: [Edge, number, number, Edge][] = [
    ["left", r, c - 1, "right"], ["right", r, c + 1, "left"], ["top", r - 1, c, "bottom"], ["bottom", r + 1, c, "top"],
  ];
  const borders = NO_BORDERS();
  for (const [edge, nr, nc, other] of facing) {
    let chosen = own.edges[edge];
    if (nr >= 0 && nr < rows && nc >= 0 && nc < cols) {
      const theirs = cascade(style, table, rows, cols, nr, nc).edges[other];
      if (theirs && (!chosen || theirs.priority > chosen.priority)) chosen = theirs;
    }
    borders[edge] = borderDesc(chosen?.line);
  }
  const fill = own.fill?.kind === "solid" ? own.fill : style.background?.kind === "solid" ? style.background : null;
  return { fill, borders, bold: own.bold, textColor: own.textColor };
}

export interface CellLook { fill: Fill | null; borders: Record<Edge, BorderDesc | null>; diagDown: BorderDesc | null; diagUp: BorderDesc | null }

/** A cell's drawn fill and borders: its own where set, else its style's. */
export function cellLookOf(cell: TableCell, cs: CellStyle): CellLook {
  const fill = cell.fill ? (cell.fill.kind === "none" ? null : cell.fill) : cs.fill;
  const b = cell.borders ?? {};
  const side = (e: Edge) => (b[e] ? borderDesc(b[e]) : cs.borders[e]);
  return {
    fill,
    borders: { left: side("left"), right: side("right"), top: side("top"), bottom: side("bottom") },
    diagDown: borderDesc(b.diagDown), diagUp: borderDesc(b.diagUp),
  };
}

export interface LaidCell {
  row: number;
  col: number;
  rowSpan: number;
  colSpan: number;
  x: number;
  y: number;
  w: number;
  h: number;
  text: Placement;
  look: CellLook;
  style: CellStyle;
}

export interface TableLayout { colEdges: number[]; rowEdges: number[]; cells: LaidCell[]; width: number; height: number }

function edgesOf(sizes: number[]): number[] {
  const out = [0];
  for (const s of sizes) out.push(out[out.length - 1] + s);
  return out;
}

/** Lays a table out: rows grow to fit the text of the cells spanning one row. */
export function layOutTable(
  table: Table, style: TableStyleDef | null, ctx: StyleContext, measure: Measure,
): TableLayout {
  const colEdges = edgesOf(table.cols.map((c) => c.width / EMU_PER_PX));
  const heights = table.rows.map((r) => r.height / EMU_PER_PX);
  const rows = table.rows.length, cols = table.cols.length;
  const anchors: { r: number; c: number; rs: number; cs: number; cell: TableCell; style: CellStyle }[] = [];
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c < cols; c++) {
      const cell = table.cells[r]?.[c];
      if (!cell || cell.covered) continue;
      const rs = Math.max(1, Math.min(cell.rowSpan ?? 1, rows - r));
      const cs = Math.max(1, Math.min(cell.colSpan ?? 1, cols - c));
      anchors.push({ r, c, rs, cs, cell, style: cellStyleOf(table, style, r, c) });
    }
  }
  const place = (body: TextBody, cs: CellStyle, w: number, h: number): Placement => {
    const env: TextEnvironment = {
      width: w, height: h, measure,
      runStyle: (p) => runStyleOf(p, undefined, ctx, { color: cs.textColor, bold: cs.bold }),
      paragraphProps: (p) => p ?? {},
    };
    return placeBody(body, env);
  };
  for (const a of anchors) {
    if (a.rs !== 1) continue;
    const w = colEdges[a.c + a.cs] - colEdges[a.c];
    const placed = place(a.cell.text, a.style, w, heights[a.r]);
    if (placed.height > heights[a.r]) heights[a.r] = placed.height;
  }
  const rowEdges = edgesOf(heights);
  const cells = anchors.map((a): LaidCell => {
    const x = colEdges[a.c], y = rowEdges[a.r];
    const w = colEdges[a.c + a.cs] - x, h = rowEdges[a.r + a.rs] - y;
    return {
      row: a.r, col: a.c, rowSpan: a.rs, colSpan: a.cs, x, y, w, h,
      text: place(a.cell.text, a.style, w, h), look: cellLookOf(a.cell, a.style), style: a.style,
    };
  });
  return { colEdges, rowEdges, cells, width: colEdges[colEdges.length - 1], height: rowEdges[rowEdges.length - 1] };
}

function indexAt(edges: number[], v: number): number {
  const n = edges.length - 1;
  if (n <= 0) return 0;
  for (let i = 0; i < n; i++) if (edges[i + 1] > v) return i;
  return n - 1;
}

/** The row and column under a point of the table, clamped to the table. */
export function cellAt(layout: Pick<TableLayout, "colEdges" | "rowEdges">, x: number, y: number): { row: number; col: number } {
  return { row: indexAt(layout.rowEdges, y), col: indexAt(layout.colEdges, x) };
}
