import { act, useState } from "react";
import type { Root } from "react-dom/client";
import { afterEach, describe, expect, it, vi } from "vitest";

import { RecoveryBanner } from "./WindowPrompts";
import type { PageHost } from "../platform/host/types";
import { pageI18n, pageLanguageReady } from "../platform/ui_language/page";
import { helpSections } from "../views/shortcuts/ShortcutHelp";
import { editorShortcuts, type ShortcutStore } from "../views/shortcuts/editor_table";
import { DialogFrame, FileNamePrompt } from "../views/controls/Dialog";
import { MenuList, placeInside } from "../views/controls/Menu";
import type { Toast } from "../document/store/state";
import { EditorRoot } from "./EditorRoot";
import { createRootServices } from "./root_services";
import { Toasts } from "./Toasts";
import { standInSession, type CloseManager, type RecoveryItem } from "../document/session/session";
import { stageBox } from "../views/stage/stage_size";
import { shortcutStore } from "../views/shortcuts/shortcut_store";
import { dispatchShortcut } from "../views/shortcuts/dispatcher";
import { action, takesKeys } from "../views/actions/registry";
import { INITIAL_STATE } from "../document/store/state";
import type { EditorStore } from "../document/store/editor_store";
import { withTestRoot } from "../platform/testing/react_root";
import { sameFields, useEditorSelector, useEditorState, useServices } from "../document/react";
import { renderToStaticMarkup } from "react-dom/server";

let root: Root;
withTestRoot((made) => ({ root } = made));
afterEach(() => {
  vi.useRealTimers();
});

const press = (el: Element, key: string, init: KeyboardEventInit = {}) =>
  act(() => {
    el.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init }));
  });

describe("the toast stack", () => {
  it("dismisses every toast 6000 ms after the list last changed", async () => {
    vi.useFakeTimers();
    let toasts: Toast[] = [{ seq: 1, text: "first" }];
    const store = { dismissToast: (seq: number) => (toasts = toasts.filter((t) => t.seq !== seq)) };
    const render = () => act(() => root.render(<Toasts store={store} state={{ toasts }} />));
    render();
    act(() => vi.advanceTimersByTime(5000));
    toasts = [...toasts, { seq: 2, text: "second" }];
    render();
    act(() => vi.advanceTimersByTime(5999));
    expect(toasts.map((t) => t.text)).toEqual(["first", "second"]);
    act(() => vi.advanceTimersByTime(1));
    expect(toasts).toEqual([]);
  });
});

describe("the stage", () => {
  const base = { canvas: { width: 1032, height: 632 }, slide: { width: 12192000, height: 6858000 }, zoom: "fit" as const, compact: false, touchZoom: 1 };
  it("is 20 px smaller each way with rulers, and scaled by the pinch factor", () => {
    const plain = stageBox({ ...base, rulers: false });
    const rulers = stageBox({ ...base, rulers: true });
    expect([plain.width, plain.height]).toEqual([1000, 600]);
    expect([rulers.width, rulers.height]).toEqual([980, 580]);
    expect(stageBox({ ...base, rulers: false, touchZoom: 2 }).width).toBe(2000);
    expect(stageBox({ ...base, rulers: false, compact: true }).width).toBe(1016);
    expect(stageBox({ ...base, rulers: false, zoom: 0.5, touchZoom: 2 }).scale).toBe(0.5);
    expect(stageBox({ ...base, rulers: false, slide: null }).scale).toBe(0);
  });
});

