// The text overlay's geometry: where the edited text lies on the slide and
// how it is laid out (the same paragraph records the canvas draws from).
// Beside it: the editable element's content built from that layout
// (text_overlay_content.ts), the mapping between the page's selection and
// edit-text offsets (text_overlay_selection.ts) and the overlay's local
// history (text_overlay_history.ts).
import type { BodyProps, Shape, Table, TableStyleDef, TextBody } from "../../platform/model/generated";
import { formatAt, positionOf } from "../../document/store/edit_text";
import { isEmptyBody, placeBody, shrinkStep, sizeToFit, type Placement } from "../../render/scene/text_body";
import type { TextEnvironment } from "../../render/scene/text_layout";
import { PX_PER_PT, type Measure } from "../../render/scene/text_style";
import { promptText, sceneContextOf, shapeTextEnvironment, textRectOf, type SceneInputs } from "../../render/scene/slide";
import { layOutTable, tableStyleOf } from "../../render/scene/table";
import { runStyleOf } from "../../render/scene/text_style";
import { EMU_PER_PX } from "../../render/geometry/units";

export interface OverlayBox { x: number; y: number; w: number; h: number; rotation: number }
export interface OverlayRect { x: number; y: number; w: number; h: number }

/** One laid-out body of the overlay: the body, its environment and layout. */
export interface OverlayText {
  body: TextBody;
  env: TextEnvironment;
  layout: Placement;
}

export interface OverlayGeometry extends OverlayText {
  box: OverlayBox;
  rect: OverlayRect;
  /** The placeholder prompt shown behind an empty text. */
  prompt?: OverlayText;
  cell?: { row: number; col: number };
}

/** A shape with the x and y of its parent groups added, found by id among the slide's shapes. */
function absoluteShape(shapes: readonly Shape[], id: number): { shape: Shape; x: number; y: number; top: boolean } | null {
  const stack: { list: readonly Shape[]; x: number; y: number; top: boolean }[] = [{ list: shapes, x: 0, y: 0, top: true }];
  let guard = 0;
  while (stack.length > 0 && guard++ < 100000) {
    const { list, x, y, top } = stack.pop()!;
    for (const s of list) {
      if (s.id === id) return { shape: s, x: x + s.transform.x, y: y + s.transform.y, top };
      if (s.kind.kind === "group") stack.push({ list: s.kind.value.children, x: x + s.transform.x, y: y + s.transform.y, top: false });
    }
  }
  return null;
}

/** Body properties with the shrink step that fits the body now. */
function withFreshShrink(body: TextBody, env: TextEnvironment): TextBody {
  const props = body.props ?? {};
  if (props.autofit !== "shrink") return body;
  const { fontScale: _f, lineReduction: _l, ...bare } = props;
  const step = shrinkStep({ ...body, props: bare }, env);
  const next: BodyProps = { ...bare, fontScale: Math.round(step.fontScale * 100000), lineReduction: Math.round(step.lineReduction * 100000) };
  return { ...body, props: next };
}

export interface GeometryInputs {
  scene: SceneInputs;
  /** The edited shape and cell. */
  shape: number;
  cell?: { row: number; col: number };
  /** The working body of the edit. */
  body: TextBody;
  text: string;
  masterView: boolean;
}

