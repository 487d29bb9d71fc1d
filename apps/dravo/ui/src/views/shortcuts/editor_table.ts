// The document window's shortcut table: the window-wide keys in the order
// they are tried, each with its label and group for the shortcut help.

import type { CloseManager } from "../../document/session/session";
import { cycleRegion } from "../window/regions";
import { inFieldContext, storeRequestOf, type ShortcutEntry, type ShortcutRequest } from "./dispatcher";

/** A run's character settings as far as the format keys read them. */
export interface RunFormat {
  readonly bold?: boolean;
  readonly italic?: boolean;
  readonly underline?: string;
  /** Hundredths of a point. */
  readonly size?: number;
}

/** What the table needs of the editor store; the optional parts come with the store's operations. */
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

const NUDGES = [
  ["Left", "dravo.sc.nudgeLeft"], ["Right", "dravo.sc.nudgeRight"], ["Up", "dravo.sc.nudgeUp"], ["Down", "dravo.sc.nudgeDown"],
] as const;
const NUDGES_10 = [
  ["Left", "dravo.sc.nudgeLeft10"], ["Right", "dravo.sc.nudgeRight10"], ["Up", "dravo.sc.nudgeUp10"], ["Down", "dravo.sc.nudgeDown10"],
] as const;

export function editorShortcuts(c: EditorShortcutsContext): ShortcutEntry[] {
  const s = c.store;
  const later = (p: Promise<unknown> | unknown) => void Promise.resolve(p).catch((e: unknown) => c.report?.(e));
  const request = (e: KeyboardEvent) => {
    const r = storeRequestOf(e);
    return r !== null && !!s.shortcut?.(r);
  };
  const files = (f: () => void) => () => {
    if (!c.fileIo()) return false;
    f();
    return true;
  };
  // Enter on a focused button, link or gallery item presses it rather than opening the selected shape's text.
  const notOnControl = (e: KeyboardEvent) => !(e.target as Element | null)?.closest?.("button, a[href], [role=button]");
  const textOrOutside = (e: KeyboardEvent) => s.getState().editing !== null || !inFieldContext(e.target);
  const runToggle = (patch: (run: RunFormat) => RunFormat) => () => {
    if (!s.applyRunPatch || !s.currentRun) return false;
    s.applyRunPatch(patch(s.currentRun() ?? {}));
    return true;
  };
  const font = (step: number) => () => {
    const run = s.currentRun?.();
    if (!run || !s.stepFont) return false;
    s.stepFont(run.size ?? 1800, step);
    return true;
  };
  const handle = (step: number) => () => !!s.stepMasterLevel?.(step) || !!s.stepHandle?.(step);
  const onSlide = (e: KeyboardEvent) => (e.target as Element | null)?.closest?.('[data-region="slide"]') != null;
  const shapeStep = (step: number) => () => !!s.stepMasterLevel?.(step) || !!s.stepShapeOrHandle?.(step);
  // F6 leaves a field for the next region, but not a dialog or an open menu.
  const outsideOverlay = (e: KeyboardEvent) => !(e.target as Element | null)?.closest?.('[role="dialog"], [role="menu"]');
  const { file, general, show, edit, format, insert, slide, view } = SC_GROUPS;
  const entries: (ShortcutEntry | null)[] = [
    { combo: "Mod+N", label: "dravo.sc.newPres", group: file, inField: true, action: () => later(c.close.runNew(() => s.newFile())) },
    { combo: "Mod+O", label: "cmd.open", group: file, inField: true, action: files(() => later(c.close.runOpen(() => s.open()))) },
    c.hasWindows ? { combo: "Mod+W", label: "cmd.closeWindow", group: file, inField: true, action: () => later(c.close.closeWindow()) } : null,
    { combo: "Mod+S", label: "cmd.save", group: file, inField: true, action: files(() => later(s.save())) },
    { combo: "F12", label: "cmd.saveAs", group: file, inField: true, action: files(c.openSaveAs) },
    { combo: "Mod+Shift+S", label: "cmd.saveAs", group: file, inField: true, action: files(c.openSaveAs) },
    {
      combo: "Mod+P", label: "sc.printTip", group: file, inField: true,
      action: () => {
        if (!c.openBackstage) return false;
        later(Promise.resolve(s.commitEdit?.()).then(() => c.openBackstage?.("print")));
        return true;
      },
    },
    { combo: "Mod+/", label: "shortcuts.title", group: general, inField: true, action: () => c.openHelp() },
    { combo: "F1", label: "shortcuts.title", group: general, inField: true, action: () => c.openHelp() },
    { combo: "F6", label: "dravo.sc.nextRegion", group: general, inField: true, when: outsideOverlay, action: () => cycleRegion(1) },
    { combo: "Shift+F6", label: "dravo.sc.prevRegion", group: general, inField: true, when: outsideOverlay, action: () => cycleRegion(-1) },
    { combo: "F5", label: "dravo.sc.presentFirst", group: show, action: () => (c.startShow ? c.startShow("first") : false) },
    { combo: "Shift+F5", label: "dravo.sc.presentCurrent", group: show, action: () => (c.startShow ? c.startShow("current") : false) },
    { combo: "Alt+F5", label: "dravo.sc.presenter", group: show, action: () => (c.startShow ? c.startShow("presenter") : false) },
    { combo: "Mod+Z", label: "cmd.undo", group: edit, action: request },
    { combo: "Mod+Y", label: "cmd.redo", group: edit, action: request },
    { combo: "Mod+Shift+Z", label: "cmd.redo", group: edit, action: request },
    { combo: "Mod+A", label: "dravo.sc.selectAll", group: edit, action: request },
    { combo: "Escape", label: "dravo.sc.deselect", group: edit, action: request },
    { combo: "Enter", label: "dravo.sc.editText", group: edit, when: notOnControl, action: request },
    { combo: "F2", label: "dravo.sc.editText", group: edit, action: request },
    { combo: "Delete", label: "dravo.sc.delete", group: edit, action: request },
    { combo: "Backspace", label: "dravo.sc.delete", group: edit, action: request },
    { combo: "Mod+B", label: "fmt.bold", group: format, inField: true, when: textOrOutside, action: runToggle((r) => ({ bold: !r.bold })) },
    { combo: "Mod+I", label: "fmt.italic", group: format, inField: true, when: textOrOutside, action: runToggle((r) => ({ italic: !r.italic })) },
    {
      combo: "Mod+U", label: "fmt.underline", group: format, inField: true, when: textOrOutside,
      action: runToggle((r) => ({ underline: r.underline && r.underline !== "none" ? "none" : "single" })),
    },
    { combo: "Mod+C", label: "dravo.sc.copy", group: edit, action: request },
    { combo: "Mod+X", label: "dravo.sc.cut", group: edit, action: request },
    { combo: "Mod+V", label: "cmd.paste", group: edit, action: request },
    { combo: "Mod+Shift+>", label: "dravo.fontBigger", group: format, inField: true, when: textOrOutside, action: font(1) },
    { combo: "Mod+Shift+<", label: "dravo.fontSmaller", group: format, inField: true, when: textOrOutside, action: font(-1) },
    {
      combo: "Mod+K", label: "dravo.link.insertDots", group: insert, inField: true, when: textOrOutside,
      action: () => {
        const st = s.getState();
        if ((st.editing === null && st.selection.length === 0) || !s.openDialog) return false;
        s.openDialog({ kind: "link" });
        return true;
      },
    },
    { combo: "Mod+D", label: "dravo.duplicate", group: edit, action: request },
    { combo: "Mod+G", label: "dravo.group", group: edit, action: request },
    { combo: "Mod+Shift+G", label: "dravo.ungroup", group: edit, action: request },
    { combo: "Mod+]", label: "dravo.order.bringForward", group: slide, action: request },
    { combo: "Mod+Shift+]", label: "dravo.order.bringToFront", group: slide, action: request },
    { combo: "Mod+[", label: "dravo.order.sendBackward", group: slide, action: request },
    { combo: "Mod+Shift+[", label: "dravo.order.sendToBack", group: slide, action: request },
    ...NUDGES.map(([d, label]) => ({ combo: `Arrow${d}`, label, group: slide, action: request })),
    ...NUDGES_10.map(([d, label]) => ({ combo: `Shift+Arrow${d}`, label, group: slide, action: request })),
    ...NUDGES.map(([d]) => ({ combo: `Mod+Arrow${d}`, label: "dravo.sc.nudgeFine", group: slide, action: request })),
    { combo: "Tab", label: "dravo.sc.shapeNext", group: slide, when: onSlide, action: shapeStep(1) },
    { combo: "Shift+Tab", label: "dravo.sc.shapePrev", group: slide, when: onSlide, action: shapeStep(-1) },
    { combo: "Tab", label: "dravo.sc.handleNext", group: slide, action: handle(1) },
    { combo: "Shift+Tab", label: "dravo.sc.handlePrev", group: slide, action: handle(-1) },
    { combo: "Shift+F9", label: "dravo.view.gridlines", group: view, action: () => (s.toggleGrid ? void s.toggleGrid() : false) },
    { combo: "Alt+F9", label: "dravo.view.guides", group: view, action: () => (s.toggleGuides ? void s.toggleGuides() : false) },
  ];
  return entries.filter((e): e is ShortcutEntry => e !== null);
}
