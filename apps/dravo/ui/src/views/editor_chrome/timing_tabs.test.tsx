// The Transitions and Animations tabs over a given store state: which
// controls are enabled, pressed and shown for the slide and the selection.
import { act, type ReactNode } from "react";
import type { Root } from "react-dom/client";
import { afterEach, describe, expect, it, vi } from "vitest";

import type { RootServices } from "../../document/react";
import { EditorRibbon } from "./EditorChrome";
import { LATER_TAB_BUILDERS } from "../tabs/later_tabs";
import type { PageHost } from "../../platform/host/types";
import { pageI18n } from "../../platform/ui_language/page";
import type { Animation, Shape, Transition } from "../../platform/model/generated";
import { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { INITIAL_STATE, type EditorState, type Presentation } from "../../document/store/state";
import { animationsTab } from "../tabs/animations_tab";
import { editorFlags, type EditorTabContext } from "../tabs/tab_context";
import { inlineKinds, transitionsTab } from "../tabs/transitions_tab";
import { withTestRoot } from "../../platform/testing/react_root";

Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => 4000 });

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made), { english: true });

const box = (id: number, kind: Shape["kind"] = { kind: "auto", value: { geometry: "rect" } }): Shape =>
  ({ id, name: `s${id}`, transform: { x: 0, y: 0, w: 100, h: 100, rotationDeg: 0 }, kind });
const clip = (id: number) => box(id, { kind: "media", value: { kind: "audio", media: 1 } } as unknown as Shape["kind"]);
const anim = (id: number, shape: number, extra: Partial<Animation> = {}): Animation =>
  ({ id, shape, kind: "entrance", effect: "fade", trigger: "onClick", durationMs: 500, delayMs: 0, ...extra });

function pres(transition: Transition | null, shapes: Shape[] = [], animations: Animation[] = []): Presentation {
  return {
    slideSize: { width: 12192000, height: 6858000 },
    slides: [{ id: 1, layout: "title", shapes, transition, animations }, { id: 2, layout: "title" }],
    layouts: [{ kind: "title", placeholders: [] }],
  };
}

function render(tab: "transitions" | "animations", over: Partial<EditorState>) {
  const state: EditorState = { ...INITIAL_STATE, fileIo: true, current: 1, slideSel: [1], ribbonTab: tab, ...over };
  const store = { getState: () => state, subscribe: () => () => {}, set: vi.fn(), save: vi.fn(), undo: vi.fn(), redo: vi.fn(), mediaUrl: () => undefined };
  const services = { store, paths: new ShapePathCache(), win: { close: { closeWindow: vi.fn() } } } as unknown as RootServices;
  const page = { kind: "desktop", capabilities: { print: false, saveAs: true, share: false, pdf: false } } as unknown as PageHost;
  act(() => root.render(<EditorRibbon host={page} services={services} laterTabs={LATER_TAB_BUILDERS} appName="Corvane Dravo" version="1" report={null} />));
}

/** The labelled controls of the open tab that are disabled, of those named. */
function disabledOf(labels: readonly string[]): string[] {
  return labels.filter((label) => {
    const found = [...host.querySelectorAll<HTMLButtonElement | HTMLInputElement | HTMLSelectElement>(":is(button, input, select)[aria-label]")]
      .filter((e) => e.getAttribute("aria-label") === label);
    expect(found.length, label).toBeGreaterThan(0);
    return found[0].disabled;
  });
}
const pressed = (label: string) => host.querySelector(`[data-ribbon-panel] button[aria-label="${label}"]`)?.getAttribute("aria-pressed");

