// The text overlay's model: where the edited text lies on the slide and how
// it is laid out (the same paragraph records the canvas draws from), the
// editable element's content built from them, the mapping between the
// page's selection and edit-text offsets, and the overlay's local history.
import type { BodyProps, Shape, Table, TableStyleDef, TextBody, TextParagraph } from "../../platform/model/generated";
import { formatAt, LINE_BREAK, positionOf } from "../../document/store/edit_text";
import { isEmptyBody, placeBody, shrinkStep, sizeToFit, type Placement } from "../../render/scene/text_body";
import type { ParagraphRecord, TextEnvironment } from "../../render/scene/text_layout";
import { SCRIPT_FACTOR } from "../../render/scene/text_layout";
import { baselineBelowCss } from "../../render/scene/text_draw";
import { cssFont, linkedStyle, PX_PER_PT, type Measure, type RunStyle } from "../../render/scene/text_style";
import { promptText, sceneContextOf, shapeTextEnvironment, textRectOf, type SceneInputs } from "../../render/scene/slide";
import { layOutTable, tableStyleOf } from "../../render/scene/table";
import { runStyleOf } from "../../render/scene/text_style";

const EMU_PX = 9525;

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
    const rect0 = textRectOf(shape, t.w / EMU_PX, t.h / EMU_PX, ctx);
    body = withFreshShrink(body, shapeTextEnvironment(shape, rect0.width, rect0.height, ctx));
    if (found.top && (body.props?.autofit ?? "none") === "resize") {
      const size = sizeToFit(body, t, (wEmu) => {
        const r = textRectOf({ ...shape, transform: { ...t, w: wEmu } }, wEmu / EMU_PX, t.h / EMU_PX, ctx);
        return shapeTextEnvironment(shape, r.width, r.height, ctx);
      });
      if (size) t = { ...t, w: size.w, h: size.h };
    }
  }
  const w = t.w / EMU_PX, h = t.h / EMU_PX;
  const sized: Shape = { ...shape, transform: t };
  const r = textRectOf(sized, w, h, ctx);
  const env = shapeTextEnvironment(sized, r.width, r.height, ctx);
  const out: OverlayGeometry = {
    box: { x: found.x / EMU_PX, y: found.y / EMU_PX, w, h, rotation: t.rotationDeg ?? 0 },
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
    box: { x: at.x / EMU_PX + c.x, y: at.y / EMU_PX + c.y, w: c.w, h: c.h, rotation: 0 },
    rect: { x: 0, y: 0, w: c.w, h: c.h },
    body: g.body, env, layout: c.text, cell: { row, col },
  };
}

/** What the editable content is built from; the content is rebuilt only when this changes. */
export function layoutSignature(g: OverlayText): string {
  return paragraphSignatures(g).join("\n");
}

/** The style of a run as the overlay shows it. */
function shownStyle(env: TextEnvironment, p: TextParagraph, run: NonNullable<TextParagraph["runs"]>[number]): RunStyle {
  const level = env.paragraphProps(p.props).level ?? 0;
  const st = env.runStyle(run.props, level);
  return run.hyperlink ? linkedStyle(st, run.hyperlink, env.linkColour ?? st.color) : st;
}

function lineHeightCss(rec: ParagraphRecord): string {
  return "fixed" in rec.lineHeight ? `${rec.lineHeight.fixed}px` : String(rec.lineHeight.factor);
}

/** The paragraph blocks of a body, laid out as its paragraph records say. */
export function buildContent(doc: Document, t: OverlayText): DocumentFragment {
  const out = doc.createDocumentFragment();
  (t.body.paragraphs ?? []).forEach((_, i) => out.appendChild(buildParagraph(doc, t, i)));
  return out;
}

/** What each paragraph block is built from, so that only changed blocks are built again. */
export function paragraphSignatures(t: OverlayText): string[] {
  return (t.body.paragraphs ?? []).map((p, i) => JSON.stringify([i, p, t.layout.paragraphs[i] ?? null, t.layout.fontScale]));
}

/**
 * Brings the element's blocks in line with the body, building again only the
 * paragraphs whose signature differs from the one their block was built from
 * (so that the page lays out again only what changed). Answers the new signatures.
 */
