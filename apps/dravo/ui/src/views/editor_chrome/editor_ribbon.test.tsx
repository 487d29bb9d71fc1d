// The editor ribbon over a given store state: which tabs and contextual
// groups appear, what is disabled without a slide, with one slide and in
// master view, the document title and the arrange menu's alignment target.
import { act } from "react";
import type { Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import type { RootServices } from "../../document/react";
import { EditorRibbon } from "./EditorChrome";
import { LATER_TAB_BUILDERS } from "../tabs/later_tabs";
import type { PageHost } from "../../platform/host/types";
import type { Shape } from "../../platform/model/generated";
import { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { editorTabs, loadLaterTabs } from "../tabs/editor_tabs";
import type { EditorTabContext } from "../tabs/tab_context";
import { INITIAL_STATE, type EditorState, type Presentation } from "../../document/store/state";
import { withTestRoot } from "../../platform/testing/react_root";


// No layout here: every strip is wide enough for its groups.
Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => 4000 });

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made), { english: true });

const box = (id: number, kind: Shape["kind"] = { kind: "auto", value: { geometry: "rect" } }): Shape =>
  ({ id, name: `s${id}`, transform: { x: 0, y: 0, w: 100, h: 100, rotationDeg: 0 }, kind });
const table = (id: number) => box(id, { kind: "table", value: { cols: [{ width: 100 }], rows: [{ height: 100 }], cells: [[{ text: { paragraphs: [{}] } }]] } } as unknown as Shape["kind"]);
const picture = (id: number) => box(id, { kind: "picture", value: { media: 1 } });
const video = (id: number) => box(id, { kind: "media", value: { kind: "video", media: 1 } } as unknown as Shape["kind"]);
const chart = (id: number) => box(id, { kind: "chart", value: {} } as unknown as Shape["kind"]);

function pres(slides: number, shapes: Shape[] = []): Presentation {
  return {
    slideSize: { width: 12192000, height: 6858000 },
    slides: Array.from({ length: slides }, (_, i) => ({ id: i + 1, layout: "title", shapes: i === 0 ? shapes : [] })),
    layouts: [{ kind: "title", placeholders: [] }],
  };
}

function render(over: Partial<EditorState>, loaded = true) {
  const state: EditorState = { ...INITIAL_STATE, fileIo: true, ...over };
  const store = { getState: () => state, subscribe: () => () => {}, set: vi.fn(), save: vi.fn(), undo: vi.fn(), redo: vi.fn(), mediaUrl: () => undefined };
  const services = { store, paths: new ShapePathCache(), win: { close: { closeWindow: vi.fn() } } } as unknown as RootServices;
  const page = { kind: "desktop", capabilities: { print: false, saveAs: true, share: false, pdf: false } } as unknown as PageHost;
  const later = loaded ? LATER_TAB_BUILDERS : undefined;
  act(() => root.render(<EditorRibbon host={page} services={services} laterTabs={later} appName="Corvane Dravo" version="1" report={null} />));
  return store;
}

const tabIds = () => [...host.querySelectorAll<HTMLElement>("[role=tab]")].map((b) => b.dataset.ribbonTab);
const button = (label: string) => {
  const found = [...host.querySelectorAll<HTMLButtonElement>("[data-ribbon-panel] button")].filter((b) => b.getAttribute("aria-label") === label);
  expect(found.length, label).toBeGreaterThan(0);
  return found[0];
};
const disabled = (labels: readonly string[]) => labels.filter((l) => button(l).disabled);

