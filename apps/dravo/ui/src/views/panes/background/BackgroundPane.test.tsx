// The background pane over a given document: the target it names, the
// fill kind it shows, and the one command each change sends.
import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand } from "../../../platform/model/generated";
import { EditorStore } from "../../../document/store/editor_store";
import type { EditorState, Presentation } from "../../../document/store/state";
import { BackgroundPane } from "./BackgroundPane";
import { recordingStore } from "../../../document/testing/recording_store";
import { withTestRoot } from "../../../platform/testing/react_root";


let host: HTMLDivElement;
let root: Root;
let store: EditorStore;
let sent: DravoCommand[];

const solid = (value: string) => ({ kind: "fill", value: { kind: "solid", value: { kind: "rgb", value } } });
const pattern = { kind: "pattern", value: { preset: "dkVert", fg: { kind: "rgb", value: "000000" }, bg: { kind: "rgb", value: "FFFFFF" } } };

function deck(): Presentation {
  return {
    slideSize: { width: 12192000, height: 6858000 },
    slides: [
      { id: 1, layout: "title", shapes: [] },
      { id: 2, layout: "title", shapes: [], background: pattern, showMasterShapes: false },
    ],
    layouts: [{ kind: "title", name: "Title Slide", placeholders: [] }],
    master: { background: solid("DDEEFF") },
  } as unknown as Presentation;
}

withTestRoot((made) => ({ host, root } = made), { english: true });
beforeEach(async () => {
  sent = [];
  store = recordingStore(sent);
  await act(async () => root.render(<BackgroundPane store={store} />));
});

const show = (over: Partial<EditorState>) => act(() => store.set({ pres: deck(), current: 1, bgPane: true, ...over }));
const q = <T extends Element = HTMLInputElement>(id: string) => host.querySelector<T>(`[data-testid=${id}]`);
const kind = () => ["solid", "gradient", "picture", "pattern"].find((k) => q(`bg-kind-${k}`)!.checked);
const click = (id: string) => act(() => q<HTMLElement>(id)!.click());

describe("the background pane", () => {
  it("is shown only while asked for with a presentation", () => {
    act(() => store.set({ pres: deck(), current: 1 }));
    expect(q("bg-pane")).toBeNull();
    show({});
    expect(q("bg-pane")).not.toBeNull();
    click("bg-pane-close");
    expect(q("bg-pane")).toBeNull();
  });

  it.each([
    ["a slide inheriting a solid master", { current: 1 }, "Current slide", "solid", false, true],
    ["a slide with its own pattern hiding graphics", { current: 2 }, "Current slide", "pattern", true, true],
    ["the master in master view", { masterView: { kind: "master" } }, "Slide master", "solid", null, false],
    ["a layout in master view", { masterView: { kind: "layout", layout: "title" } }, "Title Slide", "solid", false, false],
  ] as const)("on %s", (_, over, target, shown, hide, applyAll) => {
    show(over);
    expect(q("bg-target")!.textContent).toBe(target);
    expect(kind()).toBe(shown);
    expect(q("bg-hide")?.checked ?? null).toBe(hide);
    expect(q("bg-apply-all") !== null).toBe(applyAll);
  });

  it("Solid without an own colour applies light1, keeping the slide's hiding", () => {
    show({ current: 2 });
    click("bg-kind-solid");
    expect(sent).toEqual([
      { type: "setBackground", target: { kind: "slides", value: [2] }, fill: { kind: "fill", value: { kind: "solid", value: { kind: "theme", value: { slot: "light1", tint: 0 } } } }, hideMasterShapes: true },
    ]);
  });

  it("Picture without a picture shows its controls disabled and sends nothing; another slide forgets the pick", () => {
    show({ current: 1 });
    click("bg-kind-picture");
    expect(kind()).toBe("picture");
    expect([q("bg-tile")!.disabled, q("bg-transparency")!.disabled]).toEqual([true, true]);
    expect(sent).toEqual([]);
    act(() => store.set({ current: 2 }));
    expect(kind()).toBe("pattern");
    act(() => store.set({ current: 1 }));
    expect(kind()).toBe("solid");
  });

  it("Pattern applies the default pattern; a preset keeps the colours; the master never carries the hiding flag", () => {
    show({ masterView: { kind: "master" } });
    click("bg-kind-pattern");
    const p = deck();
    p.master = { background: pattern } as never;
    act(() => store.set({ pres: p }));
    expect(q("bg-pattern-dkVert")!.getAttribute("aria-pressed")).toBe("true");
    click("bg-pattern-plaid");
    expect(sent).toEqual([
      { type: "setBackground", target: { kind: "master" }, fill: {
        kind: "pattern", value: { preset: "pct5", fg: { kind: "theme", value: { slot: "accent1", tint: 0 } }, bg: { kind: "theme", value: { slot: "light1", tint: 0 } } },
      } },
      { type: "setBackground", target: { kind: "master" }, fill: { kind: "pattern", value: { ...pattern.value, preset: "plaid" } } },
    ]);
  });

  it("Reset is disabled with nothing own, and clears background and hiding otherwise", () => {
    show({ current: 1 });
    expect(q<HTMLButtonElement>("bg-reset")!.disabled).toBe(true);
    act(() => store.set({ current: 2 }));
    click("bg-reset");
    expect(sent).toEqual([{ type: "setBackground", target: { kind: "slides", value: [2] }, fill: null, hideMasterShapes: false }]);
  });

  it.each([
    ["a picture", new File([new Uint8Array([137, 80, 78, 71])], "dot.png", { type: "image/png" }), 1, []],
    ["a text file", new File(["x"], "notes.txt", { type: "text/plain" }), 0, ["dravo.bg.notPicture"]],
  ])("an inserted file: %s", async (_, file, sends, toasts) => {
    show({ current: 1 });
    click("bg-kind-picture");
    const input = q("bg-picture-file")!;
    Object.defineProperty(input, "files", { configurable: true, value: [file] });
    await act(async () => {
      input.dispatchEvent(new Event("change", { bubbles: true }));
      await new Promise((r) => setTimeout(r, 20));
    });
    expect(sent).toHaveLength(sends);
    if (sends) expect(sent[0]).toEqual({ type: "setBackgroundPicture", target: { kind: "slides", value: [1] }, contentType: "image/png", bytesBase64: "iVBORw==", tile: false, transparency: 0 });
    expect(store.getState().toasts.map((t) => t.text)).toEqual(toasts);
  });
});
