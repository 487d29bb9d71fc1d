import { afterEach, describe, expect, it, vi } from "vitest";

import type { CloseManager } from "../../document/session/session";
import { syntheticShortcut } from "../controls/combo";
import { dispatchShortcut, installShortcuts, type ShortcutEntry } from "./dispatcher";
import { editorShortcuts, type ShortcutStore } from "./editor_table";

function key(init: KeyboardEventInit, target: EventTarget = document.body): KeyboardEvent {
  const e = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
  target.dispatchEvent(e);
  return e;
}

describe("the dispatcher", () => {
  const cleanups: (() => void)[] = [];
  afterEach(() => {
    while (cleanups.length) cleanups.pop()!();
    document.body.innerHTML = "";
  });

  it("skips prevented and composing events, and entries without the field flag in fields", () => {
    const plain = vi.fn();
    const field = vi.fn();
    const table: ShortcutEntry[] = [
      { combo: "Mod+K", label: "a", action: plain },
      { combo: "Mod+J", label: "b", inField: true, action: field },
    ];
    cleanups.push(installShortcuts(() => table));
    const input = document.body.appendChild(document.createElement("input"));
    expect(key({ key: "k", code: "KeyK", ctrlKey: true }, input).defaultPrevented).toBe(false);
    expect(key({ key: "j", code: "KeyJ", ctrlKey: true }, input).defaultPrevented).toBe(true);
    expect(key({ key: "k", code: "KeyK", ctrlKey: true, isComposing: true }).defaultPrevented).toBe(false);
    const prevented = new KeyboardEvent("keydown", { key: "k", code: "KeyK", ctrlKey: true, cancelable: true });
    prevented.preventDefault();
    expect(dispatchShortcut(table, prevented)).toBe(false);
    expect(plain).not.toHaveBeenCalled();
    expect(key({ key: "k", code: "KeyK", ctrlKey: true }).defaultPrevented).toBe(true);
    expect(plain).toHaveBeenCalledTimes(1);
    expect(field).toHaveBeenCalledTimes(1);
  });

  it("goes on to the next entry when an action declines", () => {
    const second = vi.fn();
    const table: ShortcutEntry[] = [
      { combo: "Tab", label: "a", action: () => false },
      { combo: "Tab", label: "b", action: second },
    ];
    expect(dispatchShortcut(table, new KeyboardEvent("keydown", { key: "Tab", code: "Tab", cancelable: true }))).toBe(true);
    expect(second).toHaveBeenCalled();
  });
});

describe("the store's steps the keys stand for", () => {
  it.each<[KeyboardEventInit, string | null]>([
    [{ key: "z", code: "KeyZ", ctrlKey: true }, "undo"],
    [{ key: "Z", code: "KeyZ", ctrlKey: true, shiftKey: true }, "redo"],
    [{ key: "}", code: "BracketRight", metaKey: true, shiftKey: true }, "bringToFront"],
    [{ key: "[", code: "BracketLeft", ctrlKey: true }, "sendBackward"],
    [{ key: "ArrowUp", code: "ArrowUp", ctrlKey: true }, "nudgeFineUp"],
    [{ key: "ArrowLeft", code: "ArrowLeft", shiftKey: true }, "nudgeLeft10"],
    [{ key: "ArrowRight", code: "ArrowRight" }, "nudgeRight"],
    [{ key: "C", code: "KeyC", ctrlKey: true, shiftKey: true }, null],
    [{ key: "z", code: "KeyZ", ctrlKey: true, altKey: true }, null],
    [{ key: "F2", code: "F2" }, "editText"],
    [{ key: "Backspace", code: "Backspace" }, "delete"],
    [{ key: "q", code: "KeyQ", ctrlKey: true }, null],
  ])("%j", (init, name) => {
    const performed: string[] = [];
    const store: ShortcutStore = {
      getState: () => ({ editing: null, selection: [7] }),
      newFile: async () => true,
      open: async () => true,
      save: async () => true,
      perform: (a) => (performed.push(a.name), true),
    };
    const table = editorShortcuts({
      store, close: {} as CloseManager, hasWindows: false, fileIo: () => true, openSaveAs: () => undefined, openHelp: () => undefined,
    });
    dispatchShortcut(table, new KeyboardEvent("keydown", { cancelable: true, ...init }));
    expect(performed).toEqual(name === null ? [] : [name]);
  });
});

