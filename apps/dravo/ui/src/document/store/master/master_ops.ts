// Master view's store operations: opening and closing it, choosing the
// master or a layout to edit and the text level formatting goes to, and
// the layout and placeholder changes of the Slide Master tab and the
// master panel. Each change is one step of the history.

import { Cmd, type DravoCommand, type PlaceholderKind, type Transform } from "../../../platform/model/generated";
import type { StoreCore } from "../store_core";
import { oneStep } from "../ops/context";
import type { MasterViewTarget } from "../state";
import {
  DESIGN_SHAPE_BASE, MASTER_TARGET, designTarget, findLayout, layoutTarget, placeholderOfShape, sameTarget, targetLayoutKind, targetPlaceholders,
} from "./design_slide";
import { DEFAULT_SLIDE_SIZE } from "../../../render/geometry/units";

/** Enters master view on the current slide's layout (the master when the presentation lacks it). */
export async function openMasterView(store: StoreCore): Promise<void> {
  await store.finishTextEdit();
  const s = store.getState();
  if (!s.pres) return;
  const slide = s.pres.slides.find((x) => x.id === s.current);
  const target = slide && findLayout(s.pres, slide.layout) ? layoutTarget(slide.layout) : MASTER_TARGET;
  store.set({
    masterView: target, masterLevel: null, selection: [], editing: null, animSelection: null, preview: null,
    crop: null, cropDraft: null, cellSel: null, drawMode: null, pathDraw: false, ribbonTab: "slideMaster",
  });
}

export async function closeMasterView(store: StoreCore): Promise<void> {
  await store.finishTextEdit();
  store.set({ masterView: null, masterLevel: null, selection: [], editing: null, ribbonTab: "home" });
}

export async function selectDesignTarget(store: StoreCore, target: MasterViewTarget): Promise<void> {
  await store.finishTextEdit();
  if (!store.getState().masterView) return;
  store.set({ masterView: target, selection: [], editing: null, masterLevel: null });
}

/** Sets the text level (clamped to 0..8) and says where formatting now goes; null is all levels. */
export function setMasterLevel(store: StoreCore, level: number | null): void {
  if (level === null || !Number.isFinite(level)) {
    store.set({ masterLevel: null, info: null });
    return;
  }
  const n = Math.min(8, Math.max(0, Math.round(level)));
  store.set({ masterLevel: n, info: store.translate("dravo.master.levelInfo", { n: n + 1 }) });
}

/** Whether the single selected shape stands for the master's body placeholder. */
export function masterBodySelected(store: StoreCore): boolean {
  const s = store.getState();
  if (!s.pres || !s.masterView || targetLayoutKind(s.masterView) !== null || s.selection.length !== 1) return false;
  return placeholderOfShape(s.pres, s.masterView, s.selection[0])?.def.kind === "body";
}

/**
 * Steps the text level from the keyboard: from all levels up to level 1 or
 * down to level 9, past either end back to all levels. Only with the
 * master's body placeholder selected; answers whether it stepped.
 */
export function stepMasterLevel(store: StoreCore, step: number): boolean {
  if (!masterBodySelected(store) || store.getState().editing) return false;
  const now = store.getState().masterLevel;
  const up = step > 0;
  const next = now === null ? (up ? 0 : 8) : now + (up ? 1 : -1);
  setMasterLevel(store, next < 0 || next > 8 ? null : next);
  return true;
}

const CUSTOM = "custom:";

/** Whether any slide uses the layout. */
export function layoutInUse(store: StoreCore, kind: string): boolean {
  return (store.getState().pres?.slides ?? []).some((s) => s.layout === kind);
}

/** The first free name of the sequence text, "1_" + text, "2_" + text, … among the layouts' names. */
export function freeLayoutName(layouts: readonly { kind: string; name?: string }[], text: string): string {
  const taken = new Set<string>();
  for (const l of layouts) {
    if (l.name) taken.add(l.name);
    taken.add(l.kind.startsWith(CUSTOM) ? l.kind.slice(CUSTOM.length) : l.kind);
  }
  if (!taken.has(text)) return text;
  for (let n = 1; ; n++) if (!taken.has(`${n}_${text}`)) return `${n}_${text}`;
}