describe("the window title", () => {
  it("follows the dirty flag, the name and the language", async () => {
    await pageLanguageReady;
    pageI18n.register({ name: "title-fixture", builtIn: { en: {}, de: { "doc.untitled": "Unbenannt" } }, loaders: {} });
    const titles: string[] = [];
    const synced: boolean[] = [];
    const fakeHost = {
      kind: "desktop",
      dispatch: () => Promise.reject(new Error("no core here")),
      ping: () => Promise.resolve("test"),
      setTitle: (t: string) => titles.push(t),
    } as unknown as PageHost;
    const services = createRootServices(fakeHost);
    services.win.close.syncDirty = (d) => void synced.push(d);
    await act(async () => root.render(<EditorRoot host={fakeHost} services={services} />));
    expect(titles.at(-1)).toBe("Untitled – Corvane Dravo");
    act(() => services.store.set({ dirty: true }));
    expect(titles.at(-1)).toBe("• Untitled – Corvane Dravo");
    act(() => services.store.set({ dirty: false, name: "talk.pptx" }));
    expect(titles.at(-1)).toBe("talk.pptx – Corvane Dravo");
    expect(synced.slice(-2)).toEqual([true, false]);
    act(() => services.store.set({ name: null }));
    const count = titles.length;
    await act(async () => pageI18n.setLanguage("de", false));
    expect(titles.length).toBeGreaterThan(count);
    expect(titles.at(-1)).toBe("Unbenannt – Corvane Dravo");
    await act(async () => pageI18n.setLanguage("en", false));
  });
});

// A host with no core behind it: the views below need only its shape.
const fakeHost = {
  kind: "desktop",
  dispatch: () => Promise.reject(new Error("no core here")),
  ping: () => Promise.resolve("test"),
  setTitle: () => undefined,
} as unknown as PageHost;

describe("the window's services", () => {
  // A view in one of the root's slots, showing the document name of the store it reaches.
  function DocumentName() {
    const { store } = useServices();
    return <p data-testid="document-name">{useEditorState(store).name ?? "none"}</p>;
  }

  it("reach the views in the root's slots: the store they show is the window's", async () => {
    const services = createRootServices(fakeHost);
    await act(async () => root.render(<EditorRoot host={fakeHost} services={services} slots={{ slideList: <DocumentName />, statusBar: <DocumentName /> }} />));
    act(() => services.store.set({ name: "talk.pptx" }));
    expect([...document.querySelectorAll("[data-testid=document-name]")].map((e) => e.textContent)).toEqual(["talk.pptx", "talk.pptx"]);
  });

  it("are refused with a plain message to a view drawn outside an editor root", () => {
    expect(() => renderToStaticMarkup(<DocumentName />)).toThrow("useServices: the view is not drawn inside an editor root");
  });
});

describe("a view reading a slice of the state", () => {

  it("draws again when its slice changes, not for the rest, and follows what it is given", () => {
    const { store } = createRootServices(fakeHost);
    let draws = 0;
    function Pane({ prefix }: { prefix: string }) {
      draws++;
      const { text, dirty } = useEditorSelector(store, (s) => ({ text: prefix + (s.name ?? "none"), dirty: s.dirty }), sameFields);
      return <p data-testid="slice">{`${text}${dirty ? " •" : ""}`}</p>;
    }
    const shown = () => document.querySelector("[data-testid=slice]")!.textContent;
    act(() => root.render(<Pane prefix="" />));
    const first = draws;
    // Fields the view does not read leave it as it was.
    act(() => store.set({ revision: 7, canUndo: true, toasts: [{ seq: 1, text: "x" }] }));
    act(() => store.set({ name: null }));
    expect(draws).toBe(first);
    act(() => store.set({ name: "talk.pptx" }));
    expect(shown()).toBe("talk.pptx");
    act(() => store.set({ dirty: true }));
    expect(shown()).toBe("talk.pptx •");
    // A new prop the slice is read with shows at once, on the same state.
    act(() => root.render(<Pane prefix="» " />));
    expect(shown()).toBe("» talk.pptx •");
    const settled = draws;
    act(() => store.set({ canRedo: true }));
    expect(draws).toBe(settled);
  });
});