describe("the editor's table", () => {
  const cleanups: (() => void)[] = [];
  afterEach(() => {
    while (cleanups.length) cleanups.pop()!();
    document.body.innerHTML = "";
  });

  function setup(over: Partial<ShortcutStore> = {}, fileIo = true, editing: unknown = null) {
    // The actions whose keys handed the store a step.
    const requests: string[] = [];
    const calls: string[] = [];
    const store: ShortcutStore = {
      getState: () => ({ editing, selection: [] }),
      newFile: async () => (calls.push("newFile"), true),
      open: async () => (calls.push("open"), true),
      save: async (name?: string) => (calls.push(`save ${name ?? ""}`), true),
      // Copy with nothing selected: the store declines.
      perform: (a) => (requests.push(a.name), a.name !== "copy"),
      currentRun: () => ({ bold: true }),
      applyRunPatch: (p) => calls.push(`run ${JSON.stringify(p)}`),
      ...over,
    };
    const close = {
      runNew: async () => void calls.push("runNew"),
      runOpen: async (f: () => Promise<unknown>) => void (await f()),
      closeWindow: async () => void calls.push("closeWindow"),
    } as unknown as CloseManager;
    const opened: string[] = [];
    const table = editorShortcuts({
      store, close, hasWindows: true, fileIo: () => fileIo,
      openSaveAs: () => opened.push("saveAs"), openHelp: () => opened.push("help"),
    });
    cleanups.push(installShortcuts(() => table));
    return { requests, calls, opened, table };
  }

  it("leaves Ctrl+C with nothing selected to the page, and sends undo to the store", () => {
    const { requests } = setup();
    expect(key({ key: "c", code: "KeyC", ctrlKey: true }).defaultPrevented).toBe(false);
    expect(key({ key: "z", code: "KeyZ", ctrlKey: true }).defaultPrevented).toBe(true);
    expect(requests).toEqual(["copy", "undo"]);
  });

  it("takes Ctrl+B in a dialog's field only while slide text is edited", () => {
    const dialog = document.body.appendChild(document.createElement("div"));
    dialog.setAttribute("role", "dialog");
    const input = dialog.appendChild(document.createElement("input"));
    const idle = setup();
    expect(key({ key: "b", code: "KeyB", ctrlKey: true }, input).defaultPrevented).toBe(false);
    expect(idle.calls).toEqual([]);
    cleanups.pop()!();
    const editing = setup({}, true, { shape: 3 });
    expect(key({ key: "b", code: "KeyB", ctrlKey: true }, input).defaultPrevented).toBe(true);
    expect(editing.calls).toEqual(['run {"bold":false}']);
  });

  it("does not nudge from a navigation region, but undoes and redoes there, and not from a field in it", () => {
    const { requests } = setup();
    const nav = document.body.appendChild(document.createElement("nav"));
    const item = nav.appendChild(document.createElement("button"));
    const field = nav.appendChild(document.createElement("input"));
    expect(key({ key: "ArrowDown", code: "ArrowDown" }, item).defaultPrevented).toBe(false);
    expect(requests).toEqual([]);
    expect(key({ key: "ArrowDown", code: "ArrowDown" }).defaultPrevented).toBe(true);
    expect(requests).toEqual(["nudgeDown"]);
    requests.length = 0;
    expect(key({ key: "z", code: "KeyZ", ctrlKey: true }, item).defaultPrevented).toBe(true);
    expect(key({ key: "y", code: "KeyY", ctrlKey: true }, item).defaultPrevented).toBe(true);
    expect(key({ key: "z", code: "KeyZ", ctrlKey: true }, field).defaultPrevented).toBe(false);
    expect(requests).toEqual(["undo", "redo"]);
  });

  it("leaves Enter on a focused button to the button, and opens the text elsewhere", () => {
    const { requests } = setup();
    const button = document.body.appendChild(document.createElement("button"));
    expect(key({ key: "Enter", code: "Enter" }, button).defaultPrevented).toBe(false);
    expect(requests).toEqual([]);
    expect(key({ key: "Enter", code: "Enter" }).defaultPrevented).toBe(true);
    expect(requests).toEqual(["editText"]);
  });

  it("leaves the file keys alone while the host cannot open and save files", () => {
    const off = setup({}, false);
    for (const init of [{ key: "o", code: "KeyO", ctrlKey: true }, { key: "s", code: "KeyS", ctrlKey: true }, { key: "F12", code: "F12" }])
      expect(key(init).defaultPrevented).toBe(false);
    expect(off.calls).toEqual([]);
    expect(off.opened).toEqual([]);
    cleanups.pop()!();
    const on = setup({}, true);
    expect(key({ key: "F12", code: "F12" }).defaultPrevented).toBe(true);
    expect(key({ key: "S", code: "KeyS", ctrlKey: true, shiftKey: true }).defaultPrevented).toBe(true);
    expect(on.opened).toEqual(["saveAs", "saveAs"]);
  });

  it("answers a synthetic Mod+N and Mod+/ through the table", () => {
    const { calls, opened } = setup();
    expect(syntheticShortcut("Mod+N")).toBe(true);
    expect(calls).toEqual(["runNew"]);
    expect(syntheticShortcut("Mod+Shift+/")).toBe(true);
    expect(opened).toEqual(["help"]);
    expect(syntheticShortcut("Mod+Alt+Q")).toBe(false);
  });
});
