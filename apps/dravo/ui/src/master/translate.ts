// Edits made on the design slide in master view, turned into the commands
// that change the master or layout being edited: moving and resizing a
// frame moves its placeholder, deleting it removes the placeholder, text
// formatting goes to the placeholder or the master's text styles by level,
// and typed text becomes the placeholder's prompt. Whatever a master
// cannot hold is dropped, and the caller tells the user.

import { Cmd, type DesignTarget, type DravoCommand, type PlaceholderDef, type PlaceholderKind, type PlaceholderPatch, type RunProperties, type TextBody, type TextParagraphPatch } from "../model/generated";
import type { MasterViewTarget, Presentation } from "../store/state";
import { designTarget, placeholderOfShape, sampleText, takesPrompt, targetLayoutKind } from "./design_slide";

/** Command types that act on a design themselves and pass through master view unchanged. */
export const MASTER_PASS_THROUGH: ReadonlySet<string> = new Set([
  "setMasterPlaceholderProps", "setBackground", "addLayout", "duplicateLayout", "deleteLayout", "applyTheme",
  "setThemeColors", "setThemeFonts", "setSlideSize", "setHeaderFooter", "restoreSections", "renameLayout",
  "addPlaceholder", "removePlaceholder", "setMasterTextStyle", "setPlaceholderPrompt", "setBackgroundPicture",
  "setThemeEffects", "setDesignGuides", "setViewProps",
]);

export interface MasterContext {
  readonly pres: Presentation;
  readonly target: MasterViewTarget;
  /** The text level formatting goes to (0..8), or null for all levels. */
  readonly level: number | null;
  readonly translate: (key: string, params?: Record<string, string | number>) => string;
}

export interface Translated {
  readonly commands: DravoCommand[];
  /** Whether some part could not apply to the master or layout. */
  readonly dropped: boolean;
}

const BODY_FAMILY: ReadonlySet<PlaceholderKind> = new Set(["subtitle", "body", "picture", "chart", "table"]);
const MAX_DEPTH = 32;

type PlaceholderRef = { target: DesignTarget; placeholder: PlaceholderKind; idx?: number | null };
type Formatting = { field: "run"; value: RunProperties } | { field: "paragraph"; value: TextParagraphPatch };

function placeholderRef(ctx: MasterContext, def: PlaceholderDef): PlaceholderRef {
  return { target: designTarget(ctx.target), placeholder: def.kind, ...(def.idx !== undefined ? { idx: def.idx } : {}) };
}

type Slot = { kind: "placeholder"; level?: number } | { kind: "style"; level: number } | null;

/** Where formatting of paragraph `p` of a placeholder goes: the placeholder (at a level), a level of the master's body style, or nowhere. */
function slotOf(ctx: MasterContext, def: PlaceholderDef, p: number): Slot {
  const L = ctx.level;
  const onMaster = targetLayoutKind(ctx.target) === null;
  if (onMaster && def.kind === "body") {
    if (L !== null) return p === 0 ? { kind: "style", level: L } : null;
    return p === 0 ? { kind: "placeholder" } : { kind: "style", level: Math.min(8, p) };
  }
  if (!onMaster && BODY_FAMILY.has(def.kind)) {
    const level = L !== null ? (p === 0 ? L : null) : Math.min(8, p);
    if (level === null) return null;
    return level === 0 ? { kind: "placeholder" } : { kind: "placeholder", level };
  }
  return p === 0 ? { kind: "placeholder" } : null;
}

function formatting(ctx: MasterContext, def: PlaceholderDef, p: number, f: Formatting): DravoCommand | null {
  const slot = slotOf(ctx, def, p);
  if (!slot) return null;
  if (slot.kind === "style")
    return Cmd.setMasterTextStyle(
      f.field === "run" ? { which: "body", level: slot.level, run: f.value } : { which: "body", level: slot.level, paragraph: f.value },
    );
  const patch: PlaceholderPatch = f.field === "run" ? { run: f.value } : { paragraph: f.value };
  if (slot.level !== undefined) patch.level = slot.level;
  return Cmd.setMasterPlaceholderProps({ ...placeholderRef(ctx, def), patch });
}