/** Runs a layout command and makes the layout it added the target. */
async function runAddingLayout(store: StoreCore, c: DravoCommand): Promise<void> {
  const before = new Set((store.getState().pres?.layouts ?? []).map((l) => l.kind));
  const r = await store.run(c);
  if (!r) return;
  const added = (store.getState().pres?.layouts ?? []).find((l) => !before.has(l.kind));
  if (added && store.getState().masterView) store.set({ masterView: layoutTarget(added.kind), selection: [], masterLevel: null });
}

export async function addLayout(store: StoreCore): Promise<void> {
  await store.finishTextEdit();
  const pres = store.getState().pres;
  if (!pres) return;
  const name = freeLayoutName(pres.layouts ?? [], store.translate("dravo.master.customLayout"));
  await runAddingLayout(store, Cmd.addLayout({ name }));
}

export async function duplicateLayout(store: StoreCore): Promise<void> {
  await store.finishTextEdit();
  const target = store.getState().masterView;
  const kind = target ? targetLayoutKind(target) : null;
  if (kind === null) return;
  await runAddingLayout(store, Cmd.duplicateLayout({ layout: kind }));
}

export async function deleteLayout(store: StoreCore): Promise<void> {
  await store.finishTextEdit();
  const target = store.getState().masterView;
  const kind = target ? targetLayoutKind(target) : null;
  if (kind === null || layoutInUse(store, kind)) return;
  const r = await store.run(Cmd.deleteLayout({ layout: kind }));
  if (r && store.getState().masterView) store.set({ masterView: MASTER_TARGET, selection: [], masterLevel: null });
}

export async function renameLayout(store: StoreCore, kind: string, name: string): Promise<void> {
  const trimmed = name.trim();
  if (trimmed === "") return;
  await store.finishTextEdit();
  const wasTarget = sameTarget(store.getState().masterView, layoutTarget(kind));
  const r = await store.run(Cmd.renameLayout({ layout: kind, name: trimmed }));
  if (!r || !wasTarget || !kind.startsWith(CUSTOM)) return;
  const renamed = `${CUSTOM}${trimmed}`;
  if (store.getState().masterView && findLayout(store.getState().pres!, renamed)) {
    store.set({ masterView: layoutTarget(renamed), selection: [] });
  }
}

/** The kinds Insert Placeholder offers, in order, with their labels. */
export const PLACEHOLDER_CHOICES: readonly { readonly id: string; readonly kind: PlaceholderKind; readonly textOnly: boolean; readonly label: string }[] = [
  { id: "content", kind: "body", textOnly: false, label: "dravo.master.phContent" },
  { id: "text", kind: "body", textOnly: true, label: "dravo.master.phText" },
  { id: "picture", kind: "picture", textOnly: false, label: "dravo.master.phPicture" },
  { id: "chart", kind: "chart", textOnly: false, label: "dravo.master.phChart" },
  { id: "table", kind: "table", textOnly: false, label: "dravo.master.phTable" },
  { id: "title", kind: "title", textOnly: false, label: "dravo.master.phTitle" },
  { id: "date", kind: "dateTime", textOnly: false, label: "dravo.master.phDate" },
  { id: "footer", kind: "footer", textOnly: false, label: "dravo.master.phFooter" },
  { id: "number", kind: "slideNumber", textOnly: false, label: "dravo.master.phNumber" },
];

const isTitle = (k: PlaceholderKind) => k === "title" || k === "centeredTitle";