export function updateContent(root: Element, t: OverlayText, built: readonly string[], next = paragraphSignatures(t)): string[] {
  const doc = root.ownerDocument!;
  const blocks = [...root.children];
  const whole = blocks.length !== built.length || root.childNodes.length !== blocks.length;
  if (whole) {
    root.replaceChildren(buildContent(doc, t));
    return next;
  }
  next.forEach((sig, i) => {
    if (i < blocks.length) {
      if (built[i] === sig) return;
      const block = buildParagraph(doc, t, i);
      if (sameNodes(blocks[i]!, block)) copyInto(blocks[i]!, block);
      else root.replaceChild(block, blocks[i]!);
    } else root.appendChild(buildParagraph(doc, t, i));
  });
  for (let i = next.length; i < blocks.length; i++) blocks[i]!.remove();
  return next;
}

/** Whether two trees hold the same kinds of nodes in the same places, whatever their texts and attributes. */
function sameNodes(a: Node, b: Node): boolean {
  if (a.nodeType !== b.nodeType || a.nodeName !== b.nodeName || a.childNodes.length !== b.childNodes.length) return false;
  for (let i = 0; i < a.childNodes.length; i++) if (!sameNodes(a.childNodes[i]!, b.childNodes[i]!)) return false;
  return true;
}

/**
 * Gives the nodes of `into` the texts and attributes of those of `from`
 * (trees of the same nodes). A key typed changes one text node so, and the
 * caret stays in it: a paragraph put in anew moves the caret into new nodes,
 * which the window's engine redraws at many times the cost.
 */
function copyInto(into: Node, from: Node): void {
  if (into.nodeType === 3) {
    if ((into as Text).data !== (from as Text).data) (into as Text).data = (from as Text).data;
    return;
  }
  if (into instanceof Element && from instanceof Element) {
    for (const a of [...into.attributes]) if (!from.hasAttribute(a.name)) into.removeAttribute(a.name);
    for (const a of [...from.attributes]) if (into.getAttribute(a.name) !== a.value) into.setAttribute(a.name, a.value);
  }
  for (let i = 0; i < into.childNodes.length; i++) copyInto(into.childNodes[i]!, from.childNodes[i]!);
}

/** The block of paragraph i. */
function buildParagraph(doc: Document, t: OverlayText, i: number): HTMLElement {
  const scale = t.layout.fontScale || 1;
  const p = t.body.paragraphs![i]!;
  const rec = t.layout.paragraphs[i];
  const block = doc.createElement("div");
  block.setAttribute("data-p", String(i));
  const level = rec?.level ?? t.env.paragraphProps(p.props).level ?? 0;
  block.setAttribute("data-level", String(level));
  const text = (p.runs ?? []).map((r) => r.text).join("");
  if (rec) {
    const s = block.style;
    s.paddingLeft = `${rec.textX}px`;
    s.paddingTop = `${rec.spaceBefore}px`;
    s.paddingBottom = `${rec.spaceAfter}px`;
    s.lineHeight = lineHeightCss(rec);
    s.textAlign = rec.alignment;
    if (rec.indent !== rec.textX) s.textIndent = `${rec.indent - rec.textX}px`;
    const bs = rec.bulletStyle;
    if (text === "") s.font = cssFont(bs, bs.sizePx * scale);
    else s.fontSize = "0";
    // The canvas draws each line on the layout's baseline, which for most
    // fonts lies a little below the one CSS gives the line box: the block
    // moves down by as much, so that typed text sits where it is drawn.
    const shift = baselineBelowCss(cssFont(bs, rec.baseSize), rec.baseSize);
    if (Math.abs(shift) >= 0.01) {
      s.position = "relative";
      s.top = `${shift}px`;
    }
    if (rec.bullet !== null) {
      block.setAttribute("data-bullet", rec.bullet);
      s.setProperty("--bullet-width", `${Math.max(0, rec.textX - rec.indent)}px`);
      s.setProperty("--bullet-font", cssFont(bs, rec.baseSize));
      s.setProperty("--bullet-color", bs.color);
    }
  }
  for (const run of p.runs ?? []) {
    if (run.text === "") continue;
    const st = shownStyle(t.env, p, run);
    const span = doc.createElement("span");
    const size = st.sizePx * scale * (st.verticalAlign ? SCRIPT_FACTOR : 1);
    const s = span.style;
    s.fontFamily = st.family;
    s.fontSize = `${size}px`;
    s.fontWeight = st.bold ? "700" : "400";
    s.fontStyle = st.italic ? "italic" : "normal";
    s.color = st.color;
    const deco = [st.underline ? "underline" : "", st.strike ? "line-through" : ""].filter(Boolean).join(" ");
    if (deco) s.textDecoration = deco;
    if (st.highlight) s.backgroundColor = st.highlight;
    if (st.verticalAlign) {
      s.position = "relative";
      s.top = `${(st.verticalAlign === "superscript" ? -0.35 : 0.12) * st.sizePx * scale}px`;
    }
    if (rec) s.lineHeight = lineHeightCss(rec);
    if (run.field) span.setAttribute("data-field", run.field.kind);
    // A line break inside the paragraph shows as one; it stays one character.
    span.textContent = run.text.replace(/\v/g, "\n");
    block.appendChild(span);
  }
  if (text === "" || text.endsWith(LINE_BREAK) || text.endsWith("\n")) block.appendChild(doc.createElement("br"));
  return block;
}

