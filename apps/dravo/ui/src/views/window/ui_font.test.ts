import { describe, expect, it } from "vitest";

import { canvasFontProbe, fontListEntries, presentFontList } from "./ui_font";

const STACK = `-apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, "Helvetica Neue", "Noto Sans", Arial, sans-serif, "Apple Color Emoji", "Noto Color Emoji"`;

describe("the interface font list", () => {
  it.each([
    ["one", ["one"]],
    [` "A, B" , 'C\\'s', D `, [`"A, B"`, `'C\\'s'`, "D"]],
    ["A,,B,", ["A", "B"]],
  ])("splits %j at the commas outside quotes", (list, entries) => {
    expect(fontListEntries(list)).toEqual(entries);
  });

  it.each([
    ["keeps the families present and the generic ones, in order", ["\"Noto Sans\"", "Arial", "\"Noto Color Emoji\""], `"Noto Sans", Arial, sans-serif, "Noto Color Emoji"`],
    ["keeps the whole list when every family is present", fontListEntries(STACK), STACK],
    ["keeps only the generic family when no named one is present", [], "sans-serif"],
  ])("%s", (_, present, expected) => {
    const asked: string[] = [];
    const has = (e: string) => (asked.push(e), present.includes(e));
    expect(presentFontList(STACK, has)).toBe(expected);
    expect(asked).not.toContain("sans-serif");
  });

  it("gives the list as written when nothing of it would be left", () => {
    expect(presentFontList(` "Segoe UI", Roboto `, () => false)).toBe(`"Segoe UI", Roboto`);
  });
});

/** A context whose text widths come from the first family of its font that the fake system has. */
function fakeContext(installed: Record<string, number>, refused: string[] = []) {
  let font = "10px serif";
  return {
    get font() {
      return font;
    },
    set font(f: string) {
      if (!refused.some((r) => f.includes(r))) font = f;
    },
    measureText: () => {
      const family = fontListEntries(font.replace(/^\d+px /, "")).find((e) => e in installed);
      return { width: family ? installed[family] : 0 } as TextMetrics;
    },
  };
}

describe("the canvas probe", () => {
  const installed = { monospace: 600, serif: 500, '"Noto Sans"': 540, '"Mono Alike"': 600 };
  it.each([
    ['"Noto Sans"', true],
    ['"Segoe UI"', false],
    // As wide as the monospace fallback, not as the serif one.
    ['"Mono Alike"', true],
  ])("tells whether %s is there", (entry, has) => {
    expect(canvasFontProbe(fakeContext(installed))(entry)).toBe(has);
  });

  it("keeps a family the context refuses to take as a font", () => {
    expect(canvasFontProbe(fakeContext(installed, ["-apple-system"]))("-apple-system")).toBe(true);
  });
});
