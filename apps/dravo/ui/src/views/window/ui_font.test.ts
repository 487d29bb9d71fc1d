import { describe, expect, it } from "vitest";

import { STORAGE_KEYS } from "../../platform/settings/names";
import { canvasFontProbe, fontListEntries, presentFontList, trimInterfaceFonts } from "./ui_font";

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

describe("the interface font list at the start", () => {
  const installed = { monospace: 600, serif: 500, '"Noto Sans"': 540, Arial: 530, '"Noto Color Emoji"': 610 };
  const TRIMMED = `"Noto Sans", Arial, sans-serif, "Noto Color Emoji"`;
  /** A page whose stylesheet gives STACK, on a system with `fonts`; counts the canvases it makes. */
  function page(fonts: Record<string, number>) {
    const props = new Map<string, string>();
    const made = { canvases: 0 };
    const doc = {
      documentElement: { style: { setProperty: (k: string, v: string) => props.set(k, v), removeProperty: (k: string) => props.delete(k) } },
      defaultView: { getComputedStyle: () => ({ getPropertyValue: () => ` ${STACK}` }) },
      createElement: () => (made.canvases++, { getContext: () => fakeContext(fonts) }),
    } as unknown as Document;
    return { doc, props, made };
  }
  const storage = (entries: Record<string, string> = {}) => {
    const m = new Map(Object.entries(entries));
    return { m, get: (k: string) => m.get(k) ?? null, set: (k: string, v: string) => void m.set(k, v) };
  };
  const keptOf = (present: string, list = STACK) => ({ [STORAGE_KEYS.interfaceFonts]: JSON.stringify({ list, present }) });

  it.each([
    ["nothing kept", {}],
    ["a list kept for another stylesheet", keptOf("Arial", "Arial, sans-serif")],
    ["something unreadable kept", { [STORAGE_KEYS.interfaceFonts]: "{" }],
  ])("with %s, finds the families now and keeps them", (_, entries) => {
    const p = page(installed);
    const s = storage(entries);
    const later: (() => void)[] = [];
    trimInterfaceFonts({ doc: p.doc, settings: s, later: (f) => later.push(f) });
    expect(p.props.get("--font-sans")).toBe(TRIMMED);
    expect(JSON.parse(s.m.get(STORAGE_KEYS.interfaceFonts)!)).toEqual({ list: STACK, present: TRIMMED });
    expect(later).toHaveLength(0);
  });

  it("sets the kept list without a look-up, and the fonts found later once the system's changed", () => {
    const p = page({ ...installed, Roboto: 520 });
    const s = storage(keptOf(TRIMMED));
    const later: (() => void)[] = [];
    trimInterfaceFonts({ doc: p.doc, settings: s, later: (f) => later.push(f) });
    expect(p.props.get("--font-sans")).toBe(TRIMMED);
    expect(p.made.canvases).toBe(0);
    expect(later).toHaveLength(1);
    later[0]();
    const now = `Roboto, ${TRIMMED}`;
    expect(p.props.get("--font-sans")).toBe(now);
    expect(JSON.parse(s.m.get(STORAGE_KEYS.interfaceFonts)!).present).toBe(now);
  });

  it("leaves the stylesheet's list when every family of it is there", () => {
    const everything = Object.fromEntries([...fontListEntries(STACK), "monospace", "serif"].map((e, i) => [e, 400 + i]));
    const p = page(everything);
    const s = storage(keptOf(TRIMMED));
    const later: (() => void)[] = [];
    trimInterfaceFonts({ doc: p.doc, settings: s, later: (f) => later.push(f) });
    later[0]();
    expect(p.props.has("--font-sans")).toBe(false);
  });
});