/** The size at the caret in hundredths of a point: the run at the selection start, as drawn. */
export function sizeAtCaret(t: OverlayText, start: number): number {
  const at = positionOf(t.body, start);
  const run = formatAt(t.body, at);
  const p = t.body.paragraphs?.[at.paragraph] ?? {};
  const st = t.env.runStyle(run.props, t.env.paragraphProps(p.props).level ?? 0);
  return Math.round((st.sizePx / PX_PER_PT) * 100);
}

// ---- Offsets and the page's selection ----

const blocksOf = (root: Element): Element[] => [...root.children];
const textLength = (n: Node): number => n.textContent?.length ?? 0;

/** The edit-text offset of a page point inside the editable element. */
export function offsetOfPoint(root: Element, node: Node, offset: number): number {
  if (node === root) {
    const blocks = blocksOf(root);
    const kids = [...root.childNodes];
    let sum = 0;
    for (let k = 0; k < kids.length; k++) {
      const child = kids[k]!;
      if (k >= offset && child.nodeType === 1) return sum;
      if (child.nodeType === 1) sum += textLength(child) + 1;
    }
    return Math.max(0, blocks.reduce((s, b) => s + textLength(b) + 1, 0) - 1);
  }
  let block: Node | null = node;
  while (block && block.parentNode !== root) block = block.parentNode;
  if (!block) return 0;
  let start = 0;
  for (const b of blocksOf(root)) {
    if (b === block) break;
    start += textLength(b) + 1;
  }
  if (block.nodeType !== 1) return start;
  const range = root.ownerDocument!.createRange();
  range.setStart(block, 0);
  try {
    range.setEnd(node, offset);
  } catch {
    return start;
  }
  return start + range.toString().length;
}

/** The page point of an edit-text offset. */
export function pointOfOffset(root: Element, offset: number): { node: Node; offset: number } {
  const blocks = blocksOf(root);
  if (blocks.length === 0) return { node: root, offset: 0 };
  let rest = Math.max(0, offset);
  let i = 0;
  for (; i < blocks.length - 1; i++) {
    const len = textLength(blocks[i]!);
    if (rest <= len) break;
    rest -= len + 1;
  }
  const block = blocks[i]!;
  rest = Math.min(rest, textLength(block));
  const walker = root.ownerDocument!.createTreeWalker(block, 4 /* text */);
  let last: Text | null = null;
  for (let n = walker.nextNode() as Text | null; n; n = walker.nextNode() as Text | null) {
    const len = n.data.length;
    if (rest <= len) return { node: n, offset: rest };
    rest -= len;
    last = n;
  }
  return last ? { node: last, offset: last.data.length } : { node: block, offset: 0 };
}

export interface PageSelection { start: number; end: number; backward: boolean }

/** The page's selection as edit-text offsets, when both its ends lie inside the element. */
export function readSelection(root: Element): PageSelection | null {
  const sel = root.ownerDocument?.getSelection();
  if (!sel || sel.rangeCount === 0 || !sel.anchorNode || !sel.focusNode) return null;
  if (!root.contains(sel.anchorNode) || !root.contains(sel.focusNode)) return null;
  const a = offsetOfPoint(root, sel.anchorNode, sel.anchorOffset);
  const f = offsetOfPoint(root, sel.focusNode, sel.focusOffset);
  return { start: Math.min(a, f), end: Math.max(a, f), backward: f < a };
}

