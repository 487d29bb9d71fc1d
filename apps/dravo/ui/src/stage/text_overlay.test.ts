// The overlay's content, its offsets both ways, the text read back after a
// composition, and the local history's steps.
import { describe, expect, it } from "vitest";

import type { TextBody } from "../model/generated";
import { placeBody } from "../scene/text_body";
import type { TextEnvironment } from "../scene/text_layout";
import { estimateMeasure, runStyleOf } from "../scene/text_style";
import {
  buildContent, clipboardText, EMPTY_HISTORY, HISTORY_LIMIT, offsetOfPoint, pointOfOffset, readText, recordChange, stepHistory, type EditSnapshot,
} from "./text_overlay";

const env: TextEnvironment = {
  width: 400, height: 200, measure: estimateMeasure,
  runStyle: (p) => runStyleOf(p, undefined, { theme: null }),
  paragraphProps: (p) => p ?? {},
};
const overlayOf = (body: TextBody) => {
  const root = document.createElement("div");
  root.appendChild(buildContent(document, { body, env, layout: placeBody(body, env) }));
  return root;
};
const body: TextBody = {
  props: { anchor: "top" },
  paragraphs: [
    { runs: [{ text: "ab", props: { bold: true } }, { text: "c\nd" }] },
    {},
    { props: { bullet: { kind: "char", value: "•" } }, runs: [{ text: "😀e", props: { size: 2400 } }, { text: "", props: { italic: true } }] },
  ],
};

describe("the editable content", () => {
  it("has one block per paragraph, a span per non-empty run and a line break closing an empty paragraph", () => {
    const root = overlayOf(body);
    const blocks = [...root.children] as HTMLElement[];
    expect(blocks.map((b) => [b.dataset.p, b.querySelectorAll("span").length, b.querySelector("br") !== null])).toEqual([
      ["0", 2, false],
      ["1", 0, true],
      ["2", 1, false],
    ]);
    expect(blocks[2].dataset.bullet).toBe("•");
    expect((blocks[0].querySelector("span") as HTMLElement).style.fontWeight).toBe("700");
    expect((blocks[2].querySelector("span") as HTMLElement).style.fontSize).toBe("32px");
    // The model's line break inside a run stays one character of the page's text.
    expect(readText(root)).toBe("abc\u000bd\n\n😀e");
  });

  it.each([
    [0, 0, 0],
    [2, 0, 2],
    [5, 0, 5],
    [6, 1, 0],
    [7, 2, 0],
    [9, 2, 2],
    [99, 2, 3],
  ])("maps edit offset %i to paragraph %i, offset %i, and back", (offset, p, inside) => {
    const root = overlayOf(body);
    const at = pointOfOffset(root, offset);
    const block = root.children[p]!;
    expect(block.contains(at.node)).toBe(true);
    const range = document.createRange();
    range.setStart(block, 0);
    range.setEnd(at.node, at.offset);
    expect(range.toString().length).toBe(inside);
    expect(offsetOfPoint(root, at.node, at.offset)).toBe(Math.min(offset, 10));
  });

  it("maps a point on the element itself to the start of the paragraph at or after it, else the end", () => {
    const root = overlayOf(body);
    expect([0, 1, 2, 3].map((k) => offsetOfPoint(root, root, k))).toEqual([0, 6, 7, 10]);
  });

  it("reads text nodes at the top as lines of their own and skips line break elements", () => {
    const root = document.createElement("div");
    root.append(document.createTextNode("x"), document.createElement("br"), Object.assign(document.createElement("div"), { textContent: "y\nz" }));
    expect(readText(root)).toBe("x\ny\u000bz");
  });

  it("copies line breaks as line feeds", () => {
    expect(clipboardText("a\u000bb\nc", 4, 0)).toBe("a\nb\n");
  });
});

describe("the local history", () => {
  const snap = (text: string): EditSnapshot => ({ text, body: null, start: text.length, end: text.length });
  /** The texts on the undo list after typing each piece at the given times. */
  const typed = (pieces: [string, string, number][]) => {
    let h = EMPTY_HISTORY;
    let text = "";
    for (const [kind, insert, time] of pieces) {
      h = recordChange(h, snap(text), kind, insert, time);
      text = kind.startsWith("delete") ? text.slice(0, -1) : text + insert;
    }
    return h.undo.map((s) => s.text);
  };

  it.each<[string, [string, string, number][], string[]]>([
    ["letters typed quickly are one step, a space starts the next", [["insertText", "a", 0], ["insertText", "b", 100], ["insertText", " ", 200], ["insertText", "c", 300]], ["", "ab"]],
    ["a pause of 1500 ms starts a step", [["insertText", "a", 0], ["insertText", "b", 1500]], ["", "a"]],
    ["a pause just under it does not", [["insertText", "a", 0], ["insertText", "b", 1499]], [""]],
    ["pasting never continues", [["insertText", "a", 0], ["paste", "bc", 10], ["paste", "d", 20]], ["", "a", "abc"]],
    ["a deletion is a step of its own", [["insertText", "a", 0], ["deleteContentBackward", "", 10], ["insertText", "b", 20]], ["", "a", ""]],
  ])("%s", (_, pieces, undo) => {
    expect(typed(pieces)).toEqual(undo);
  });

  it("keeps the last 200 steps", () => {
    let h = EMPTY_HISTORY;
    for (let i = 0; i <= HISTORY_LIMIT; i++) h = recordChange(h, snap(String(i)), "paste", "x", i);
    expect(h.undo).toHaveLength(HISTORY_LIMIT);
    expect(h.undo[0].text).toBe("1");
  });

  it("undoes onto the redo list and back, nothing on an empty list, and a change clears redo", () => {
    const h = recordChange(EMPTY_HISTORY, snap("a"), "paste", "b", 0);
    const back = stepHistory(h, snap("ab"), "undo")!;
    expect(back.restore.text).toBe("a");
    expect(stepHistory(back.history, snap("a"), "undo")).toBeNull();
    const again = stepHistory(back.history, snap("a"), "redo")!;
    expect(again.restore.text).toBe("ab");
    expect(again.history.undo.map((s) => s.text)).toEqual(["a"]);
    expect(recordChange(back.history, snap("a"), "insertText", "c", 5).redo).toEqual([]);
  });
});