describe("the tab set", () => {
  const every = Object.fromEntries(
    ["home", "insert", "design", "transitions", "animations", "slideShow", "view", "slideMaster", "shapeFormat", "pictureFormat", "playback",
      "tableDesign", "tableLayout", "chartDesign", "chartFormat"].map((id) => [id, () => ({ id, label: id, groups: [{ label: "g", items: ["x"] }] })]),
  );
  const ORDINARY = ["home", "insert", "design", "transitions", "animations", "slideShow", "view"];
  const tabsOf = ({ shapes = [], ...over }: Partial<EditorState> & { shapes?: Shape[] }) => {
    const state = { ...INITIAL_STATE, current: 1, ...over, pres: pres(1, shapes) };
    const ctx = { state, t: (k: string) => `<${k}>` } as unknown as EditorTabContext;
    return editorTabs(ctx, every).map((tab) => (tab.contextual ? `${tab.id}@${tab.contextual.group}${tab.contextual.color}` : tab.id));
  };
  const sel = (...shapes: Shape[]) => ({ shapes, selection: shapes.map((s) => s.id) });
  it.each([
    ["nothing selected", {}, []],
    ["one table", sel(table(1)), ["tableDesign@<ribbon.ctx.tableTools>#0f766e", "tableLayout@<ribbon.ctx.tableTools>#0f766e"]],
    ["a table and a rectangle", sel(table(1), box(2)), ["shapeFormat@<ribbon.ctx.drawingTools>#b45309"]],
    ["one chart", sel(chart(1)), ["chartDesign@<ribbon.ctx.chartTools>#15803d", "chartFormat@<ribbon.ctx.chartTools>#15803d"]],
    ["two charts", sel(chart(1), chart(2)), ["shapeFormat@<ribbon.ctx.drawingTools>#b45309"]],
    ["one video", sel(video(1)), ["playback@<ribbon.ctx.mediaTools>#be123c", "shapeFormat@<ribbon.ctx.drawingTools>#b45309"]],
    ["two pictures", sel(picture(1), picture(2)), ["pictureFormat@<ribbon.ctx.pictureTools>#7c3aed"]],
    ["a picture and a video", sel(picture(1), video(2)), ["shapeFormat@<ribbon.ctx.drawingTools>#b45309"]],
    ["a table in the sorter", { ...sel(table(1)), view: "sorter" as const }, []],
    ["a rectangle in the outline", { ...sel(box(1)), view: "outline" as const }, []],
  ])("%s brings up %j", (_name, over, want) => {
    expect(tabsOf(over)).toEqual([...ORDINARY, ...want]);
  });

  it("shows Slide Master, Home and View in master view, whatever is selected", () => {
    expect(tabsOf({ ...sel(table(1)), masterView: { kind: "master" } })).toEqual(["slideMaster", "home", "view"]);
  });
});

describe("the tabs but Home before their chunk is there", () => {
  const headers = () => [...host.querySelectorAll<HTMLElement>("[role=tab]")].map((b) => `${b.dataset.ribbonTab}:${b.textContent}`);
  // The page's idle moment comes, and the chunk asked for is there.
  const arrived = async () => {
    await act(async () => void vi.advanceTimersByTime(5000));
    await act(async () => void (await loadLaterTabs()));
  };
  beforeEach(() => void vi.useFakeTimers());
  afterEach(() => void vi.useRealTimers());

  it.each([
    ["nothing selected", {}],
    ["a rectangle", { pres: pres(1, [box(5)]), selection: [5] }],
    ["a table", { pres: pres(1, [table(5)]), selection: [5] }],
    ["a picture", { pres: pres(1, [picture(5)]), selection: [5] }],
    ["master view", { masterView: { kind: "master" as const } }],
  ])("with %s, have the headers they have once it came", async (_name, over) => {
    const state = { pres: pres(1), current: 1, ...over };
    render(state, false);
    const waiting = headers();
    await arrived();
    // Drawn again from the state it has.
    render(state, false);
    expect(host.querySelector("[data-tab-waiting]")).toBeNull();
    expect(waiting).toEqual(headers());
  });

  it("show a tab chosen meanwhile with its tools once they come, without another choice", async () => {
    render({ ribbonTab: "insert" }, false);
    expect(host.querySelector("[data-ribbon-panel] [data-tab-waiting=insert]")).not.toBeNull();
    await act(async () => void (await loadLaterTabs()));
    expect(host.querySelector("[role=tab][aria-selected=true]")?.getAttribute("data-ribbon-tab")).toBe("insert");
    expect(button("Text box").disabled).toBe(true);
  });

  it("load on their own once the page is idle, so that a tab first chosen then has its tools at once", async () => {
    const home = { pres: pres(1), current: 1 };
    render(home, false);
    await arrived();
    render({ ...home, ribbonTab: "design" }, false);
    expect(host.querySelector("[role=tab][aria-selected=true]")?.getAttribute("data-ribbon-tab")).toBe("design");
    expect(host.querySelector("[data-tab-waiting]")).toBeNull();
  });
});

