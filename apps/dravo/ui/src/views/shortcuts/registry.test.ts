import { afterEach, describe, expect, it } from "vitest";

import type { CloseManager } from "../../document/session/session";
import { keyOfCombo, normalizeCombo } from "../controls/combo";
import { installShortcuts, type ShortcutEntry } from "./dispatcher";
import { editorShortcuts, type ShortcutStore } from "./editor_table";
import { helpSections } from "./ShortcutHelp";
import { ACTIONS, comboOf, keyTipRows, type ActionKey, type EditorAction } from "../actions/registry";
import { recordingStore } from "../../document/testing/recording_store";
import type { Presentation } from "../../document/store/state";
import { EMU_PER_PX } from "../../render/geometry/units";

/** A window where every action can run: a shape selected, every store step and host service answering yes. */
function windowTable() {
  // The actions whose keys handed the store a step.
  const requests: string[] = [];
  const ok = () => true;
  const store: ShortcutStore = {
    getState: () => ({ editing: null, selection: [7] }),
    newFile: async () => true,
    open: async () => true,
    save: async () => true,
    perform: (a) => (requests.push(a.name), true),
    commitEdit: () => undefined,
    currentRun: () => ({ size: 1800 }),
    applyRunPatch: ok,
    stepFont: ok,
    openDialog: ok,
    stepMasterLevel: () => false,
    stepHandle: ok,
    stepShapeOrHandle: ok,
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
      return { prevented: e.defaultPrevented, handled: [...handled], requests: [...requests] };
    }).find((r) => r.handled.includes(a.name));
    expect(reached).toBeDefined();
    expect(reached!.prevented).toBe(true);
    expect(reached!.handled).toEqual([a.name]);
    // An action that is a step of the store hands the store that step once, the others none.
    let step = false;
    a.run?.({ store: () => (step = true), key: null });
    expect(reached!.requests).toEqual(step ? [a.name] : []);
  });

  it("hands the ribbon's key tips to the ribbon, not the table", () => {
    const { table } = windowTable();
    const tips = ACTIONS.filter((a) => a.keyTips).map((a) => a.name);
    expect(tips.length).toBeGreaterThan(0);
    expect(table.filter((e) => tips.includes(e.name ?? ""))).toEqual([]);
  });

  // A box at the slide's corner, on a grid of 609600 EMU that the plain arrows snap to.
  const GRID = 609600, PX = EMU_PER_PX;
  const steps: [string, unknown][] = [
    ...(["Left", "Right", "Up", "Down"] as const).flatMap((d, i): [string, unknown][] => {
      const [dx, dy] = [[-1, 0], [1, 0], [0, -1], [0, 1]][i];
      const moved = (by: number) => ({ type: "setTransform", shapes: [[7, { x: dx * by, y: dy * by, w: 914400, h: 914400 }]] });
      return [[`nudge${d}`, moved(GRID)], [`nudge${d}10`, moved(10 * PX)], [`nudgeFine${d}`, moved(PX)]];
    }),
    ...["bringForward", "bringToFront", "sendBackward", "sendToBack"].map((op): [string, unknown] => [op, { type: "zOrder", shapes: [7], op }]),
  ];
  it.each(steps)("%s sends its own step", async (name, sent) => {
    const store = recordingStore();
    const box = { id: 7, name: "Box", transform: { x: 0, y: 0, w: 914400, h: 914400 }, kind: { kind: "auto", value: { geometry: "rect" } } };
    const pres = { slides: [{ id: 1, shapes: [box] }], view: { snapToGrid: true, gridSpacing: GRID } } as unknown as Presentation;
    store.set({ pres, current: 1, selection: [7] });
    const a = ACTIONS.find((x) => x.name === name)!;
    let taken: unknown;
    a.run!({ store: (step) => ((taken = step(store)), true), key: null });
    await taken;
    expect(store.sent).toEqual([sent]);
  });
});
