// The Design tab over a given store state: what is checked and selected,
// what is disabled, and the one command each pick sends.
import { act } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it, vi } from "vitest";

import type { RootServices } from "../../document/react";
import { EditorRibbon } from "./EditorChrome";
import { LATER_TAB_BUILDERS } from "../tabs/later_tabs";
import type { PageHost } from "../../platform/host/types";
import type { ColorScheme, Theme } from "../../platform/model/generated";
import { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { INITIAL_STATE, type EditorState, type Presentation } from "../../document/store/state";
import { fontSchemeOf, FONT_PRESETS } from "../dialogs/design_rules";
import { backgroundStyles } from "../tabs/design_tab";
import type { EditorTabContext } from "../tabs/tab_context";
import { withTestRoot } from "../../platform/testing/react_root";

const STYLE_1002_LIGHT1 = { kind: "style", value: { index: 1002, color: { kind: "theme", value: { slot: "light1", tint: 0 } } } };

Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => 4000 });

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made), { english: true });

const scheme = (name: string, accents: string[]): ColorScheme => ({ name, colors: ["000000", "FFFFFF", "44546A", "E7E6E6", ...accents, "0563C1", "954F72"] });
const ACCENTS = ["111111", "222222", "333333", "444444", "555555", "666666"];
const theme = (name: string, colors: ColorScheme): Theme =>
  ({ name, colors, fonts: fontSchemeOf(FONT_PRESETS[0]), format: { name: "", fillStyles: [], lineStyles: [], effectStyles: [{}, {}, {}], bgFillStyles: [] } });
const BUILTINS = [
  { id: "office", theme: theme("Office", scheme("Office", ACCENTS)), background: null },
  { id: "harbor", theme: theme("Harbor", scheme("Harbor", ["AA0000", "BB0000", "CC0000", "DD0000", "EE0000", "FF0000"])), background: null },
];

function pres(over: Record<string, unknown> = {}): Presentation {
  return {
    slideSize: { width: 12192000, height: 6858000 },
    slides: [{ id: 1, layout: "title", shapes: [] }],
    layouts: [{ kind: "title", placeholders: [] }],
    master: {},
    theme: BUILTINS[0].theme,
    ...over,
  };
}

function render(over: Partial<EditorState>) {
  const state: EditorState = { ...INITIAL_STATE, fileIo: true, ribbonTab: "design", current: 1, themes: BUILTINS, ...over };
  const store = {
    getState: () => state, subscribe: () => () => {}, set: vi.fn(), run: vi.fn(async (_command: unknown) => null), finishTextEdit: async () => undefined,
    withAutofit: (c: unknown) => c, mediaUrl: () => undefined, saveTheme: vi.fn(), translate: (k: string) => k,
  };
  const services = { store, paths: new ShapePathCache(), win: { close: { closeWindow: vi.fn() } } } as unknown as RootServices;
  const page = { kind: "desktop", capabilities: { print: false, saveAs: true, share: false, pdf: false } } as unknown as PageHost;
  act(() => root.render(<EditorRibbon host={page} services={services} laterTabs={LATER_TAB_BUILDERS} appName="Corvane Dravo" version="1" report={null} />));
  return store;
}

const byLabel = (label: string) => {
  const found = [...host.querySelectorAll<HTMLButtonElement>("button")].find((b) => b.getAttribute("aria-label") === label);
  expect(found, label).toBeDefined();
  return found!;
};
const openMenu = (label: string) => act(() => byLabel(label).click());
const checked = () => [...document.querySelectorAll("[role=menuitemradio][aria-checked=true]")].map((e) => e.getAttribute("aria-label") ?? e.textContent);

describe("the Design tab", () => {
  it("is disabled without a presentation, and Colors also without built-in themes", () => {
    render({ pres: null, current: null });
    expect(["Slide Size", "Format Background", "Fonts", "Colors", "More themes"].filter((l) => byLabel(l).disabled)).toHaveLength(5);
    render({ pres: pres(), themes: [] });
    expect([byLabel("Colors").disabled, byLabel("Fonts").disabled]).toEqual([true, false]);
  });

  it("checks the slide size, font scheme and colours the deck has", () => {
    render({ pres: pres() });
    for (const [menu, want] of [["Slide Size", "Widescreen (16:9)"], ["Fonts", "Office: Calibri Light / Calibri"], ["Colors", "Office"], ["Effects", "Corvane Flat"]]) {
      openMenu(menu);
      expect(checked(), menu).toEqual([want]);
      openMenu(menu);
    }
  });

  it("selects the built-in theme and the variant the deck's colours are", () => {
    const second = { ...BUILTINS[0].theme, colors: scheme("Office 2", [...ACCENTS.slice(1), ACCENTS[0]]) };
    render({ pres: pres({ theme: second }) });
    const pressed = (group: string) =>
      [...host.querySelectorAll(`[data-testid=${group}] [data-gallery-item][aria-pressed=true]`)].map((e) => e.getAttribute("data-gallery-item"));
    // Variant 2's colours are no built-in theme's.
    expect(pressed("themes-gallery")).toEqual([]);
    expect(pressed("variants-gallery")).toEqual(["variant2"]);
  });

  it("a variant sends its colours: variant 2 turns the accents by one", async () => {
    const store = render({ pres: pres() });
    await act(async () => host.querySelector<HTMLButtonElement>("[data-testid=variants-gallery] [data-gallery-item=variant2]")!.click());
    expect(store.run).toHaveBeenCalledWith({ type: "setThemeColors", colors: scheme("Office 2", [...ACCENTS.slice(1), ACCENTS[0]]) });
  });

  it("a background style on a slide with its own background sets the master's and clears the slide's in one step", async () => {
    const p = pres();
    p.slides[0].background = { kind: "fill", value: { kind: "none" } } as never;
    const store = render({ pres: p });
    openMenu("Background Styles");
    await act(async () => document.querySelector<HTMLButtonElement>("[data-gallery-item='1002-light1']")!.click());
    expect(store.run.mock.calls.map((c) => c[0])).toEqual([
      { type: "compound", commands: [
        { type: "setBackground", target: { kind: "master" }, fill: STYLE_1002_LIGHT1 },
        { type: "setBackground", target: { kind: "slides", value: [1] }, fill: null },
      ] },
    ]);
  });

  it("a background style in master view goes to the design edited alone", async () => {
    const state: EditorState = { ...INITIAL_STATE, pres: pres(), current: 1, masterView: { kind: "layout", layout: "title" } };
    const store = { getState: () => state, run: vi.fn(async (_command: unknown) => null) };
    const ctx = { store, state, t: (k: string) => k, flags: { hasPres: true } } as unknown as EditorTabContext;
    act(() => root.render(<>{backgroundStyles(ctx, "small")}</>));
    openMenu("dravo.bg.styles");
    await act(async () => document.querySelector<HTMLButtonElement>("[data-gallery-item='1002-light1']")!.click());
    expect(store.run.mock.calls.map((c) => c[0])).toEqual([{ type: "setBackground", target: { kind: "layout", value: "title" }, fill: STYLE_1002_LIGHT1 }]);
  });
});
