// The document window's actions, each declared once: its name, the
// catalogue keys it is labelled with, its keys, when it can run, what its
// keys do and what a menu item or ribbon button for it runs. The shortcut
// table, the shortcut help, the stage's and the slide list's menus and the
// Home tab's buttons all read it; the list's order is the help's order.

import type { CloseManager } from "../../document/session/session";
import { cycleRegion } from "../window/regions";
import type { EditorStore } from "../../document/store/editor_store";
import type { Dialog, EditorState } from "../../document/store/state";
import {
  copy, cut, deleteSelection, deselect, duplicateSelection, group, nudge, paste, selectAll, ungroup, zOrder, type ZOp,
} from "../../document/store/ops/arrange";
import { editSelection } from "../../document/store/ops/start_edit";
import { toggleGrid, toggleGuides } from "../../document/store/ops/view";

/** A run's character settings as far as the format keys read them. */
export interface RunFormat {
  readonly bold?: boolean;
  readonly italic?: boolean;
  readonly underline?: string;
  /** Hundredths of a point. */
  readonly size?: number;
}

/** What the keys need of the editor store; the optional parts come with the store's operations. */
export interface ShortcutStore {
  getState(): { readonly editing: unknown; readonly selection: readonly unknown[] };
  newFile(): Promise<boolean>;
  open(): Promise<boolean>;
  save(name?: string): Promise<boolean>;
  /** Runs a key's step of the store after the action's when-rule; false when the store would decline it now. */
  perform?(action: EditorAction, step: (store: EditorStore) => unknown): boolean;
  commitEdit?(): Promise<unknown> | void;
  /** The current run's format, or null when the format context has no text. */
  currentRun?(): RunFormat | null;
  applyRunPatch?(patch: RunFormat): unknown;
  stepFont?(from: number, step: number): unknown;
  openDialog?(dialog: Dialog): unknown;
  stepMasterLevel?(step: number): boolean;
  stepHandle?(step: number): boolean;
  /** With the focus on the slide: through the handles, then to the next or previous shape. */
  stepShapeOrHandle?(step: number): boolean;
}

export interface EditorShortcutsContext {
  readonly store: ShortcutStore;
  readonly close: CloseManager;
  /** Whether the host has a window service (Mod+W). */
  readonly hasWindows: boolean;
  /** Whether the host can open and save files now. */
  readonly fileIo: () => boolean;
  readonly openSaveAs: () => void;
  readonly openHelp: () => void;
  readonly startShow?: (from: "first" | "current" | "presenter") => void;
  readonly openBackstage?: (page: string) => void;
  /** Shows a failure of an action that settles later. */
  readonly report?: (error: unknown) => void;
}

/** The shortcut help's sections (catalogue keys). */
export const SC_GROUPS = {
  file: "sc.file",
  general: "shortcuts.general",
  show: "dravo.slideShow",
  edit: "sc.edit",
  format: "sc.format",
  insert: "tab.insert",
  slide: "dravo.sc.slide",
  view: "tab.view",
} as const;

/** What a key's handler works with: the window's context and the table's shared steps. */
export interface KeyKit {
  readonly c: EditorShortcutsContext;
  /** Runs a file action when the host can open and save files now. */
  files(f: () => void): boolean;
  /** Shows the failure of an action that settles later. */
  later(p: Promise<unknown> | unknown): void;
  runToggle(patch: (run: RunFormat) => RunFormat): boolean;
  font(step: number): boolean;
}

/** What an action's run works with, pressed as a key or chosen as a menu item or ribbon button. */
export interface ActionKit {
  /**
   * Hands a step to the editor store. From a key it runs after the action's
   * when-rule and answers false when the store would decline it now (the key
   * is then left to the page); from a menu item or button it runs at once.
   */
  store(step: (store: EditorStore) => unknown): boolean;
  /** The window's context and the table's shared steps when a key runs it; null for a menu item or button. */
  readonly key: KeyKit | null;
}

/** A key of an action, with a guard on where it was pressed. */
export interface ActionKey {
  readonly combo: string;
  readonly on?: (e: KeyboardEvent) => boolean;
}

