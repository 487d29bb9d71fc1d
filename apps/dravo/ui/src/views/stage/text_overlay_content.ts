// The text overlay's editable content: the paragraph blocks built from the
// layout's paragraph records, rebuilt only where they changed.
import type { TextParagraph } from "../../platform/model/generated";
import { LINE_BREAK } from "../../document/store/edit_text";
import type { ParagraphRecord, TextEnvironment } from "../../render/scene/text_layout";
import { SCRIPT_FACTOR } from "../../render/scene/text_layout";
import { baselineBelowCss } from "../../render/scene/text_draw";
import { cssFont, linkedStyle, type RunStyle } from "../../render/scene/text_style";
import type { OverlayText } from "./text_overlay";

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
  const doc = root.ownerDocument;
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
      if (sameNodes(blocks[i], block)) copyInto(blocks[i], block);
      else root.replaceChild(block, blocks[i]);
    } else root.appendChild(buildParagraph(doc, t, i));
  });
  for (let i = next.length; i < blocks.length; i++) blocks[i].remove();
  return next;
}

/** Whether two trees hold the same kinds of nodes in the same places, whatever their texts and attributes. */
function sameNodes(a: Node, b: Node): boolean {
  if (a.nodeType !== b.nodeType || a.nodeName !== b.nodeName || a.childNodes.length !== b.childNodes.length) return false;
  for (let i = 0; i < a.childNodes.length; i++) if (!sameNodes(a.childNodes[i], b.childNodes[i])) return false;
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
  for (let i = 0; i < into.childNodes.length; i++) copyInto(into.childNodes[i], from.childNodes[i]);
}

/** The block of paragraph i. */
function buildParagraph(doc: Document, t: OverlayText, i: number): HTMLElement {
  const scale = t.layout.fontScale || 1;
  const p = t.body.paragraphs![i];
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
