// The document window's actions, each declared once: its name, the
// catalogue keys it is labelled with, its keys, when it can run, what its
// keys do and what a menu item or ribbon button for it runs. The shortcut
// table, the shortcut help, the stage's and the slide list's menus and the
// Home tab's buttons all read it; the list's order is the help's order.

import type { CloseManager } from "../../document/session/session";
import { cycleRegion } from "../window/regions";
import type { EditorStore } from "../../document/store/editor_store";
import type { EditorState } from "../../document/store/state";
import { copy, cut, deleteSelection, duplicateSelection, group, paste, ungroup, zOrder, type ZOp } from "../../document/store/ops/arrange";
import { toggleGrid, toggleGuides } from "../../document/store/ops/view";

export type ShortcutRequest =
  | { readonly kind: "zOrder"; readonly op: "bringToFront" | "bringForward" | "sendToBack" | "sendBackward" }
  | { readonly kind: "nudge"; readonly dx: number; readonly dy: number; readonly fine?: true; readonly shift?: true }
  | {
      readonly kind: "undo" | "redo" | "duplicate" | "copy" | "cut" | "paste" | "group" | "ungroup" | "selectAll"
        | "open" | "save" | "delete" | "deselect" | "editText";
    };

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
  shortcut?(request: ShortcutRequest): boolean;
  commitEdit?(): Promise<unknown> | void;
  /** The current run's format, or null when the format context has no text. */
  currentRun?(): RunFormat | null;
  applyRunPatch?(patch: RunFormat): unknown;
  stepFont?(from: number, step: number): unknown;
  openDialog?(dialog: { kind: string }): unknown;
  stepMasterLevel?(step: number): boolean;
  stepHandle?(step: number): boolean;
  /** With the focus on the slide: through the handles, then to the next or previous shape. */
  stepShapeOrHandle?(step: number): boolean;
  toggleGrid?(): unknown;
  toggleGuides?(): unknown;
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
  /** Hands a request to the store; false when the store would decline it now. */
  request(r: ShortcutRequest): boolean;
  /** Runs a file action when the host can open and save files now. */
  files(f: () => void): boolean;
  /** Shows the failure of an action that settles later. */
  later(p: Promise<unknown> | unknown): void;
  runToggle(patch: (run: RunFormat) => RunFormat): boolean;
  font(step: number): boolean;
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
  /** The store request its keys send. */
  readonly request?: ShortcutRequest;
  /** What its keys do, when not a store request; answers false when it did not handle the key. */
  readonly key?: (k: KeyKit, e: KeyboardEvent) => boolean | void;
  /** Its keys are the ribbon's key tips, taken by the ribbon itself. */
  readonly keyTips?: true;
  /** What its menu item and ribbon button run. */
  readonly run?: (store: EditorStore) => unknown;
}

// Enter on a focused button, link or gallery item presses it rather than opening the selected shape's text.
const notOnControl = (e: KeyboardEvent) => !(e.target as Element | null)?.closest?.("button, a[href], [role=button]");
const onSlide = (e: KeyboardEvent) => (e.target as Element | null)?.closest?.('[data-region="slide"]') != null;
// F6 leaves a field for the next region, but not a dialog or an open menu.
const outsideOverlay = (e: KeyboardEvent) => !(e.target as Element | null)?.closest?.('[role="dialog"], [role="menu"]');

const anySelected = (s: EditorState) => s.selection.length > 0;
const startShow = (from: "first" | "current" | "presenter") => (k: KeyKit) => (k.c.startShow ? k.c.startShow(from) : false);
const handle = (step: number) => (k: KeyKit) => !!k.c.store.stepMasterLevel?.(step) || !!k.c.store.stepHandle?.(step);
const shapeStep = (step: number) => (k: KeyKit) => !!k.c.store.stepMasterLevel?.(step) || !!k.c.store.stepShapeOrHandle?.(step);

const { file, general, show, edit, format, insert, slide, view } = SC_GROUPS;

const order = (name: ZOp, keys: string): EditorAction => ({
  name, label: `dravo.order.${name}`, keys: [keys], group: slide, when: anySelected,
  request: { kind: "zOrder", op: name }, run: (store) => zOrder(store, name),
});