export interface EditorAction {
  readonly name: string;
  /** The catalogue key of its menu item and ribbon button. */
  readonly label: string;
  /** The help's text for its keys, where the help words it apart from the menus. */
  readonly help?: string;
  /** The ribbon button's label, where the ribbon words it apart. */
  readonly tip?: string;
  /** Its keys; the first is the one menus and buttons show. */
  readonly keys: readonly (string | ActionKey)[];
  /** The key a menu item shows, where it is written apart from the first key. */
  readonly menuKey?: string;
  /** The help's section. */
  readonly group: string;
  /** Its keys are tried in a field context too; "text": there only while slide text is edited (a dialog's field then keeps them); "list": in the window's lists, not in a field, a menu or a dialog. */
  readonly inField?: true | "text" | "list";
  /** A guard on where every key of it was pressed. */
  readonly on?: (e: KeyboardEvent) => boolean;
  /** Listed only for some windows. */
  readonly only?: (c: EditorShortcutsContext) => boolean;
  /** Whether it can run, from the editor's state. */
  readonly when?: (s: EditorState) => boolean;
  /**
   * Its keys are taken only while no text is edited and it can run; otherwise
   * they are left to the page (the text's own copy and paste, a button's Enter).
   */
  readonly passKeys?: true;
  /** Its keys are the ribbon's key tips, taken by the ribbon itself. */
  readonly keyTips?: true;
  /**
   * What it does, for its keys and its menu item or ribbon button alike (the
   * ribbon's key tips have none); answers false when it did not handle the key.
   */
  readonly run?: (k: ActionKit, e?: KeyboardEvent) => boolean | void;
}

// Enter on a focused button, link or gallery item presses it rather than opening the selected shape's text.
const notOnControl = (e: KeyboardEvent) => !(e.target as Element | null)?.closest?.("button, a[href], [role=button]");
const onSlide = (e: KeyboardEvent) => (e.target as Element | null)?.closest?.('[data-region="slide"]') != null;
// F6 leaves a field for the next region, but not a dialog or an open menu.
const outsideOverlay = (e: KeyboardEvent) => !(e.target as Element | null)?.closest?.('[role="dialog"], [role="menu"]');

const anySelected = (s: EditorState) => s.selection.length > 0;
/** A run that needs the window's keys' context: a menu item or button of it does nothing. */
const onKey = (f: (k: KeyKit, e: KeyboardEvent) => boolean | void) => (a: ActionKit, e?: KeyboardEvent) => (a.key && e ? f(a.key, e) : false);
/** A run that is one step of the store. */
const step = (f: (store: EditorStore) => unknown) => (a: ActionKit) => a.store(f);
const startShow = (from: "first" | "current" | "presenter") => onKey((k) => (k.c.startShow ? k.c.startShow(from) : false));
const handle = (n: number) => onKey((k) => !!k.c.store.stepMasterLevel?.(n) || !!k.c.store.stepHandle?.(n));
const shapeStep = (n: number) => onKey((k) => !!k.c.store.stepMasterLevel?.(n) || !!k.c.store.stepShapeOrHandle?.(n));

const { file, general, show, edit, format, insert, slide, view } = SC_GROUPS;

const order = (name: ZOp, keys: string): EditorAction => ({
  name, label: `dravo.order.${name}`, keys: [keys], group: slide, when: anySelected,
  run: step((store) => zOrder(store, name)),
});

const ARROWS = [["Left", -1, 0], ["Right", 1, 0], ["Up", 0, -1], ["Down", 0, 1]] as const;
const nudges: EditorAction[] = [
  ...ARROWS.map(([d, dx, dy]): EditorAction => ({
    name: `nudge${d}`, label: `dravo.sc.nudge${d}`, keys: [`Arrow${d}`], group: slide, run: step((store) => nudge(store, dx, dy)),
  })),
  ...ARROWS.map(([d, dx, dy]): EditorAction => ({
    name: `nudge${d}10`, label: `dravo.sc.nudge${d}10`, keys: [`Shift+Arrow${d}`], group: slide,
    run: step((store) => nudge(store, dx * 10, dy * 10, { shift: true })),
  })),
];
const fineNudges: EditorAction[] = ARROWS.map(([d, dx, dy]) => ({
  name: `nudgeFine${d}`, label: "dravo.sc.nudgeFine", keys: [`Mod+Arrow${d}`], group: slide, run: step((store) => nudge(store, dx, dy, { fine: true })),
}));