describe("the editor ribbon", () => {
  it("shows Home and Insert outside master view, the built tabs of master view, and the document title", () => {
    render({ pres: pres(1), current: 1, name: "deck.pptx", dirty: true });
    expect(tabIds()).toEqual(["home", "insert", "design", "transitions", "animations", "slideShow", "view"]);
    expect(host.querySelector("[data-testid=ribbon-doc-title]")?.textContent).toBe("deck.pptx •");
    expect(host.querySelector("[data-keep-edit] [data-testid=ribbon]")).not.toBeNull();
    // Nothing but controls and labels in the groups: no stray text between them.
    const texts = [...host.querySelectorAll("[data-ribbon-panel] [role=group] *")].flatMap((e) =>
      [...e.childNodes].filter((n) => n.nodeType === 3 && n.textContent!.trim() !== "" && n.parentElement!.children.length > 0).map((n) => n.textContent));
    expect(texts).toEqual([]);
    render({ pres: pres(1), current: 1, name: null, dirty: false, masterView: { kind: "master" } });
    expect(tabIds()).toEqual(["slideMaster", "home", "view"]);
    expect(host.querySelector("[data-testid=ribbon-doc-title]")?.textContent).toBe("Untitled");
  });

  it("shows the first tab while the stored one is not offered, and the stored one again once it is", () => {
    const selectedTab = () => host.querySelector<HTMLElement>("[role=tab][aria-selected=true]")?.dataset.ribbonTab;
    const store = render({ pres: pres(1, [table(5), box(6)]), current: 1, selection: [6], ribbonTab: "tableDesign" });
    expect(selectedTab()).toBe("home");
    expect(store.set.mock.calls.filter(([p]) => "ribbonTab" in (p as object))).toEqual([]);
    render({ pres: pres(1, [table(5), box(6)]), current: 1, selection: [5], ribbonTab: "tableDesign" });
    expect(selectedTab()).toBe("tableDesign");
  });

  it("shows a tab chosen after the state changed as that state has it, though the tab was built before the change", () => {
    const pressed = () => button("Hide slide").getAttribute("aria-pressed");
    const shown = pres(2);
    render({ pres: shown, current: 1, ribbonTab: "home" });
    const hidden = { ...shown, slides: [{ ...shown.slides[0], hidden: true }, shown.slides[1]] };
    render({ pres: hidden, current: 1, ribbonTab: "home" });
    expect(pressed()).toBe("true");
    render({ pres: hidden, current: 1, ribbonTab: "slideShow" });
    expect(host.querySelector<HTMLElement>("[role=tab][aria-selected=true]")?.dataset.ribbonTab).toBe("slideShow");
    expect(pressed()).toBe("true");
    render({ pres: shown, current: 2, ribbonTab: "home" });
    expect(pressed()).toBe("false");
  });

  const SLIDE_COMMANDS = ["Layout", "Reset", "Section", "Hide slide", "Duplicate slide", "Delete slide"];
  it.each([
    ["no presentation", {}, [...SLIDE_COMMANDS, "New slide", "Paste", "Cut", "Copy", "More shapes", "Arrange", "Select", "Undo", "Redo"]],
    ["one slide, history both ways", { pres: pres(1), current: 1, canUndo: true, canRedo: true }, ["Delete slide", "Paste", "Cut", "Copy"]],
    ["two slides in master view", { pres: pres(2), current: 1, masterView: { kind: "master" as const } }, [...SLIDE_COMMANDS, "Paste", "Cut", "Copy", "Undo", "Redo"]],
    ["two slides, a shape copied and one selected", { pres: pres(2, [box(5)]), current: 1, selection: [5], clipboard: "shapes" as const }, ["Undo", "Redo"]],
  ])("Home with %s disables what it cannot do", (_name, over, want) => {
    render(over);
    const all = [...SLIDE_COMMANDS, "New slide", "Paste", "Cut", "Copy", "More shapes", "Arrange", "Select", "Undo", "Redo"];
    expect(disabled(all).sort()).toEqual([...want].sort());
  });

  it("disables every insert command without a presentation and none with a selected shape", () => {
    const insert = ["New slide", "Table", "Picture", "Shapes", "Chart", "Link", "Action", "Video", "Audio", "Text box", "Header & Footer…", "Date & Time", "Slide Number"];
    render({ ribbonTab: "insert" });
    expect(disabled(insert)).toEqual(insert);
    render({ pres: pres(1, [box(5)]), current: 1, selection: [5], ribbonTab: "insert" });
    expect(disabled(insert)).toEqual([]);
  });

  it("carries the editing tooltip on the clipboard buttons while text is edited", () => {
    render({ pres: pres(1, [box(5)]), current: 1, selection: [5], editing: { shape: 5 }, clipboard: "shapes" });
    for (const label of ["Cut", "Copy", "Paste"]) {
      expect(button(label).disabled).toBe(true);
      expect(button(label).title).toMatch(/^While editing text, use .+X \/ .+C \/ .+V$/);
    }
  });

  it.each([
    [[5], "selection", true],
    [[5, 6], "selection", false],
    [[5, 6], "slide", true],
  ] as const)("with %j selected and the stored target %s, Align to Slide is checked: %s", (selection, alignTo, toSlide) => {
    render({ pres: pres(1, [box(5), box(6)]), current: 1, selection, alignTo });
    act(() => button("Arrange").click());
    const checked = (id: string) => document.querySelector(`[data-testid=menu-${id}]`)?.getAttribute("aria-checked");
    expect([checked("alignToSlide"), checked("alignSelected")]).toEqual([String(toSlide), String(!toSlide)]);
  });
});