const ARROWS = [["Left", -1, 0], ["Right", 1, 0], ["Up", 0, -1], ["Down", 0, 1]] as const;
const nudges: EditorAction[] = [
  ...ARROWS.map(([d, dx, dy]): EditorAction => ({
    name: `nudge${d}`, label: `dravo.sc.nudge${d}`, keys: [`Arrow${d}`], group: slide, request: { kind: "nudge", dx, dy },
  })),
  ...ARROWS.map(([d, dx, dy]): EditorAction => ({
    name: `nudge${d}10`, label: `dravo.sc.nudge${d}10`, keys: [`Shift+Arrow${d}`], group: slide,
    request: { kind: "nudge", dx: dx * 10, dy: dy * 10, shift: true },
  })),
];
const fineNudges: EditorAction[] = ARROWS.map(([d, dx, dy]) => ({
  name: `nudgeFine${d}`, label: "dravo.sc.nudgeFine", keys: [`Mod+Arrow${d}`], group: slide, request: { kind: "nudge", dx, dy, fine: true },
}));

export const ACTIONS: readonly EditorAction[] = [
  { name: "newFile", label: "dravo.sc.newPres", keys: ["Mod+N"], group: file, inField: true, key: (k) => k.later(k.c.close.runNew(() => k.c.store.newFile())) },
  { name: "open", label: "cmd.open", keys: ["Mod+O"], group: file, inField: true, key: (k) => k.files(() => k.later(k.c.close.runOpen(() => k.c.store.open()))) },
  {
    name: "closeWindow", label: "cmd.closeWindow", keys: ["Mod+W"], group: file, inField: true, only: (c) => c.hasWindows,
    key: (k) => k.later(k.c.close.closeWindow()),
  },
  { name: "save", label: "cmd.save", keys: ["Mod+S"], group: file, inField: true, key: (k) => k.files(() => k.later(k.c.store.save())) },
  { name: "saveAs", label: "cmd.saveAs", keys: ["F12", "Mod+Shift+S"], group: file, inField: true, key: (k) => k.files(k.c.openSaveAs) },
  {
    name: "print", label: "sc.printTip", keys: ["Mod+P"], group: file, inField: true,
    key: (k) => {
      if (!k.c.openBackstage) return false;
      k.later(Promise.resolve(k.c.store.commitEdit?.()).then(() => k.c.openBackstage?.("print")));
      return true;
    },
  },
  { name: "shortcutHelp", label: "shortcuts.title", keys: ["Mod+/", "F1"], group: general, inField: true, key: (k) => k.c.openHelp() },
  { name: "nextRegion", label: "dravo.sc.nextRegion", keys: ["F6"], group: general, inField: true, on: outsideOverlay, key: () => cycleRegion(1) },
  { name: "prevRegion", label: "dravo.sc.prevRegion", keys: ["Shift+F6"], group: general, inField: true, on: outsideOverlay, key: () => cycleRegion(-1) },
  { name: "ribbonKeys", label: "dravo.sc.ribbonKeys", keys: ["Alt"], group: general, keyTips: true },
  { name: "presentFirst", label: "dravo.sc.presentFirst", keys: ["F5"], group: show, key: startShow("first") },
  { name: "presentCurrent", label: "dravo.sc.presentCurrent", keys: ["Shift+F5"], group: show, key: startShow("current") },
  { name: "presenter", label: "dravo.sc.presenter", keys: ["Alt+F5"], group: show, key: startShow("presenter") },
  {
    name: "undo", label: "cmd.undo", tip: "group.undo", keys: ["Mod+Z"], group: edit, inField: "list", when: (s) => s.canUndo,
    request: { kind: "undo" }, run: (store) => store.undo(),
  },
  { name: "redo", label: "cmd.redo", keys: ["Mod+Y", "Mod+Shift+Z"], group: edit, inField: "list", when: (s) => s.canRedo, request: { kind: "redo" }, run: (store) => store.redo() },
  { name: "selectAll", label: "dravo.sc.selectAll", keys: ["Mod+A"], group: edit, request: { kind: "selectAll" } },
  { name: "deselect", label: "dravo.sc.deselect", keys: ["Escape"], group: edit, request: { kind: "deselect" } },
  {
    name: "editText", label: "dravo.editText", help: "dravo.sc.editText", keys: [{ combo: "Enter", on: notOnControl }, "F2"], menuKey: "F2", group: edit,
    when: (s) => s.selection.length === 1, passKeys: true, request: { kind: "editText" },
  },
  {
    name: "delete", label: "cmd.delete", help: "dravo.sc.delete", keys: ["Delete", "Backspace"], menuKey: "Del", group: edit,
    when: anySelected, request: { kind: "delete" }, run: deleteSelection,
  },
  { name: "bold", label: "fmt.bold", keys: ["Mod+B"], group: format, inField: "text", key: (k) => k.runToggle((r) => ({ bold: !r.bold })) },
  { name: "italic", label: "fmt.italic", keys: ["Mod+I"], group: format, inField: "text", key: (k) => k.runToggle((r) => ({ italic: !r.italic })) },
  {
    name: "underline", label: "fmt.underline", keys: ["Mod+U"], group: format, inField: "text",
    key: (k) => k.runToggle((r) => ({ underline: r.underline && r.underline !== "none" ? "none" : "single" })),
  },
  {
    name: "copy", label: "cmd.copy", help: "dravo.sc.copy", keys: ["Mod+C"], group: edit, when: anySelected, passKeys: true,
    request: { kind: "copy" }, run: copy,
  },
  {
    name: "cut", label: "cmd.cut", help: "dravo.sc.cut", keys: ["Mod+X"], group: edit, when: anySelected, passKeys: true,
    request: { kind: "cut" }, run: cut,
  },
  {
    name: "paste", label: "cmd.paste", keys: ["Mod+V"], group: edit, when: (s) => s.clip !== null || s.clipboard !== null, passKeys: true,
    request: { kind: "paste" }, run: paste,
  },
  { name: "fontBigger", label: "dravo.fontBigger", keys: ["Mod+Shift+>"], group: format, inField: "text", key: (k) => k.font(1) },
  { name: "fontSmaller", label: "dravo.fontSmaller", keys: ["Mod+Shift+<"], group: format, inField: "text", key: (k) => k.font(-1) },
  {
    name: "link", label: "dravo.link.insertDots", keys: ["Mod+K"], group: insert, inField: "text",
    key: (k) => {
      const s = k.c.store;
      const st = s.getState();
      if ((st.editing === null && st.selection.length === 0) || !s.openDialog) return false;
      s.openDialog({ kind: "link" });
      return true;
    },
  },
  { name: "duplicate", label: "dravo.duplicate", keys: ["Mod+D"], group: edit, when: anySelected, request: { kind: "duplicate" }, run: duplicateSelection },
  { name: "group", label: "dravo.group", keys: ["Mod+G"], group: edit, when: (s) => s.selection.length > 1, request: { kind: "group" }, run: group },
  { name: "ungroup", label: "dravo.ungroup", keys: ["Mod+Shift+G"], group: edit, request: { kind: "ungroup" }, run: ungroup },
  order("bringForward", "Mod+]"),
  order("bringToFront", "Mod+Shift+]"),
  order("sendBackward", "Mod+["),
  order("sendToBack", "Mod+Shift+["),
  ...nudges,
  ...fineNudges,
  { name: "shapeNext", label: "dravo.sc.shapeNext", keys: ["Tab"], group: slide, on: onSlide, key: shapeStep(1) },
  { name: "shapePrev", label: "dravo.sc.shapePrev", keys: ["Shift+Tab"], group: slide, on: onSlide, key: shapeStep(-1) },
  { name: "handleNext", label: "dravo.sc.handleNext", keys: ["Tab"], group: slide, key: handle(1) },
  { name: "handlePrev", label: "dravo.sc.handlePrev", keys: ["Shift+Tab"], group: slide, key: handle(-1) },
  { name: "addSlide", label: "dravo.sc.addSlide", keys: ["Alt"], group: slide, keyTips: true },
  {
    name: "gridlines", label: "dravo.view.gridlines", keys: ["Shift+F9"], group: view,
    key: (k) => (k.c.store.toggleGrid ? void k.c.store.toggleGrid() : false), run: toggleGrid,
  },
  {
    name: "guides", label: "dravo.view.guides", keys: ["Alt+F9"], group: view,
    key: (k) => (k.c.store.toggleGuides ? void k.c.store.toggleGuides() : false), run: toggleGuides,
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

/** The action a store request comes from, or undefined (a request no key sends). */
export function actionOfRequest(r: ShortcutRequest): EditorAction | undefined {
  return ACTIONS.find((a) => a.request && a.request.kind === r.kind && (r.kind !== "zOrder" || (a.request as { op?: string }).op === (r as { op: string }).op));
}

/** The help's rows the ribbon's key tips take, which no table entry does. */
export const keyTipRows = (): { combo: string; label: string; group: string }[] =>
  ACTIONS.filter((a) => a.keyTips).flatMap((a) => a.keys.map((k) => ({ combo: comboOf(k), label: a.help ?? a.label, group: a.group })));