describe("dialogs and menus", () => {
  it("keeps focus on a dialog without controls when Tab is pressed", () => {
    act(() => root.render(<DialogFrame open title="Empty" onClose={() => undefined}><p>nothing to press</p></DialogFrame>));
    const dialog = document.querySelector<HTMLElement>("[role=dialog]")!;
    expect(document.activeElement).toBe(dialog);
    press(dialog, "Tab");
    expect(document.activeElement).toBe(dialog);
  });

  it("submits a trimmed name and ignores blanks", () => {
    const names: string[] = [];
    act(() => root.render(<FileNamePrompt open title="Save as" label="File name" onSubmit={(n) => names.push(n)} onClose={() => undefined} />));
    const input = document.querySelector("input")!;
    const type = (v: string) =>
      act(() => {
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(input, v);
        input.dispatchEvent(new Event("input", { bubbles: true }));
      });
    const submit = () => act(() => void document.querySelector("form")!.requestSubmit());
    type("   ");
    submit();
    type("  deck  ");
    submit();
    expect(names).toEqual(["deck"]);
  });

  it("moves past a disabled last command, wrapping to the first", () => {
    const entries = ["a", "b", "c"].map((id) => ({ id, label: id, disabled: id === "c", onSelect: () => undefined }));
    act(() => root.render(<MenuList label="m" entries={entries} onDone={() => undefined} />));
    const menu = document.querySelector("[role=menu]")!;
    expect(document.activeElement?.textContent).toBe("a");
    press(menu, "ArrowDown");
    expect(document.activeElement?.textContent).toBe("b");
    press(menu, "ArrowDown");
    expect(document.activeElement?.textContent).toBe("a");
    press(menu, "End");
    expect(document.activeElement?.textContent).toBe("b");
  });

  it("keeps a context menu 4 px inside the window", () => {
    expect(placeInside(790, 200, 800)).toBe(596);
    expect(placeInside(100, 200, 800)).toBe(100);
    expect(placeInside(50, 900, 800)).toBe(0);
  });

  it("gives Escape to the innermost popup only", () => {
    const closed: string[] = [];
    const windowKeys = vi.fn();
    window.addEventListener("keydown", windowKeys);
    function Nested() {
      const [inner, setInner] = useState(true);
      return (
        <DialogFrame open title="outer" onClose={() => closed.push("outer")}>
          <DialogFrame open={inner} title="inner" onClose={() => (closed.push("inner"), setInner(false))}>
            <button type="button">x</button>
          </DialogFrame>
        </DialogFrame>
      );
    }
    act(() => root.render(<Nested />));
    press(document.activeElement ?? document.body, "Escape");
    expect(closed).toEqual(["inner"]);
    press(document.activeElement ?? document.body, "Escape");
    expect(closed).toEqual(["inner", "outer"]);
    expect(windowKeys).not.toHaveBeenCalled();
    window.removeEventListener("keydown", windowKeys);
  });
});

describe("the shortcut help's sections", () => {
  it("follow the table's first use of each group, one row per combo, extra rows last in their group", () => {
    const table = editorShortcuts({
      store: { getState: () => ({ editing: null, selection: [] }) } as unknown as ShortcutStore,
      close: {} as CloseManager, hasWindows: false, fileIo: () => true, openSaveAs: () => undefined, openHelp: () => undefined,
    });
    const sections = helpSections(table, [{ combo: "Ctrl+F1", label: "x.ribbon", group: "sc.file" }]);
    expect(sections.map((s) => s.group)).toEqual(["sc.file", "shortcuts.general", "dravo.slideShow", "sc.edit", "sc.format", "tab.insert", "dravo.sc.slide", "tab.view"]);
    const file = sections[0].rows.map((r) => r.combo);
    expect(file).toEqual(["Mod+N", "Mod+O", "Mod+S", "F12", "Mod+Shift+S", "Mod+P", "Ctrl+F1"]);
  });
});

