// The overlay's content, its offsets both ways, the text read back after a
// composition, and the local history's steps.
import { describe, expect, it } from "vitest";

import type { BodyProps, Shape, TextBody } from "../../platform/model/generated";
import { deckOf } from "../../render/scene/slide";
import { placeBody } from "../../render/scene/text_body";
import type { TextEnvironment } from "../../render/scene/text_layout";
import { estimateMeasure, runStyleOf } from "../../render/scene/text_style";
import { autofitState } from "./text_overlay";
import { buildContent, paragraphSignatures, updateContent } from "./text_overlay_content";
import { EMPTY_HISTORY, HISTORY_LIMIT, recordChange, stepHistory, type EditSnapshot } from "./text_overlay_history";
import { clipboardText, offsetOfPoint, pointOfOffset, readText } from "./text_overlay_selection";
import { splice } from "../../document/store/edit_text";
import { EMU_PER_PX } from "../../render/geometry/units";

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
    const block = root.children[p];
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

  it("changes only the blocks of changed paragraphs, a typed key in place, numbering the blocks after a new one", () => {
    const text = (b: TextBody) => ({ body: b, env, layout: placeBody(b, env) });
    const root = document.createElement("div");
    let built = updateContent(root, text(body), []);
    const [first, , third] = [...root.children];
    const typedInto = first.querySelector("span")!.firstChild;
    const typed = splice(body, 1, 1, "x");
    built = updateContent(root, text(typed), built);
    // The key's paragraph keeps its nodes, its text node the caret was in among them.
    expect(root.children[0]).toBe(first);
    expect(first.querySelector("span")!.firstChild).toBe(typedInto);
    expect(root.children[2]).toBe(third);
    expect(readText(root)).toBe("axbc\u000bd\n\n😀e");
    const split = splice(typed, 10, 10, "\n");
    built = updateContent(root, text(split), built);
    expect([...root.children].map((b) => (b as HTMLElement).dataset.p)).toEqual(["0", "1", "2", "3"]);
    expect(readText(root)).toBe("axbc\u000bd\n\n😀\ne");
    expect(built).toEqual(paragraphSignatures(text(split)));
    // A paragraph whose runs change is built anew.
    const emptied = splice(split, 0, 5, "");
    updateContent(root, text(emptied), built);
    expect(root.children[0]).not.toBe(first);
    expect(readText(root)).toBe("d\n\n😀\ne");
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

describe("the autofit options button", () => {
  const EMU = EMU_PER_PX;
  const shape = (props: BodyProps, lines: number, geometry = "rect"): Shape => ({
    id: 5, transform: { x: 0, y: 0, w: 200 * EMU, h: 40 * EMU },
    kind: { kind: "auto", value: { geometry, text: { props, paragraphs: Array.from({ length: lines }, () => ({ runs: [{ text: "line" }] })) } } },
  } as Shape);
  const scene = (s: Shape) => {
    const slide = { id: 1, layout: "blank", shapes: [s] };
    return { deck: deckOf({ slideSize: { width: 12192000, height: 6858000 }, slides: [slide], layouts: [{ kind: "blank" }] }), slide, media: new Map(), measure: estimateMeasure };
  };
  it.each<[string, BodyProps, number, string, "shrink" | "overflow" | null]>([
    ["shrunk text", { autofit: "shrink", fontScale: 90000 }, 1, "rect", "shrink"],
    ["shrinking text at full size", { autofit: "shrink" }, 9, "rect", null],
    ["text running over with no autofit", { autofit: "none" }, 9, "rect", "overflow"],
    ["text that fits", { autofit: "none" }, 1, "rect", null],
    ["a box that fits itself to its text", { autofit: "resize" }, 9, "rect", null],
    ["a line", { autofit: "none" }, 9, "line", null],
  ])("%s", (_, props, lines, geometry, want) => {
    const s = shape({ anchor: "top", ...props }, lines, geometry);
    expect(autofitState(s, scene(s))).toBe(want);
  });
});
