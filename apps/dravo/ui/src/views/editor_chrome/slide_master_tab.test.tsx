// The Slide Master tab over a given master-view state: which controls the
// target allows, the placeholder kinds offered, the checkboxes and the
// text level shown.
import { act } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it, vi } from "vitest";

import type { RootServices } from "../../document/react";
import { EditorRibbon } from "./EditorChrome";
import { LATER_TAB_BUILDERS } from "../tabs/later_tabs";
import type { PageHost } from "../../platform/host/types";
import { pageI18n } from "../../platform/ui_language/page";
import { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { INITIAL_STATE, type EditorState, type MasterViewTarget, type Presentation } from "../../document/store/state";
import { withTestRoot } from "../../platform/testing/react_root";

Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => 4000 });

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made), { english: true });

const frame = { x: 0, y: 0, w: 100, h: 100 };
const pres = {
  slideSize: { width: 12192000, height: 6858000 },
  slides: [{ id: 1, layout: "title" }],
  master: { placeholders: [{ kind: "title", transform: frame }] },
  layouts: [
    { kind: "title", placeholders: [{ kind: "centeredTitle", transform: frame }, { kind: "footer", idx: 11, transform: frame }] },
    { kind: "blank", placeholders: [], showMasterShapes: false },
  ],
} as unknown as Presentation;

function render(masterView: MasterViewTarget, over: Partial<EditorState> = {}) {
  const state: EditorState = { ...INITIAL_STATE, pres, current: 1, fileIo: true, masterView, ribbonTab: "slideMaster", ...over };
  const store = {
    getState: () => state, subscribe: () => () => {}, set: vi.fn(), save: vi.fn(), undo: vi.fn(), redo: vi.fn(), mediaUrl: () => undefined,
    translate: (k: string, p?: Record<string, unknown>) => pageI18n.translator.translate("en", k, p as never),
  };
  const services = { store, paths: new ShapePathCache(), win: { close: { closeWindow: vi.fn() } } } as unknown as RootServices;
  const page = { kind: "desktop", capabilities: { print: false, saveAs: true, share: false, pdf: false } } as unknown as PageHost;
  act(() => root.render(<EditorRibbon host={page} services={services} laterTabs={LATER_TAB_BUILDERS} appName="Corvane Dravo" version="1" report={null} />));
  return store;
}

const control = (label: string) => {
  const found = host.querySelector<HTMLButtonElement>(`[data-ribbon-panel] button[aria-label="${label}"]`);
  expect(found, label).not.toBeNull();
  return found!;
};
const check = (label: string) =>
  [...host.querySelectorAll<HTMLLabelElement>("[data-ribbon-panel] label")].find((l) => l.textContent === label)!.querySelector("input")!;
const TARGET_CONTROLS = ["Delete Layout", "Duplicate Layout", "Rename", "Hide background graphics"];

describe("the Slide Master tab", () => {
  it.each([
    ["the master", { kind: "master" } as MasterViewTarget, TARGET_CONTROLS],
    ["a layout in use", { kind: "layout", layout: "title" } as MasterViewTarget, ["Delete Layout"]],
    ["a layout no slide uses", { kind: "layout", layout: "blank" } as MasterViewTarget, []],
  ])("on %s disables %j", (_name, target, off) => {
    render(target);
    expect(TARGET_CONTROLS.filter((l) => control(l).disabled)).toEqual(off);
    expect(control("Insert Layout").disabled).toBe(false);
    expect(control("Close Master View").disabled).toBe(false);
    expect(check("Title").disabled).toBe(target.kind === "master");
  });

  it("says why Delete Layout is off and shows the target's title, footers and hidden graphics", () => {
    render({ kind: "layout", layout: "title" });
    expect(control("Delete Layout").title).toContain("Slides use this layout");
    expect([check("Title").checked, check("Footers").checked]).toEqual([true, true]);
    expect(control("Hide background graphics").getAttribute("aria-pressed")).toBe("false");
    render({ kind: "layout", layout: "blank" });
    expect(control("Delete Layout").title).not.toContain("Slides use this layout");
    expect([check("Title").checked, check("Footers").checked]).toEqual([false, false]);
    expect(control("Hide background graphics").getAttribute("aria-pressed")).toBe("true");
  });

  it.each([
    ["the master", { kind: "master" } as MasterViewTarget, ["Picture", "Chart", "Table", "Title"]],
    ["a layout with a title", { kind: "layout", layout: "title" } as MasterViewTarget, ["Title"]],
    ["a layout without one", { kind: "layout", layout: "blank" } as MasterViewTarget, []],
  ])("offers Insert Placeholder's kinds on %s with %j disabled", (_name, target, off) => {
    render(target);
    act(() => control("Insert Placeholder").click());
    const items = [...document.querySelectorAll<HTMLButtonElement>("[role=menuitem]")];
    expect(items.map((b) => b.textContent)).toEqual(["Content", "Text", "Picture", "Chart", "Table", "Title", "Date", "Footer", "Slide Number"]);
    expect(items.filter((b) => b.disabled).map((b) => b.textContent)).toEqual(off);
  });

  it("shows the text level and sets the one chosen", () => {
    const store = render({ kind: "master" }, { masterLevel: 1 });
    const select = host.querySelector<HTMLSelectElement>("[data-testid=master-level]")!;
    expect(select.value).toBe("2");
    expect([...select.options].map((o) => o.textContent)).toEqual(["All levels", ...[1, 2, 3, 4, 5, 6, 7, 8, 9].map((n) => `Level ${n}`)]);
    act(() => {
      select.value = "9";
      select.dispatchEvent(new Event("change", { bubbles: true }));
    });
    expect(store.set).toHaveBeenLastCalledWith({ masterLevel: 8, info: "Formatting applies to text level 9" });
  });
});