describe("the Transitions tab", () => {
  const CONTROLS = ["Preview", "None", "More transitions", "Effect options", "Sound", "Duration (s)", "Apply to all", "After:", "Advance after (mm:ss)"];
  it.each<[string, Partial<EditorState>, string[]]>([
    ["no transition", { pres: pres(null) }, ["Preview", "Effect options", "Duration (s)"]],
    ["push", { pres: pres({ kind: "push", durationMs: 1000 }) }, []],
    ["fade offers no options", { pres: pres({ kind: "fade", durationMs: 700 }) }, ["Effect options"]],
    ["cut has no duration to preview or set", { pres: pres({ kind: "cut", durationMs: 0 }) }, ["Preview", "Effect options", "Duration (s)"]],
    ["none carrying an advance time", { pres: pres({ kind: "none", durationMs: 0, advanceAfterMs: 3000 }) }, ["Preview", "Effect options", "Duration (s)"]],
    ["no current slide", { pres: pres(null), current: null }, CONTROLS],
  ])("%s", (_n, over, want) => {
    render("transitions", over);
    expect(disabledOf(CONTROLS).sort()).toEqual([...want].sort());
  });

  it("shows the time, the on-click and after settings and the sound's name", () => {
    render("transitions", { pres: pres({ kind: "wipe", durationMs: 1500, advanceOnClick: false, advanceAfterMs: 65250, sound: { kind: "stopPrevious" } }) });
    const input = (label: string) => host.querySelector<HTMLInputElement>(`[data-ribbon-panel] input[aria-label="${label}"]`)!;
    expect(input("Duration (s)").value).toBe("1.5");
    expect(input("Advance after (mm:ss)").value).toBe("01:05.25");
    expect(input("After:").checked).toBe(true);
    const onClick = [...host.querySelectorAll<HTMLLabelElement>("[data-ribbon-panel] label")].find((l) => l.textContent === "On mouse click")!;
    expect(onClick.querySelector("input")!.checked).toBe(false);
    expect(host.querySelector("[data-testid=transition-sound]")!.textContent).toBe("[Stop Previous Sound]");
    expect(host.querySelector('[data-gallery-item="wipe"]')!.getAttribute("aria-pressed")).toBe("true");
  });

  it("adds the current kind to the inline gallery when it is not among its own", () => {
    expect(inlineKinds("vortex")).toEqual(["none", "fade", "push", "wipe", "cover", "split", "cut", "zoom", "vortex"]);
    expect(inlineKinds("push")).toEqual(["none", "fade", "push", "wipe", "cover", "split", "cut", "zoom"]);
  });
});

describe("the Animations tab", () => {
  const CONTROLS = ["Preview", "Animation styles", "Effect options", "Add animation", "Animation pane", "Trigger", "Animation Painter", "Start",
    "Animation duration (s)", "Delay (s)", "Timing…", "Move earlier", "Move later"];
  const TARGETED = ["Effect options", "Trigger", "Start", "Animation duration (s)", "Delay (s)", "Timing…"];
  const ORDER = ["Move earlier", "Move later"];
  it.each<[string, Partial<EditorState>, string[]]>([
    ["nothing selected on a slide without animations", { pres: pres(null, [box(5)]) },
      ["Preview", "Animation styles", "Add animation", "Animation Painter", ...TARGETED, ...ORDER]],
    ["a shape without animations", { pres: pres(null, [box(5)]), selection: [5] }, ["Preview", "Animation Painter", ...TARGETED, ...ORDER]],
    ["a shape with a fade", { pres: pres(null, [box(5)], [anim(9, 5)]), selection: [5] }, ORDER],
    ["an appear has no duration", { pres: pres(null, [box(5)], [anim(9, 5, { effect: "appear", durationMs: 0 })]), selection: [5] },
      ["Animation duration (s)", ...ORDER]],
    ["a clip's play has no duration", { pres: pres(null, [clip(5)], [anim(9, 5, { kind: "media", effect: "mediaPlay" })]), selection: [5] },
      ["Animation duration (s)", ...ORDER]],
    ["two shapes: no painter", { pres: pres(null, [box(5), box(6)], [anim(9, 5)]), selection: [5, 6] }, ["Animation Painter", ...ORDER]],
    ["the painter armed stays enabled", { pres: pres(null, [box(5), box(6)], [anim(9, 5)]), selection: [], painter: { source: 5, sticky: true } },
      ["Animation styles", "Add animation", ...TARGETED, ...ORDER]],
    ["the pane's second animation can move earlier", { pres: pres(null, [box(5)], [anim(9, 5), anim(10, 5)]), selection: [5], animSelection: 10 },
      ["Move later"]],
  ])("%s", (_n, over, want) => {
    render("animations", over);
    expect(disabledOf(CONTROLS).sort()).toEqual([...want].sort());
  });

  it("shows the target's timing and presses the pane and the painter while they are on", () => {
    render("animations", {
      pres: pres(null, [box(5)], [anim(9, 5, { trigger: "afterPrevious", durationMs: 1250, delayMs: 250 })]), selection: [5],
      animPane: true, painter: { source: 5, sticky: false },
    });
    const field = (label: string) => host.querySelector<HTMLInputElement | HTMLSelectElement>(`[data-ribbon-panel] [aria-label="${label}"]`)!;
    expect(field("Start").value).toBe("afterPrevious");
    expect(field("Animation duration (s)").value).toBe("1.25");
    expect(field("Delay (s)").value).toBe("0.25");
    expect(pressed("Animation pane")).toBe("true");
    expect(pressed("Animation Painter")).toBe("true");
    expect(host.querySelector('[data-ribbon-panel] button[aria-label="Animation styles"]')!.getAttribute("title")).toBe("Fade");
  });
});