function bodyText(body: TextBody | null | undefined): string {
  return (body?.paragraphs ?? []).map((p) => (p.runs ?? []).map((r) => r.text ?? "").join("")).join("\n");
}

interface Acc {
  commands: DravoCommand[];
  dropped: boolean;
}

function translateOne(ctx: MasterContext, c: DravoCommand, acc: Acc, depth: number): void {
  const shape = (id: unknown) => (typeof id === "number" ? placeholderOfShape(ctx.pres, ctx.target, id)?.def ?? null : null);
  if (MASTER_PASS_THROUGH.has(c.type)) {
    acc.commands.push(c);
    return;
  }
  switch (c.type) {
    case "compound": {
      if (depth >= MAX_DEPTH) { acc.dropped = true; return; }
      for (const part of c.commands) translateOne(ctx, part, acc, depth + 1);
      return;
    }
    case "setTransform":
      for (const [id, t] of c.shapes) {
        const def = shape(id);
        if (!def) { acc.dropped = true; continue; }
        acc.commands.push(Cmd.setMasterPlaceholderProps({
          ...placeholderRef(ctx, def),
          patch: { transform: { ...t, rotationDeg: t.rotationDeg ?? 0 } },
        }));
      }
      return;
    case "deleteShapes":
      for (const id of c.ids) {
        const def = shape(id);
        if (!def) { acc.dropped = true; continue; }
        acc.commands.push(Cmd.removePlaceholder(placeholderRef(ctx, def)));
      }
      return;
    case "setRunProps": {
      const def = shape(c.shape);
      if (!def) { acc.dropped = true; return; }
      const out = formatting(ctx, def, c.paragraph || 0, { field: "run", value: c.patch });
      if (out) acc.commands.push(out);
      return;
    }
    case "setParagraphProps": {
      const def = shape(c.shape);
      if (!def) { acc.dropped = true; return; }
      const { level: _level, ...rest } = c.patch;
      if (Object.keys(rest).length === 0) { acc.dropped = true; return; }
      for (const p of c.paragraphs) {
        const out = formatting(ctx, def, p, { field: "paragraph", value: rest });
        if (out) acc.commands.push(out);
      }
      return;
    }
    case "setTextBody": {
      const def = shape(c.shape);
      // The core keeps no prompt for footers either: their text is the header and footer settings'.
      if (!def || !takesPrompt(def.kind) || def.kind === "footer") { acc.dropped = true; return; }
      const text = bodyText(c.body);
      const prompt = text.trim() === "" || text === sampleText(def.kind, ctx.translate) ? null : text;
      if (prompt !== (def.prompt ?? null)) acc.commands.push(Cmd.setPlaceholderPrompt({ ...placeholderRef(ctx, def), prompt }));
      return;
    }
    case "setBodyProps": {
      // The shrink-on-overflow upkeep that follows a text or size change of a frame: the placeholder keeps its own.
      const upkeep = Object.keys(c.props).every((k) => k === "fontScale" || k === "lineReduction");
      const ours = c.shapes.every((id) => shape(id) !== null);
      if (!(upkeep && ours)) acc.dropped = true;
      return;
    }
    default:
      acc.dropped = true;
  }
}

/** A command run in master view as the commands acting on the target, in order, each once. */
export function translateForMaster(command: DravoCommand, ctx: MasterContext): Translated {
  const acc: Acc = { commands: [], dropped: false };
  translateOne(ctx, command, acc, 0);
  const seen = new Set<string>();
  const commands = acc.commands.filter((c) => {
    const key = JSON.stringify(c);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
  return { commands, dropped: acc.dropped };
}