export const ACTIONS: readonly EditorAction[] = [
  { name: "newFile", label: "dravo.sc.newPres", keys: ["Mod+N"], group: file, inField: true, run: onKey((k) => k.later(k.c.close.runNew(() => k.c.store.newFile()))) },
  { name: "open", label: "cmd.open", keys: ["Mod+O"], group: file, inField: true, run: onKey((k) => k.files(() => k.later(k.c.close.runOpen(() => k.c.store.open())))) },
  {
    name: "closeWindow", label: "cmd.closeWindow", keys: ["Mod+W"], group: file, inField: true, only: (c) => c.hasWindows,
    run: onKey((k) => k.later(k.c.close.closeWindow())),
  },
  { name: "save", label: "cmd.save", keys: ["Mod+S"], group: file, inField: true, run: onKey((k) => k.files(() => k.later(k.c.store.save()))) },
  { name: "saveAs", label: "cmd.saveAs", keys: ["F12", "Mod+Shift+S"], group: file, inField: true, run: onKey((k) => k.files(k.c.openSaveAs)) },
  {
    name: "print", label: "sc.printTip", keys: ["Mod+P"], group: file, inField: true,
    run: onKey((k) => {
      if (!k.c.openBackstage) return false;
      k.later(Promise.resolve(k.c.store.commitEdit?.()).then(() => k.c.openBackstage?.("print")));
      return true;
    }),
  },
  { name: "shortcutHelp", label: "shortcuts.title", keys: ["Mod+/", "F1"], group: general, inField: true, run: onKey((k) => k.c.openHelp()) },
  { name: "nextRegion", label: "dravo.sc.nextRegion", keys: ["F6"], group: general, inField: true, on: outsideOverlay, run: onKey(() => cycleRegion(1)) },
  { name: "prevRegion", label: "dravo.sc.prevRegion", keys: ["Shift+F6"], group: general, inField: true, on: outsideOverlay, run: onKey(() => cycleRegion(-1)) },
  { name: "ribbonKeys", label: "dravo.sc.ribbonKeys", keys: ["Alt"], group: general, keyTips: true },
  { name: "presentFirst", label: "dravo.sc.presentFirst", keys: ["F5"], group: show, run: startShow("first") },
  { name: "presentCurrent", label: "dravo.sc.presentCurrent", keys: ["Shift+F5"], group: show, run: startShow("current") },
  { name: "presenter", label: "dravo.sc.presenter", keys: ["Alt+F5"], group: show, run: startShow("presenter") },
  {
    name: "undo", label: "cmd.undo", tip: "group.undo", keys: ["Mod+Z"], group: edit, inField: "list", when: (s) => s.canUndo,
    run: step((store) => store.undo()),
  },
  { name: "redo", label: "cmd.redo", keys: ["Mod+Y", "Mod+Shift+Z"], group: edit, inField: "list", when: (s) => s.canRedo, run: step((store) => store.redo()) },
  { name: "selectAll", label: "dravo.sc.selectAll", keys: ["Mod+A"], group: edit, run: step(selectAll) },
  { name: "deselect", label: "dravo.sc.deselect", keys: ["Escape"], group: edit, run: step(deselect) },
  {
    name: "editText", label: "dravo.editText", help: "dravo.sc.editText", keys: [{ combo: "Enter", on: notOnControl }, "F2"], menuKey: "F2", group: edit,
    when: (s) => s.selection.length === 1, passKeys: true, run: step(editSelection),
  },
  {
    name: "delete", label: "cmd.delete", help: "dravo.sc.delete", keys: ["Delete", "Backspace"], menuKey: "Del", group: edit,
    when: anySelected, run: step(deleteSelection),
  },
  { name: "bold", label: "fmt.bold", keys: ["Mod+B"], group: format, inField: "text", run: onKey((k) => k.runToggle((r) => ({ bold: !r.bold }))) },
  { name: "italic", label: "fmt.italic", keys: ["Mod+I"], group: format, inField: "text", run: onKey((k) => k.runToggle((r) => ({ italic: !r.italic }))) },
  {
    name: "underline", label: "fmt.underline", keys: ["Mod+U"], group: format, inField: "text",
    run: onKey((k) => k.runToggle((r) => ({ underline: r.underline && r.underline !== "none" ? "none" : "single" }))),
  },
  {
    name: "copy", label: "cmd.copy", help: "dravo.sc.copy", keys: ["Mod+C"], group: edit, when: anySelected, passKeys: true,
    run: step(copy),
  },
  {
    name: "cut", label: "cmd.cut", help: "dravo.sc.cut", keys: ["Mod+X"], group: edit, when: anySelected, passKeys: true,
    run: step(cut),
  },
  {
    name: "paste", label: "cmd.paste", keys: ["Mod+V"], group: edit, when: (s) => s.clip !== null || s.clipboard !== null, passKeys: true,
    run: step(paste),
  },
  { name: "fontBigger", label: "dravo.fontBigger", keys: ["Mod+Shift+>"], group: format, inField: "text", run: onKey((k) => k.font(1)) },
  { name: "fontSmaller", label: "dravo.fontSmaller", keys: ["Mod+Shift+<"], group: format, inField: "text", run: onKey((k) => k.font(-1)) },
  {
    name: "link", label: "dravo.link.insertDots", keys: ["Mod+K"], group: insert, inField: "text",
    run: onKey((k) => {
      const s = k.c.store;
      const st = s.getState();
      if ((st.editing === null && st.selection.length === 0) || !s.openDialog) return false;
      s.openDialog({ kind: "link" });
      return true;
    }),
  },
  { name: "duplicate", label: "dravo.duplicate", keys: ["Mod+D"], group: edit, when: anySelected, run: step(duplicateSelection) },
  { name: "group", label: "dravo.group", keys: ["Mod+G"], group: edit, when: (s) => s.selection.length > 1, run: step(group) },
  { name: "ungroup", label: "dravo.ungroup", keys: ["Mod+Shift+G"], group: edit, run: step(ungroup) },
  order("bringForward", "Mod+]"),
  order("bringToFront", "Mod+Shift+]"),
  order("sendBackward", "Mod+["),
  order("sendToBack", "Mod+Shift+["),
  ...nudges,
  ...fineNudges,
  { name: "shapeNext", label: "dravo.sc.shapeNext", keys: ["Tab"], group: slide, on: onSlide, run: shapeStep(1) },
  { name: "shapePrev", label: "dravo.sc.shapePrev", keys: ["Shift+Tab"], group: slide, on: onSlide, run: shapeStep(-1) },
  { name: "handleNext", label: "dravo.sc.handleNext", keys: ["Tab"], group: slide, run: handle(1) },
  { name: "handlePrev", label: "dravo.sc.handlePrev", keys: ["Shift+Tab"], group: slide, run: handle(-1) },
  { name: "addSlide", label: "dravo.sc.addSlide", keys: ["Alt"], group: slide, keyTips: true },
  {
    name: "gridlines", label: "dravo.view.gridlines", keys: ["Shift+F9"], group: view,
    run: step(toggleGrid),
  },
  {
    name: "guides", label: "dravo.view.guides", keys: ["Alt+F9"], group: view,
    run: step(toggleGuides),
  },
];

