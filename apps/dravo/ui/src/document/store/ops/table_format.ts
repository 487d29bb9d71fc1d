// The table tabs' cell formatting: the border pen and the borders it draws,
// text alignment in the cells and evening out rows or columns. Each acts
// on the current cell range in one step.
import { Cmd, type DravoCommand, type Line, type TableCellPatch } from "../../../platform/model/generated";
import type { StoreCore } from "../store_core";
import type { BorderPen } from "../state";
import { oneStep, runAfterEdit } from "./context";
import { cellRange, selectedTable, type CellRange } from "./tables";

/** The border kinds, in the order the Borders menu lists them. */
export const BORDER_KINDS = [
  "none", "all", "outside", "inside", "top", "bottom", "left", "right", "insideH", "insideV", "diagDown", "diagUp",
] as const;
export type BorderKind = (typeof BORDER_KINDS)[number];

/** Changes the border pen; page state only. */
export function setPen(store: StoreCore, patch: Partial<BorderPen>): void {
  const pen = { ...store.getState().pen, ...patch };
  if (!(pen.width > 0)) return;
  store.set({ pen });
}

export function penLine(pen: BorderPen): Line {
  return { fill: { kind: "solid", value: pen.color }, width: Math.round(pen.width), dash: pen.dash };
}

type Block = { r0: number; c0: number; r1: number; c1: number; patch: TableCellPatch };

/** The blocks of cells and the edges each gets for one border kind over a range. */
export function borderBlocks(kind: BorderKind, r: CellRange, line: Line): Block[] {
  const none: Line = { fill: { kind: "none" }, width: line.width };
  const all = (patch: TableCellPatch): Block => ({ ...r, patch });
  const top = (l: Line): Block => ({ ...r, r1: r.r0, patch: { top: l } });
  const bottom = (l: Line): Block => ({ ...r, r0: r.r1, patch: { bottom: l } });
  const left = (l: Line): Block => ({ ...r, c1: r.c0, patch: { left: l } });
  const right = (l: Line): Block => ({ ...r, c0: r.c1, patch: { right: l } });
  const insideH = (l: Line): Block[] =>
    r.r1 > r.r0 ? [{ ...r, r1: r.r1 - 1, patch: { bottom: l } }, { ...r, r0: r.r0 + 1, patch: { top: l } }] : [];
  const insideV = (l: Line): Block[] =>
    r.c1 > r.c0 ? [{ ...r, c1: r.c1 - 1, patch: { right: l } }, { ...r, c0: r.c0 + 1, patch: { left: l } }] : [];
  switch (kind) {
    case "none": return [all({ left: none, right: none, top: none, bottom: none, diagDown: null, diagUp: null })];
    case "all": return [all({ left: line, right: line, top: line, bottom: line })];
    case "outside": return [top(line), bottom(line), left(line), right(line)];
    case "inside": return [...insideH(line), ...insideV(line)];
    case "top": return [top(line)];
    case "bottom": return [bottom(line)];
    case "left": return [left(line)];
    case "right": return [right(line)];
    case "insideH": return insideH(line);
    case "insideV": return insideV(line);
    case "diagDown": return [all({ diagDown: line })];
    case "diagUp": return [all({ diagUp: line })];
  }
}

/** Draws one border kind over the cell range with the pen. */
export async function setCellBorders(store: StoreCore, kind: BorderKind): Promise<void> {
  const t = selectedTable(store);
  const r = cellRange(store);
  if (!t || !r) return;
  const commands = borderBlocks(kind, r, penLine(store.getState().pen)).map((b) =>
    Cmd.setTableCellProps({
      shape: t.shape, row: b.r0, col: b.c0, rowSpan: b.r1 - b.r0 + 1, colSpan: b.c1 - b.c0 + 1, patch: b.patch,
    }),
  );
  await runAfterEdit(store, oneStep(commands));
}

/** Paragraph alignment in every cell of the range; cells already aligned so are left alone. */
export async function setCellAlignment(store: StoreCore, alignment: "left" | "center" | "right" | "justify"): Promise<void> {
  await store.finishTextEdit();
  const t = selectedTable(store);
  const r = cellRange(store);
  if (!t || !r) return;
  const commands: DravoCommand[] = [];
  for (let row = r.r0; row <= r.r1; row++) {
    for (let col = r.c0; col <= r.c1; col++) {
      const cell = t.table.cells[row]?.[col];
      if (!cell || cell.covered) continue;
      const paragraphs = cell.text.paragraphs?.length ? cell.text.paragraphs : [{}];
      if (paragraphs.every((p) => p.props?.alignment === alignment)) continue;
      const body = { ...cell.text, paragraphs: paragraphs.map((p) => ({ ...p, props: { ...(p.props ?? {}), alignment } })) };
      commands.push(Cmd.setTableCellText({ shape: t.shape, row, col, body }));
    }
  }
  await runAfterEdit(store, oneStep(commands));
}

/** Sizes split evenly over [from, to]; the sum stays, the first ones take the remainder. */
export function evenSizes(sizes: readonly number[], from: number, to: number): number[] {
  const out = [...sizes];
  const n = to - from + 1;
  if (n < 2) return out;
  const total = sizes.slice(from, to + 1).reduce((a, b) => a + b, 0);
  const each = Math.floor(total / n);
  let rest = total - each * n;
  for (let i = from; i <= to; i++) out[i] = each + (rest-- > 0 ? 1 : 0);
  return out;
}

/** Gives the range's rows (or columns) one size; nothing when they already have it. */
export async function distributeTable(store: StoreCore, axis: "rows" | "cols"): Promise<void> {
  const t = selectedTable(store);
  const r = cellRange(store);
  if (!t || !r) return;
  const now = axis === "rows" ? t.table.rows.map((x) => x.height) : t.table.cols.map((x) => x.width);
  const next = axis === "rows" ? evenSizes(now, r.r0, r.r1) : evenSizes(now, r.c0, r.c1);
  if (next.every((v, i) => v === now[i])) return;
  await runAfterEdit(store, Cmd.setTableGrid(axis === "rows" ? { shape: t.shape, rowHeights: next } : { shape: t.shape, colWidths: next }));
}
