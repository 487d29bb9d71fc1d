// The edit text and its splicing into the working body, by the cases that
// show where new text takes its formatting from.
import fc from "fast-check";
import { describe, expect, it } from "vitest";

import type { TextBody } from "../../platform/model/generated";
import { bodyFromText, codePointOffset, editTextOf, formatAt, normalizeEditBody, positionOf, splice, stepBack, stepForward, textDiff } from "./edit_text";

const bold = { bold: true };
const link = { target: { kind: "url" as const, value: "https://example.com" } };
const body = (...paragraphs: TextBody["paragraphs"] & object): TextBody => ({ props: { anchor: "top" }, paragraphs });

describe("positions and formats", () => {
  const b = body({ runs: [{ text: "Bold", props: bold }, { text: " plain" }] }, { runs: [{ text: "x" }] });
  it.each([
    [0, { paragraph: 0, offset: 0 }],
    [10, { paragraph: 0, offset: 10 }],
    [11, { paragraph: 1, offset: 0 }],
    [99, { paragraph: 1, offset: 1 }],
  ])("offset %i is %j", (offset, at) => {
    expect(positionOf(b, offset)).toEqual(at);
  });

  it("takes the run before the caret, the first one at a paragraph's start", () => {
    expect(formatAt(b, { paragraph: 0, offset: 4 })).toEqual({ text: "", props: bold });
    expect(formatAt(b, { paragraph: 0, offset: 0 })).toEqual({ text: "", props: bold });
    expect(formatAt(b, { paragraph: 0, offset: 5 })).toEqual({ text: "" });
  });
});

describe("splicing", () => {
  it("types bold after a bold run before a plain one", () => {
    const b = body({ runs: [{ text: "ab", props: bold }, { text: "cd" }] });
    expect(splice(b, 2, 2, "x").paragraphs).toEqual([{ runs: [{ text: "abx", props: bold }, { text: "cd" }] }]);
  });

  it("extends a link typed inside it, not one typed right after its end", () => {
    const b = body({ runs: [{ text: "go", hyperlink: link }, { text: "!" }] });
    expect(splice(b, 1, 1, "o").paragraphs![0].runs).toEqual([{ text: "goo", hyperlink: link }, { text: "!" }]);
    expect(splice(b, 2, 2, "X").paragraphs![0].runs).toEqual([{ text: "go", hyperlink: link }, { text: "X!" }]);
  });

  it("keeps one empty run with its props when a paragraph's only character goes", () => {
    const b = body({ runs: [{ text: "a", props: bold }] });
    expect(splice(b, 0, 1, "").paragraphs).toEqual([{ runs: [{ text: "", props: bold }] }]);
    expect(splice(splice(b, 0, 1, ""), 0, 0, "b").paragraphs).toEqual([{ runs: [{ text: "b", props: bold }] }]);
  });

  it("splits a bulleted paragraph at Enter, both halves keeping its properties", () => {
    const props = { level: 1, bullet: { kind: "char" as const, value: "•" } };
    const b = body({ props, runs: [{ text: "item" }] });
    expect(splice(b, 4, 4, "\n").paragraphs).toEqual([{ props, runs: [{ text: "item" }] }, { props }]);
  });

  it("joins paragraphs across a deletion under the first one's properties", () => {
    const b = body({ props: { alignment: "center" }, runs: [{ text: "ab" }] }, { props: { level: 2 }, runs: [{ text: "cd" }] });
    expect(splice(b, 1, 4, "").paragraphs).toEqual([{ props: { alignment: "center" }, runs: [{ text: "ad" }] }]);
  });

  it("turns a field it cuts into plain text and keeps a whole one", () => {
    const field = { text: "12", field: { kind: "slideNumber" as const } };
    expect(splice(body({ runs: [field] }), 0, 0, "x").paragraphs![0].runs).toEqual([{ text: "x" }, field]);
    expect(splice(body({ runs: [field] }), 1, 2, "").paragraphs![0].runs).toEqual([{ text: "1" }]);
  });
});