/** The overlay's geometry for an edit, or null when the shape or cell is not on the slide. */
export function overlayGeometry(g: GeometryInputs): OverlayGeometry | null {
  const ctx = sceneContextOf(g.scene);
  const found = absoluteShape(g.scene.slide.shapes ?? [], g.shape);
  if (!found) return null;
  const { shape } = found;
  if (g.cell) {
    if (shape.kind.kind !== "table") return null;
    return cellGeometry(shape.kind.value, found, g, ctx.measure, { theme: ctx.deck.theme, palette: ctx.palette }, ctx.deck.tableStyles, ctx.builtInTableStyles);
  }
  if (shape.kind.kind !== "auto") return null;
  let t = { ...shape.transform };
  let body = g.body;
  if (!g.masterView) {
    const rect0 = textRectOf(shape, t.w / EMU_PER_PX, t.h / EMU_PER_PX, ctx);
    body = withFreshShrink(body, shapeTextEnvironment(shape, rect0.width, rect0.height, ctx));
    if (found.top && (body.props?.autofit ?? "none") === "resize") {
      const size = sizeToFit(body, t, (wEmu) => {
        const r = textRectOf({ ...shape, transform: { ...t, w: wEmu } }, wEmu / EMU_PER_PX, t.h / EMU_PER_PX, ctx);
        return shapeTextEnvironment(shape, r.width, r.height, ctx);
      });
      if (size) t = { ...t, w: size.w, h: size.h };
    }
  }
  const w = t.w / EMU_PER_PX, h = t.h / EMU_PER_PX;
  const sized: Shape = { ...shape, transform: t };
  const r = textRectOf(sized, w, h, ctx);
  const env = shapeTextEnvironment(sized, r.width, r.height, ctx);
  const out: OverlayGeometry = {
    box: { x: found.x / EMU_PER_PX, y: found.y / EMU_PER_PX, w, h, rotation: t.rotationDeg ?? 0 },
    rect: { x: r.x, y: r.y, w: r.width, h: r.height },
    body, env, layout: placeBody(body, env),
  };
  if (g.text === "" && !g.masterView) {
    const prompt = promptText(shape, { ...ctx, prompts: true });
    if (prompt !== null) {
      const first = body.paragraphs?.[0]?.props ?? {};
      const iconic = shape.placeholder === "picture" || shape.placeholder === "chart" || shape.placeholder === "table";
      const pbody: TextBody = { ...body, paragraphs: [{ props: iconic ? { ...first, bullet: { kind: "none" }, alignment: "center" } : first, runs: [{ text: prompt }] }] };
      out.prompt = { body: pbody, env, layout: placeBody(pbody, env) };
    }
  }
  return out;
}

function cellGeometry(
  table: Table, at: { x: number; y: number }, g: GeometryInputs, measure: Measure,
  style: Parameters<typeof runStyleOf>[2], styles: SceneInputs["deck"]["tableStyles"], builtIn: readonly TableStyleDef[],
): OverlayGeometry | null {
  const { row, col } = g.cell!;
  const cell = table.cells[row]?.[col];
  if (!cell || cell.covered) return null;
  const cells = table.cells.map((r, ri) => (ri === row ? r.map((c, ci) => (ci === col ? { ...c, text: g.body } : c)) : r));
  const shown: Table = { ...table, cells };
  const tstyle = tableStyleOf(shown, styles, builtIn);
  const laid = layOutTable(shown, tstyle, style, measure);
  const c = laid.cells.find((x) => x.row === row && x.col === col);
  if (!c) return null;
  const env: TextEnvironment = {
    width: c.w, height: c.h, measure,
    runStyle: (p) => runStyleOf(p, undefined, style, { color: c.style.textColor, bold: c.style.bold }),
    paragraphProps: (p) => p ?? {},
  };
  return {
    box: { x: at.x / EMU_PER_PX + c.x, y: at.y / EMU_PER_PX + c.y, w: c.w, h: c.h, rotation: 0 },
    rect: { x: 0, y: 0, w: c.w, h: c.h },
    body: g.body, env, layout: c.text, cell: { row, col },
  };
}

/** The size at the caret in hundredths of a point: the run at the selection start, as drawn. */
export function sizeAtCaret(t: OverlayText, start: number): number {
  const at = positionOf(t.body, start);
  const run = formatAt(t.body, at);
  const p = t.body.paragraphs?.[at.paragraph] ?? {};
  const st = t.env.runStyle(run.props, t.env.paragraphProps(p.props).level ?? 0);
  return Math.round((st.sizePx / PX_PER_PT) * 100);
}

/**
 * Whether a shape's text wants the autofit options button: "shrink" when
 * its text is shrunk to fit, "overflow" when it does not fit and nothing
 * fits it; null otherwise.
 */
export function autofitState(shape: Shape, scene: SceneInputs): "shrink" | "overflow" | null {
  if (shape.kind.kind !== "auto" || shape.kind.value.geometry === "line") return null;
  const body = shape.kind.value.text;
  if (!body) return null;
  const props = body.props ?? {};
  if (props.autofit === "shrink") return (props.fontScale ?? 100000) < 100000 ? "shrink" : null;
  if ((props.autofit ?? "none") !== "none" || isEmptyBody(body)) return null;
  const ctx = sceneContextOf(scene);
  const r = textRectOf(shape, shape.transform.w / EMU_PER_PX, shape.transform.h / EMU_PER_PX, ctx);
  return placeBody(body, shapeTextEnvironment(shape, r.width, r.height, ctx)).overflow ? "overflow" : null;
}