const BY_NAME = new Map(ACTIONS.map((a) => [a.name, a]));

/** The action of a name; a misspelt name fails at once. */
export function action(name: string): EditorAction {
  const a = BY_NAME.get(name);
  if (!a) throw new Error(`no action ${name}`);
  return a;
}

export const comboOf = (k: string | ActionKey): string => (typeof k === "string" ? k : k.combo);

/** The key a menu item or a button of the action shows. */
export const shownKey = (a: EditorAction): string | undefined => a.menuKey ?? (a.keys[0] === undefined ? undefined : comboOf(a.keys[0]));

/** Whether the action can run in this state. */
export const enabled = (a: EditorAction, s: EditorState): boolean => !a.when || a.when(s);

/** Whether the store takes an action's keys now: those that pass their keys leave them to the page while text is edited or they cannot run. */
export const takesKeys = (a: EditorAction, s: EditorState): boolean => !a.passKeys || (s.editing === null && enabled(a, s));

/** The help's rows the ribbon's key tips take, which no table entry does. */
export const keyTipRows = (): { combo: string; label: string; group: string }[] =>
  ACTIONS.filter((a) => a.keyTips).flatMap((a) => a.keys.map((k) => ({ combo: comboOf(k), label: a.help ?? a.label, group: a.group })));
