// Where the outline's caret is: text offsets of a row against points of
// its page text, and the line a commit moved the caret's line to.
import type { OutlineLine } from "../../document/store/ops/outline";

/** Where the caret goes after a commit: a slide, a line of its outline and an offset in it. */
export interface CaretTarget {
  readonly slide: number;
  readonly line: number;
  readonly offset: number;
}

/**
 * Which owner, and which line of its outline, holds line `line` of the
 * committed lines: leading body lines joined the previous slide (after its
 * `previousLines`) or, on the first slide, stayed after its title; each
 * title starts the next owner.
 */
export function caretAfterCommit(lines: readonly OutlineLine[], owners: readonly number[], previousLines: number, joined: boolean, line: number): { owner: number; line: number } | null {
  const firstTitle = lines.findIndex((l) => l.depth === 0);
  const leading = firstTitle < 0 ? lines.length : firstTitle;
  if (line < leading) {
    if (owners[0] === undefined) return null;
    return { owner: owners[0], line: joined ? previousLines + line : line + 1 };
  }
  let group = -1;
  let start = 0;
  for (let i = leading; i <= line && i < lines.length; i++) {
    if (lines[i].depth === 0) {
      group += 1;
      start = i;
    }
  }
  const owner = owners[(joined ? 1 : 0) + group];
  if (owner === undefined) return null;
  if (line === start) return { owner, line: 0 };
  return { owner, line: group === 0 && !joined && leading > 0 ? line : line - start };
}

/** The offset in `el`'s text of a DOM point inside it (line blocks joined by one character). */
export function offsetOfPoint(el: HTMLElement, node: Node, offset: number): number {
  const blocks = [...el.querySelectorAll<HTMLElement>("[data-line]")];
  let at = 0;
  for (const b of blocks) {
    if (b === node || b.contains(node)) {
      if (node === b) {
        let n = 0;
        for (let i = 0; i < offset && i < b.childNodes.length; i++) n += b.childNodes[i].textContent?.length ?? 0;
        return at + Math.min(n, lineLength(b));
      }
      const walker = document.createTreeWalker(b, NodeFilter.SHOW_TEXT);
      let n = 0;
      for (let t = walker.nextNode(); t; t = walker.nextNode()) {
        if (t === node) return at + n + offset;
        n += t.textContent?.length ?? 0;
      }
      return at + n;
    }
    at += lineLength(b) + 1;
  }
  return Math.max(0, at - 1);
}

const lineLength = (b: HTMLElement) => Number(b.dataset.length ?? 0);

/** The DOM point of a text offset inside `el`. */
export function pointOfOffset(el: HTMLElement, offset: number): { node: Node; offset: number } {
  const blocks = [...el.querySelectorAll<HTMLElement>("[data-line]")];
  let rest = offset;
  for (const b of blocks) {
    const len = lineLength(b);
    if (rest <= len) {
      const walker = document.createTreeWalker(b, NodeFilter.SHOW_TEXT);
      for (let t = walker.nextNode(); t; t = walker.nextNode()) {
        const l = t.textContent?.length ?? 0;
        if (rest <= l) return { node: t, offset: rest };
        rest -= l;
      }
      return { node: b, offset: 0 };
    }
    rest -= len + 1;
  }
  const last = blocks[blocks.length - 1] ?? el;
  return { node: last, offset: last.childNodes.length };
}
