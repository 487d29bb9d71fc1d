// A table as nodes: its hit area, cell fills, cell text and borders.
import type { Table } from "../../platform/model/generated";
import { drawingColour, type Palette } from "./colour";
import { compoundStrokes, dashArray, lineWidthPx } from "./line";
import type { SceneContext } from "./scene_context";
import { NO_FILL, type SceneNode } from "./scene_node";
import { fragmentNodes } from "./shape_text";
import { layOutTable, tableStyleOf, type BorderDesc, type TableLayout } from "./table";
import type { Measure } from "./text_style";

const tableLayouts = new WeakMap<Table, { style: unknown; palette: Palette; measure: Measure; layout: TableLayout }>();

/** A table laid out as the scene draws it (kept while the table, its style and the palette stay). */
export function tableLayoutOf(table: Table, ctx: SceneContext): TableLayout {
  const style = tableStyleOf(table, ctx.deck.tableStyles, ctx.builtInTableStyles);
  const last = tableLayouts.get(table);
  if (last && last.style === style && last.palette === ctx.palette && last.measure === ctx.measure) return last.layout;
  const layout = layOutTable(table, style, { theme: ctx.deck.theme, palette: ctx.palette }, ctx.measure);
  tableLayouts.set(table, { style, palette: ctx.palette, measure: ctx.measure, layout });
  return layout;
}

function borderLines(b: BorderDesc | null, from: [number, number], to: [number, number], vertical: boolean, palette: Palette): SceneNode[] {
  if (!b) return [];
  const colour = drawingColour(b.color, palette);
  if (!colour) return [];
  return compoundStrokes(b.compound, lineWidthPx(b.width), b.dash).map((st) => {
    const dx = vertical ? st.offset : 0, dy = vertical ? 0 : st.offset;
    return { type: "Line", attrs: { points: [from[0] + dx, from[1] + dy, to[0] + dx, to[1] + dy], stroke: colour, strokeWidth: st.width, dash: st.dash, listening: false } };
  });
}

/** A table's node: its hit area, cell fills, cell text and borders, rows grown to their text. */
export function tableNode(table: Table, shapeId: number, ctx: SceneContext): SceneNode {
  const layout = tableLayoutOf(table, ctx);
  const children: SceneNode[] = [{ type: "Rect", attrs: { name: "table-hit", width: layout.width, height: layout.height, fill: NO_FILL } }];
  for (const c of layout.cells) {
    const fill = c.look.fill?.kind === "solid" ? drawingColour(c.look.fill.value, ctx.palette) : null;
    if (fill) children.push({ type: "Rect", attrs: { name: "table-cell", x: c.x, y: c.y, width: c.w, height: c.h, fill, listening: false } });
  }
  for (const c of layout.cells) {
    if (ctx.hiddenText === shapeId && ctx.hiddenCell && ctx.hiddenCell.row === c.row && ctx.hiddenCell.col === c.col) continue;
    const frags = fragmentNodes(c.text.fragments);
    if (c.text.rotation) {
      const r90 = c.text.rotation === 90;
      children.push({ type: "Group", attrs: { name: "cell-text-rotated", x: r90 ? c.x + c.w : c.x, y: r90 ? c.y : c.y + c.h, rotation: r90 ? 90 : -90, listening: false }, children: frags });
    } else {
      children.push({ type: "Group", attrs: { x: c.x, y: c.y, listening: false }, children: frags });
    }
  }
  for (const c of layout.cells) {
    const { x, y, w, h } = c;
    const b = c.look.borders;
    children.push(
      ...borderLines(b.top, [x, y], [x + w, y], false, ctx.palette),
      ...borderLines(b.bottom, [x, y + h], [x + w, y + h], false, ctx.palette),
      ...borderLines(b.left, [x, y], [x, y + h], true, ctx.palette),
      ...borderLines(b.right, [x + w, y], [x + w, y + h], true, ctx.palette),
    );
    for (const [d, pts] of [[c.look.diagDown, [x, y, x + w, y + h]], [c.look.diagUp, [x, y + h, x + w, y]]] as const) {
      const colour = d ? drawingColour(d.color, ctx.palette) : null;
      if (!d || !colour) continue;
      const width = lineWidthPx(d.width);
      children.push({ type: "Line", attrs: { points: [...pts], stroke: colour, strokeWidth: width, dash: dashArray(d.dash, width), listening: false } });
    }
  }
  return { type: "Group", attrs: { name: "table" }, children };
}