/** Whether Insert Placeholder offers the kind on the target. */
export function placeholderChoiceEnabled(store: StoreCore, kind: PlaceholderKind): boolean {
  const s = store.getState();
  if (!s.pres || !s.masterView) return false;
  const list = targetPlaceholders(s.pres, s.masterView);
  if (targetLayoutKind(s.masterView) === null) {
    if (kind === "picture" || kind === "chart" || kind === "table") return false;
    return !list.some((p) => p.kind === kind || (isTitle(kind) && isTitle(p.kind)));
  }
  return !(isTitle(kind) && list.some((p) => isTitle(p.kind)));
}

/** The master's placeholder frame for a kind (the title's for a centred title), if it has one. */
function masterFrame(store: StoreCore, kind: PlaceholderKind): Transform | null {
  const want = kind === "centeredTitle" ? "title" : kind;
  return store.getState().pres?.master?.placeholders?.find((p) => p.kind === want)?.transform ?? null;
}

export async function insertPlaceholder(store: StoreCore, kind: PlaceholderKind, textOnly = false): Promise<void> {
  await store.finishTextEdit();
  const s = store.getState();
  if (!s.pres || !s.masterView) return;
  const target = s.masterView;
  const inherits = kind === "dateTime" || kind === "footer" || kind === "slideNumber" || isTitle(kind);
  const size = s.pres.slideSize ?? DEFAULT_SLIDE_SIZE;
  const transform = (inherits ? masterFrame(store, kind) : null) ?? {
    x: Math.round(size.width / 4), y: Math.round(size.height / 4), w: Math.round(size.width / 2), h: Math.round(size.height / 2), rotationDeg: 0,
  };
  const count = targetPlaceholders(s.pres, target).length;
  const r = await store.run(
    Cmd.addPlaceholder({ target: designTarget(target), kind, transform, ...(kind === "body" ? { textOnly } : {}) }),
  );
  const after = store.getState();
  if (!r || !after.pres || !after.masterView || !sameTarget(after.masterView, target)) return;
  const now = targetPlaceholders(after.pres, target).length;
  if (now > count) store.set({ selection: [DESIGN_SHAPE_BASE + now - 1] });
}

const FAMILIES: Record<"title" | "footers", readonly PlaceholderKind[]> = {
  title: ["title", "centeredTitle"],
  footers: ["dateTime", "footer", "slideNumber"],
};

/** Turns a layout's title or its date, footer and slide number on (from the master's frames) or off; one step. */
export async function setLayoutPlaceholders(store: StoreCore, which: "title" | "footers", on: boolean): Promise<void> {
  await store.finishTextEdit();
  const s = store.getState();
  const target = s.masterView;
  if (!s.pres || !target || targetLayoutKind(target) === null) return;
  const list = targetPlaceholders(s.pres, target);
  const family = FAMILIES[which];
  const steps: DravoCommand[] = [];
  if (on) {
    const wanted: PlaceholderKind[] = which === "title" ? ["title"] : ["dateTime", "footer", "slideNumber"];
    for (const kind of wanted) {
      const has = which === "title" ? list.some((p) => isTitle(p.kind)) : list.some((p) => p.kind === kind);
      const frame = masterFrame(store, kind);
      if (has || !frame) continue;
      steps.push(Cmd.addPlaceholder({ target: designTarget(target), kind, transform: frame }));
    }
  } else {
    for (const p of list) {
      if (!family.includes(p.kind)) continue;
      steps.push(Cmd.removePlaceholder({ target: designTarget(target), placeholder: p.kind, ...(p.idx !== undefined ? { idx: p.idx } : {}) }));
    }
  }
  const step = oneStep(steps);
  if (!step) return;
  const r = await store.run(step);
  if (r) store.set({ selection: [] });
}

/** Whether the target has any placeholder of the family. */
export function hasPlaceholders(store: StoreCore, which: "title" | "footers"): boolean {
  const s = store.getState();
  if (!s.pres || !s.masterView) return false;
  return targetPlaceholders(s.pres, s.masterView).some((p) => FAMILIES[which].includes(p.kind));
}
