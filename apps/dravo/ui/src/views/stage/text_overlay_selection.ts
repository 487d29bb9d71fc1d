// The text overlay's offsets: the page's selection and the points inside
// the editable element as edit-text offsets, both ways, and the text read back.
import { LINE_BREAK } from "../../document/store/edit_text";

const blocksOf = (root: Element): Element[] => [...root.children];
const textLength = (n: Node): number => n.textContent?.length ?? 0;

/** The edit-text offset of a page point inside the editable element. */
export function offsetOfPoint(root: Element, node: Node, offset: number): number {
  if (node === root) {
    const blocks = blocksOf(root);
    const kids = [...root.childNodes];
    let sum = 0;
    for (let k = 0; k < kids.length; k++) {
      const child = kids[k];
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
  const range = root.ownerDocument.createRange();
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
    const len = textLength(blocks[i]);
    if (rest <= len) break;
    rest -= len + 1;
  }
  const block = blocks[i];
  rest = Math.min(rest, textLength(block));
  const walker = root.ownerDocument.createTreeWalker(block, 4 /* text */);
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

/**
 * Types `insert` into the text node holding the edit-text offset `at`, the
 * caret after it, when the texts of that paragraph's blocks come out as
 * `shown(paragraph)` answers (the texts of the runs the overlay shows after
 * the key); false, with nothing done, when they would not or no text node
 * holds that point.
 */
export function typeIntoText(root: Element, at: number, insert: string, shown: (paragraph: number) => readonly string[]): boolean {
  const p = pointOfOffset(root, at);
  const sel = root.ownerDocument?.getSelection();
  const span = p.node.parentNode;
  const block = span?.parentNode;
  if (p.node.nodeType !== 3 || !sel || !span || span.nodeName !== "SPAN" || span.childNodes.length !== 1 || !block || block.parentNode !== root) return false;
  const data = (p.node as Text).data;
  const texts = [...block.childNodes].filter((n) => n.nodeName === "SPAN").map((n) => (n === (span as Node) ? data.slice(0, p.offset) + insert + data.slice(p.offset) : (n.textContent ?? "")));
  const want = shown(blocksOf(root).indexOf(block as Element));
  if (want.length !== texts.length || want.some((t, i) => t !== texts[i])) return false;
  (p.node as Text).insertData(p.offset, insert);
  sel.collapse(p.node, p.offset + insert.length);
  return true;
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