describe("the edit text", () => {
  it("shows a run's line break as U+000B and commits it back as a line feed", () => {
    const b = body({ runs: [{ text: "a\nb" }] });
    expect(editTextOf(b)).toBe("a\u000bb");
    const typed = splice(b, 3, 3, "\u000bc");
    expect(normalizeEditBody(typed).paragraphs).toEqual([{ runs: [{ text: "a\nb\nc" }] }]);
  });

  it("finds the change with the caret keeping a repeated character on its side", () => {
    expect(textDiff("aa", "aaa", 1)).toEqual({ from: 0, to: 0, insert: "a" });
    expect(textDiff("aa", "aaa", 3)).toEqual({ from: 2, to: 2, insert: "a" });
    expect(textDiff("hello", "help", 4)).toEqual({ from: 3, to: 5, insert: "p" });
  });

  it("derives a body from text, reusing unchanged paragraphs and the first run's props for new ones", () => {
    const old = body({ props: { level: 1 }, runs: [{ text: "keep", props: bold }] }, { runs: [{ text: "old", props: { italic: true } }] });
    expect(bodyFromText("keep\nnew\n", old).paragraphs).toEqual([
      old.paragraphs![0],
      { runs: [{ text: "new", props: { italic: true } }] },
      {},
    ]);
  });

  it("steps over a surrogate pair as one character", () => {
    const t = "a😀b";
    expect([stepBack(t, 3), stepBack(t, 1), stepForward(t, 1), stepForward(t, 4), codePointOffset(t, 3)]).toEqual([1, 0, 3, 4, 2]);
  });

  it("commits a paragraph of empty runs without runs", () => {
    expect(normalizeEditBody(body({ props: { level: 1 }, runs: [{ text: "", props: bold }] })).paragraphs).toEqual([{ props: { level: 1 } }]);
  });
});

describe("against a plain string", () => {
  const props = fc.constantFrom(undefined, { bold: true }, { italic: true }, { size: 2400 });
  // Run texts with line breaks, surrogate pairs and repeated letters, where offsets go wrong first.
  const runText = fc.array(fc.constantFrom("a", "b", " ", "\n", "\u{1F600}", "é"), { maxLength: 6 }).map((cs) => cs.join(""));
  const run = fc.record({ text: runText, props, linked: fc.boolean() })
    .map(({ text, props, linked }) => ({ text, ...(props ? { props } : {}), ...(linked ? { hyperlink: link } : {}) }));
  const paragraph = fc.record({ runs: fc.array(run, { maxLength: 4 }), level: fc.constantFrom(undefined, 1) })
    .map(({ runs, level }) => ({ ...(level ? { props: { level } } : {}), ...(runs.length ? { runs } : {}) }));
  const anyBody = fc.array(paragraph, { minLength: 1, maxLength: 4 }).map((paragraphs): TextBody => ({ props: { anchor: "top" }, paragraphs }));
  const insert = fc.array(fc.constantFrom("x", "\n", "\u000b", "\u{1F600}", " "), { maxLength: 4 }).map((cs) => cs.join(""));

  it("a splice leaves the body's edit text equal to the text with the same replacement", () => {
    fc.assert(fc.property(anyBody, fc.nat(), fc.nat(), insert, (b, x, y, ins) => {
      const text = editTextOf(b);
      const from = Math.min(x, y) % (text.length + 1), to = Math.min(text.length, from + (Math.max(x, y) % (text.length + 1)));
      expect(editTextOf(splice(b, from, to, ins))).toBe(text.slice(0, from) + ins + text.slice(to));
    }));
  });

  it("typed text takes the formatting at the start of the replaced range", () => {
    fc.assert(fc.property(anyBody, fc.nat(), fc.nat(), (b, x, y) => {
      const text = editTextOf(b);
      const from = x % (text.length + 1), to = Math.min(text.length, from + (y % 3));
      const at = positionOf(b, from);
      const want = formatAt(b, at);
      const after = splice(b, from, to, "Q");
      let offset = 0;
      const holder = (after.paragraphs![at.paragraph].runs ?? []).find((r) => {
        const inside = at.offset >= offset && at.offset < offset + r.text.length;
        offset += r.text.length;
        return inside;
      });
      expect(holder?.text[at.offset - (offset - holder.text.length)]).toBe("Q");
      expect(holder?.props).toEqual(want.props);
      expect(holder?.hyperlink).toEqual(want.hyperlink);
    }));
  });

  it("the caret-hinted diff applied to the old text gives the new one, at a place the caret allows", () => {
    const str = fc.array(fc.constantFrom("a", "b", "\n", "\u{1F600}"), { maxLength: 8 }).map((cs) => cs.join(""));
    fc.assert(fc.property(str, str, fc.nat(), (a, b, c) => {
      const caret = c % (b.length + 1);
      const d = textDiff(a, b, caret);
      expect(a.slice(0, d.from) + d.insert + a.slice(d.to)).toBe(b);
      expect(d.from).toBeLessThanOrEqual(Math.max(0, caret - Math.max(0, b.length - a.length)));
    }));
  });

  it("a body derived from a text shows that text", () => {
    const str = fc.array(fc.constantFrom("a", "\n", "\u000b", "b"), { maxLength: 8 }).map((cs) => cs.join(""));
    fc.assert(fc.property(anyBody, str, (old, t) => {
      expect(editTextOf(bodyFromText(t, old))).toBe(t);
    }));
  });
});