/** A range reported by an input event as edit-text offsets, when both its ends lie inside the element. */
export function rangeOffsets(root: Element, r: StaticRange | Range): { start: number; end: number } | null {
  if (!root.contains(r.startContainer) || !root.contains(r.endContainer)) return null;
  const a = offsetOfPoint(root, r.startContainer, r.startOffset);
  const b = offsetOfPoint(root, r.endContainer, r.endOffset);
  return { start: Math.min(a, b), end: Math.max(a, b) };
}

/** Sets the page's selection to edit-text offsets, in the given direction; a failure is left for the next render. */
export function applySelection(root: Element, start: number, end: number, backward: boolean): void {
  const sel = root.ownerDocument?.getSelection();
  if (!sel) return;
  try {
    const a = pointOfOffset(root, backward ? end : start);
    const f = pointOfOffset(root, backward ? start : end);
    sel.setBaseAndExtent(a.node, a.offset, f.node, f.offset);
  } catch {
    // The content is being replaced; the next render applies the range again.
  }
}

/** The element's text read back: blocks joined by "\n", a line feed inside a block as a line break. */
export function readText(root: Element): string {
  const lines: string[] = [];
  for (const n of [...root.childNodes]) {
    if (n.nodeType === 3) lines.push((n as Text).data.replace(/\n/g, LINE_BREAK));
    else if (n.nodeType === 1 && (n as Element).tagName !== "BR") lines.push((n.textContent ?? "").replace(/\n/g, LINE_BREAK));
  }
  return lines.join("\n");
}

/** The selected edit text as the clipboard takes it: line breaks as line feeds. */
export function clipboardText(text: string, start: number, end: number): string {
  return text.slice(Math.min(start, end), Math.max(start, end)).replace(/\v/g, "\n");
}

// ---- Local history ----

export interface EditSnapshot { text: string; body: TextBody | null; start: number; end: number }

export interface LocalHistory {
  readonly undo: readonly EditSnapshot[];
  readonly redo: readonly EditSnapshot[];
  readonly kind: string | null;
  readonly time: number;
}

export const HISTORY_LIMIT = 200;
export const COALESCE_MS = 1500;
export const EMPTY_HISTORY: LocalHistory = { undo: [], redo: [], kind: null, time: -Infinity };

/** The history before a change of a kind: the state pushed unless the change continues typing. */
export function recordChange(h: LocalHistory, now: EditSnapshot, kind: string, insert: string, time: number): LocalHistory {
  const continues = kind === "insertText" && h.kind === "insertText" && time - h.time < COALESCE_MS && insert !== " ";
  const undo = continues ? h.undo : [...h.undo, now].slice(-HISTORY_LIMIT);
  return { undo, redo: [], kind, time };
}

/** One step back (or forward with "redo"): the state to restore and the history after, or null on an empty list. */
export function stepHistory(h: LocalHistory, now: EditSnapshot, dir: "undo" | "redo"): { restore: EditSnapshot; history: LocalHistory } | null {
  const from = dir === "undo" ? h.undo : h.redo;
  if (from.length === 0) return null;
  const restore = from[from.length - 1]!;
  const rest = from.slice(0, -1);
  const other = [...(dir === "undo" ? h.redo : h.undo), now];
  const history: LocalHistory = dir === "undo" ? { undo: rest, redo: other, kind: null, time: -Infinity } : { undo: other, redo: rest, kind: null, time: -Infinity };
  return { restore, history };
}


/** The width of the widest single character of a body, each measured in its run's font. */
export function widestCharacter(t: OverlayText): number {
  const scale = t.layout.fontScale || 1;
  let widest = 0;
  for (const p of t.body.paragraphs ?? []) {
    for (const run of p.runs ?? []) {
      const st = shownStyle(t.env, p, run);
      const font = cssFont(st, st.sizePx * scale);
      for (const c of new Set(run.text)) if (c !== "\n" && c !== LINE_BREAK) widest = Math.max(widest, t.env.measure(c, font));
    }
  }
  return widest;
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
  const r = textRectOf(shape, shape.transform.w / EMU_PX, shape.transform.h / EMU_PX, ctx);
  return placeBody(body, shapeTextEnvironment(shape, r.width, r.height, ctx)).overflow ? "overflow" : null;
}
