import { afterEach, describe, expect, it } from "vitest";

import type { CloseManager } from "../app/session";
import { keyOfCombo, normalizeCombo } from "../shortcuts/combo";
import { installShortcuts, storeRequestOf, type ShortcutEntry, type ShortcutRequest } from "../shortcuts/dispatcher";
import { editorShortcuts, type ShortcutStore } from "../shortcuts/editor_table";
import { helpSections } from "../shortcuts/ShortcutHelp";
import { ACTIONS, comboOf, keyTipRows, type ActionKey, type EditorAction } from "./registry";

/** A window where every action can run: a shape selected, every store step and host service answering yes. */
function windowTable() {
  const requests: ShortcutRequest[] = [];
  const ok = () => true;
  const store: ShortcutStore = {
    getState: () => ({ editing: null, selection: [7] }),
    newFile: async () => true,
    open: async () => true,
    save: async () => true,
    shortcut: (r) => (requests.push(r), true),
    commitEdit: () => undefined,
    currentRun: () => ({ size: 1800 }),
    applyRunPatch: ok,
    stepFont: ok,
    openDialog: ok,
    stepMasterLevel: () => false,
    stepHandle: ok,
    stepShapeOrHandle: ok,
    toggleGrid: ok,
    toggleGuides: ok,
  };
  const close = { runNew: async () => undefined, runOpen: async () => undefined, closeWindow: async () => undefined } as unknown as CloseManager;
  const table = editorShortcuts({
    store, close, hasWindows: true, fileIo: ok, openSaveAs: () => undefined, openHelp: () => undefined,
    startShow: () => undefined, openBackstage: () => undefined,
  });
  return { table, requests };
}

/** The window's regions as the region keys find them: shown, each with a stop. */
function regions(): Record<string, HTMLElement> {
  const made: Record<string, HTMLElement> = {};
  for (const name of ["ribbon", "slideList", "slide", "notes"]) {
    const el = document.body.appendChild(document.createElement("div"));
    el.dataset.region = name;
    el.tabIndex = 0;
    el.getClientRects = () => [new DOMRect(0, 0, 10, 10)] as unknown as DOMRectList;
    made[name] = el;
  }
  return made;
}

function press(combo: string, target: EventTarget): KeyboardEvent {
  const k = keyOfCombo(normalizeCombo(combo));
  const e = new KeyboardEvent("keydown", { key: k.key, code: k.code, ctrlKey: k.ctrl, altKey: k.alt, shiftKey: k.shift, bubbles: true, cancelable: true });
  target.dispatchEvent(e);
  return e;
}

const keyed = ACTIONS.flatMap((a) => a.keys.map((k): [string, EditorAction, string | ActionKey] => [`${a.name} ${comboOf(k)}`, a, k]));

describe("the action registry", () => {
  const cleanups: (() => void)[] = [];
  afterEach(() => {
    while (cleanups.length) cleanups.pop()!();
    document.body.innerHTML = "";
  });

  it("names every row of the shortcut help, and the help every key of it", () => {
    const { table } = windowTable();
    const rows = helpSections(table, keyTipRows()).flatMap((s) => s.rows);
    const declared = ACTIONS.flatMap((a) => a.keys.map((k) => ({ combo: comboOf(k), label: a.help ?? a.label, group: a.group })));
    expect(rows).toEqual(expect.arrayContaining(declared));
    expect(declared).toEqual(expect.arrayContaining(rows));
    expect(rows).toHaveLength(declared.length);
  });

  it.each(keyed.filter(([, a]) => !a.keyTips))("%s reaches its action", (_, a, k) => {
    const { table, requests } = windowTable();
    const handled: string[] = [];
    const watched = table.map((e): ShortcutEntry => ({
      ...e,
      action: (ev) => {
        const r = e.action(ev);
        if (r !== false) handled.push(e.name ?? "?");
        return r;
      },
    }));
    cleanups.push(installShortcuts(() => watched));
    const at = regions();
    // Pressed with the focus on the slide and on the ribbon: in one of them the key reaches the action, and nothing else.
    const reached = [at.slide, at.ribbon].map((place) => {
      handled.length = 0;
      requests.length = 0;
      place.focus();
      const e = press(comboOf(k), document.activeElement!);
      return { prevented: e.defaultPrevented, handled: [...handled], requests: [...requests], read: storeRequestOf(e) };
    }).find((r) => r.handled.includes(a.name));
    expect(reached).toBeDefined();
    expect(reached!.prevented).toBe(true);
    expect(reached!.handled).toEqual([a.name]);
    if (a.request) {
      expect(reached!.requests).toEqual([a.request]);
      // What the key sends is what the store reads the same key as.
      expect(reached!.read).toEqual(a.request);
    } else {
      expect(reached!.requests).toEqual([]);
    }
  });

  it("hands the ribbon's key tips to the ribbon, not the table", () => {
    const { table } = windowTable();
    const tips = ACTIONS.filter((a) => a.keyTips).map((a) => a.name);
    expect(tips.length).toBeGreaterThan(0);
    expect(table.filter((e) => tips.includes(e.name ?? ""))).toEqual([]);
  });
});