describe("the recovery banner", () => {
  const entry = (id: string): RecoveryItem => ({ id, name: id === "a" ? "a.pptx" : null, savedAt: Date.UTC(2026, 11, 19, 10, 0) });
  const session = (items: RecoveryItem[]) => standInSession({}, { dirty: () => false, name: () => null, save: async () => true, recoveries: items });

  it("offers Discard all only from two entries on, and hides with none left", async () => {
    await pageLanguageReady;
    const one = session([entry("a")]);
    act(() => root.render(<RecoveryBanner session={one.session} />));
    expect(document.querySelectorAll("[data-testid=recovery-entry]").length).toBe(1);
    expect(document.body.textContent).not.toContain("Discard all");
    expect(document.body.textContent).toContain("Recovered document: unsaved changes");
    const two = session([entry("a"), entry("b")]);
    act(() => root.render(<RecoveryBanner session={two.session} />));
    expect(document.body.textContent).toContain("2 recovered documents");
    expect(document.querySelector("[aria-label='Discard Untitled']")).not.toBeNull();
    const all = [...document.querySelectorAll("button")].find((b) => b.textContent === "Discard all")!;
    await act(async () => all.click());
    expect(two.recoveryCalls).toEqual(["discardAll"]);
    expect(document.querySelector("[data-testid=recovery-banner]")).toBeNull();
  });

  it("locks its buttons while an action runs, and unlocks after a failure", async () => {
    let fail!: (e: Error) => void;
    const s = session([entry("a")]).session;
    const failing = { ...s, restore: () => new Promise<void>((_, reject) => (fail = reject)) };
    act(() => root.render(<RecoveryBanner session={failing} />));
    const restore = document.querySelector<HTMLButtonElement>("[aria-label='Restore a.pptx']")!;
    act(() => restore.click());
    expect([...document.querySelectorAll("button")].every((b) => b.disabled)).toBe(true);
    await act(async () => fail(new Error("gone")));
    expect([...document.querySelectorAll("button")].some((b) => b.disabled)).toBe(false);
  });
});

describe("the stand-in close manager", () => {
  it("opens new documents in a new window without asking", async () => {
    const newWindow = vi.fn(async () => undefined);
    const s = standInSession({ windows: { newWindow, closeWindow: async () => undefined } }, { dirty: () => true, name: () => "a", save: async () => true });
    const newFile = vi.fn(async () => true);
    await s.close.runNew(newFile);
    expect(newWindow).toHaveBeenCalledTimes(1);
    expect(newFile).not.toHaveBeenCalled();
    expect(s.close.prompt()).toBeNull();
  });
});

describe("the store behind the shortcut table", () => {
  it("leaves Ctrl+C, Ctrl+V and Enter to the page when the store would decline them", () => {
    const state = { ...INITIAL_STATE };
    const store = { getState: () => state, undo: vi.fn(async () => null), finishTextEdit: async () => undefined } as unknown as EditorStore;
    const table = editorShortcuts({
      store: shortcutStore(store), close: {} as CloseManager, hasWindows: false, fileIo: () => true,
      openSaveAs: () => undefined, openHelp: () => undefined,
    });
    const run = (init: KeyboardEventInit) => {
      const e = new KeyboardEvent("keydown", { cancelable: true, ...init });
      dispatchShortcut(table, e);
      return e.defaultPrevented;
    };
    expect(run({ key: "c", code: "KeyC", ctrlKey: true })).toBe(false);
    expect(run({ key: "v", code: "KeyV", ctrlKey: true })).toBe(false);
    expect(run({ key: "Enter", code: "Enter" })).toBe(false);
    expect(run({ key: "z", code: "KeyZ", ctrlKey: true })).toBe(true);
    expect(store.undo).toHaveBeenCalled();
    expect(takesKeys(action("copy"), { ...state, selection: [4] })).toBe(true);
    expect(takesKeys(action("editText"), { ...state, selection: [4], editing: { shape: 4 } })).toBe(false);
  });
});

describe("Mod+P", () => {
  it("ends the text edit, then asks the ribbon for the print page", async () => {
    const fakeHost = {
      kind: "desktop",
      capabilities: { print: true, saveAs: true, share: false, pdf: false },
      dispatch: () => Promise.reject(new Error("no core here")),
      ping: () => Promise.resolve("test"),
      setTitle: () => undefined,
    } as unknown as PageHost;
    const services = createRootServices(fakeHost);
    const order: string[] = [];
    services.store.finishTextEdit = async () => void order.push("commit");
    const onOpen = (e: Event) => {
      e.preventDefault();
      order.push(`open ${(e as CustomEvent<string>).detail}`);
    };
    window.addEventListener("corvane:open-backstage", onOpen);
    try {
      await act(async () => root.render(<EditorRoot host={fakeHost} services={services} />));
      await press(document.body, "p", { code: "KeyP", ctrlKey: true });
      await act(async () => undefined);
      expect(order).toEqual(["commit", "open print"]);
    } finally {
      window.removeEventListener("corvane:open-backstage", onOpen);
    }
  });
});
