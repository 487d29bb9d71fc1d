// The table tabs' controls over a real core: the look options, the border
// pen's menus and colour, and the Layout tab's direction and shading state
// read from the range's first cell.
import { isValidElement, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { RibbonTab } from "../ribbon/Ribbon";
import type { MenuEntry } from "../controls/Menu";
import { insertTable } from "../../document/store/ops/tables";
import { startStore, translate, undoable, type Harness } from "../../document/store/testing/store_harness";
import { editorFlags, type EditorTabContext } from "./tab_context";
import { tableDesignTab, tableLayoutTab } from "./table_tabs";

let h: Harness;
let table: number;
beforeEach(async () => {
  h = await startStore();
  h.store.set({ current: h.store.getState().pres!.slides[0].id });
  table = (await insertTable(h.store, 3, 3))!;
});
afterEach(() => h.close());

function context(): EditorTabContext {
  const state = h.store.getState();
  return {
    store: h.store, state, services: null as never, host: null, t: translate, combo: (c: string) => c,
    flags: editorFlags(state), textFormat: null, compact: false, actions: {},
  };
}

/** The props of every control of the tab labelled `label`. */
function controls(tab: RibbonTab, label: string): Record<string, unknown>[] {
  const seen: Record<string, unknown>[] = [];
  const walk = (node: ReactNode) => {
    if (Array.isArray(node)) return node.forEach(walk);
    if (!isValidElement(node)) return;
    const props = node.props as Record<string, unknown>;
    if (props.label === label) seen.push(props);
    walk(props.children as ReactNode);
  };
  for (const g of tab.groups) walk(g.items as ReactNode);
  return seen;
}
const one = (tab: RibbonTab, label: string) => {
  const all = controls(tab, label);
  expect(all, label).toHaveLength(1);
  return all[0];
};
const design = () => tableDesignTab(context());
const layout = () => tableLayoutTab(context());
const entries = (props: Record<string, unknown>) => (props.menu as MenuEntry[]).filter((e): e is Extract<MenuEntry, { id: string }> => !e.separator);

describe("Table Design", () => {
  it("has no groups without a single selected table", () => {
    h.store.set({ selection: [] });
    expect(design().groups).toEqual([]);
    expect(layout().groups).toEqual([]);
  });

  it("sends the look with one flag changed and the style kept", async () => {
    const before = h.store.getState().pres!.slides[0].shapes!.find((s) => s.id === table)!;
    const value = before.kind.kind === "table" ? before.kind.value : null;
    const box = one(design(), "Total row");
    expect(box.checked).toBe(value?.look?.lastRow === true);
    const sent = await undoable(h, async () => {
      (box.onChange as (on: boolean) => void)(true);
      await expect.poll(() => one(design(), "Total row").checked).toBe(true);
    });
    expect(sent).toEqual([{ type: "setTableStyle", shape: table, styleId: value?.styleId ?? null, look: { ...value?.look, lastRow: true } }]);
  });

  it("checks the pen weight equal to the pen, and a chosen weight becomes the pen's EMU width", () => {
    const weights = () => entries(one(design(), "Pen Weight"));
    expect(weights().map((e) => e.label)).toEqual(["0.25 pt", "0.5 pt", "0.75 pt", "1 pt", "1.5 pt", "2.25 pt", "3 pt", "4.5 pt", "6 pt"]);
    expect(weights().filter((e) => e.checked).map((e) => e.label)).toEqual(["1 pt"]);
    weights()[0].onSelect();
    expect(h.store.getState().pen.width).toBe(3175);
    expect(weights().filter((e) => e.checked).map((e) => e.label)).toEqual(["0.25 pt"]);
    const dashes = () => entries(one(design(), "Pen Style"));
    dashes()[2].onSelect();
    expect(dashes().map((e) => [e.label, e.checked])).toEqual([["Solid line", false], ["Dashed line", false], ["Dotted line", true]]);
  });

  it("leaves the pen colour as it is for Automatic and takes a chosen colour", () => {
    const pick = () => controls(design(), "Pen Color").find((p) => typeof p.onSelect === "function")!.onSelect as (v: unknown) => void;
    pick()(null);
    expect(h.store.getState().pen.color).toEqual({ kind: "rgb", value: "000000" });
    pick()({ kind: "theme", value: { slot: "accent2", tint: 0 } });
    expect(h.store.getState().pen.color).toEqual({ kind: "theme", value: { slot: "accent2", tint: 0 } });
  });

  it("lists the border kinds in menu order", () => {
    expect(entries(one(design(), "Borders")).map((e) => e.label)).toEqual([
      "No border", "All borders", "Outside borders", "Inside borders", "Top border", "Bottom border", "Left border", "Right border",
      "Inside horizontal border", "Inside vertical border", "Diagonal down border", "Diagonal up border",
    ]);
  });

  it("shows the first cell's solid fill as the shading", async () => {
    h.store.set({ cellSel: { shape: table, range: { r0: 1, c0: 1, r1: 2, c1: 2 } } });
    await h.store.run({ type: "setTableCellProps", shape: table, row: 1, col: 1, patch: { fill: { kind: "solid", value: { kind: "rgb", value: "00B050" } } } } as never);
    const shading = controls(design(), "Shading").find((p) => "value" in p)!;
    expect(shading.value).toEqual({ kind: "rgb", value: "00B050" });
  });
});

describe("Table Layout", () => {
  it("checks the first cell's text direction, horizontal when unset", async () => {
    const checked = () => entries(one(layout(), "Text Direction")).filter((e) => e.checked).map((e) => e.id);
    expect(checked()).toEqual(["horizontal"]);
    const sent = await undoable(h, async () => {
      entries(one(layout(), "Text Direction")).find((e) => e.id === "rotate270")!.onSelect();
      await expect.poll(checked).toEqual(["rotate270"]);
    });
    expect(sent).toMatchObject([{ type: "setTableCellProps", shape: table, row: 0, col: 0, rowSpan: 3, colSpan: 3, patch: { vert: "rotate270" } }]);
  });

  it("opens the custom margins dialog", () => {
    entries(one(layout(), "Cell margins")).find((e) => e.id === "custom")!.onSelect();
    return expect.poll(() => h.store.getState().dialog).toEqual({ kind: "cellLayout" });
  });
});