describe("the compact timing sheets", () => {
  afterEach(() => {
    delete (window as { __CORVANE_FORCE_COMPACT__?: unknown }).__CORVANE_FORCE_COMPACT__;
  });

  function renderSheet(which: "transitions" | "animations", over: Partial<EditorState>) {
    (window as { __CORVANE_FORCE_COMPACT__?: unknown }).__CORVANE_FORCE_COMPACT__ = true;
    const state: EditorState = { ...INITIAL_STATE, current: 1, slideSel: [1], ...over };
    const store = { getState: () => state, subscribe: () => () => {}, set: vi.fn(), run: vi.fn(async () => null), finishTextEdit: vi.fn(async () => {}) };
    const t = pageI18n.translator.bind("en");
    const ctx = { store, state, t, flags: editorFlags(state), compact: true, services: {}, host: null, combo: (c: string) => c, textFormat: null, actions: {} } as unknown as EditorTabContext;
    const tab = (which === "transitions" ? transitionsTab : animationsTab)(ctx);
    const timing = tab.groups.find((g) => g.label === "Timing")!;
    act(() => root.render(<div>{(timing.items as ReactNode[])}</div>));
    const opener = host.querySelector<HTMLButtonElement>('button[aria-label="Timing…"]')!;
    act(() => opener.click());
    return { store, sheet: document.querySelector<HTMLElement>("[data-testid=timing-sheet]")! };
  }

  it("the Transitions sheet: sound, loop, duration, on click, after and Apply to all", () => {
    const { store, sheet } = renderSheet("transitions", { pres: pres({ kind: "push", durationMs: 1000, sound: { kind: "stopPrevious" } }) });
    expect(sheet.querySelector<HTMLSelectElement>('select[aria-label="Sound"]')!.value).toBe("stop");
    const loop = [...sheet.querySelectorAll("label")].find((l) => l.textContent === "Loop Until Next Sound")!.querySelector("input")!;
    expect(loop.disabled).toBe(true);
    expect(sheet.querySelector('[data-testid="touch-spin-Duration (s)"]')).not.toBeNull();
    expect(sheet.querySelector<HTMLInputElement>('input[aria-label="Advance after (mm:ss)"]')!.style.width).toBe("96px");
    act(() => sheet.querySelector<HTMLButtonElement>('button[aria-label="Duration (s) +"]')!.click());
    expect(store.run).toHaveBeenCalledWith({ type: "setTransition", slides: [1], transition: { kind: "push", durationMs: 1250, sound: { kind: "stopPrevious" } } });
    const buttons = [...sheet.querySelectorAll("button")].map((b) => b.textContent);
    expect(buttons.at(-1)).toBe("Apply to all");
  });

  it("the Animations sheet: start, duration at least 10 ms, delay and the three buttons", () => {
    const { store, sheet } = renderSheet("animations", { pres: pres(null, [box(5)], [anim(9, 5)]), selection: [5] });
    expect(sheet.querySelector<HTMLSelectElement>('select[aria-label="Start"]')!.value).toBe("onClick");
    expect(sheet.querySelector('[data-testid="touch-spin-Delay (s)"]')).not.toBeNull();
    act(() => sheet.querySelector<HTMLButtonElement>('button[aria-label="Animation duration (s) −"]')!.click());
    expect(store.run).toHaveBeenCalledWith({ type: "updateAnimation", id: 9, patch: { durationMs: 250 } });
    const buttons = [...sheet.querySelectorAll<HTMLButtonElement>(":scope > button")].map((b) => [b.textContent, b.disabled]);
    expect(buttons).toEqual([["Timing…", false], ["Move earlier", true], ["Move later", true]]);
  });
});
