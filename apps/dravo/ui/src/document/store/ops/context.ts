// What the editing operations share: the slide and shapes they act on and
// the one way they send a change.
import { Cmd, type DravoCommand, type Shape, type Slide, type TextBody } from "../../../platform/model/generated";
import type { StoreCore } from "../store_core";
import type { RunResult } from "../store_options";
import { allShapes } from "../state";
import { designSlide } from "../master/design_slide";

/** One command, or the list as one compound step; null for none. */
export function oneStep(commands: readonly DravoCommand[]): DravoCommand | null {
  if (commands.length === 0) return null;
  if (commands.length === 1) return commands[0];
  return Cmd.compound({ commands: [...commands] });
}

export function slides(store: StoreCore): Slide[] {
  return store.getState().pres?.slides ?? [];
}

/** The current slide, or in master view the design slide of the master or layout edited. */
export function currentSlide(store: StoreCore): Slide | null {
  const s = store.getState();
  if (s.pres && s.masterView) return designSlide(s.pres, s.masterView, store.translate);
  if (!s.pres || s.current === null) return null;
  return s.pres.slides.find((x) => x.id === s.current) ?? null;
}

/** The selected top-level shapes of the current slide, in slide order. */
export function selectedShapes(store: StoreCore): Shape[] {
  const sel = new Set(store.getState().selection);
  return (currentSlide(store)?.shapes ?? []).filter((s) => sel.has(s.id));
}

/** A shape of the current slide, groups searched. */
export function shapeById(store: StoreCore, id: number): Shape | null {
  for (const s of allShapes(currentSlide(store)?.shapes)) if (s.id === id) return s;
  return null;
}

/** An autoshape's text body, or null (other kinds have none). */
export function textBodyOf(shape: Shape | null | undefined): TextBody | null {
  return shape?.kind.kind === "auto" ? (shape.kind.value.text ?? null) : null;
}

/** Sends one step after finishing a running text edit, with the autofit upkeep it causes. */
export async function runAfterEdit(store: StoreCore, cmd: DravoCommand | null): Promise<RunResult | null> {
  if (!cmd) return null;
  await store.finishTextEdit();
  return store.run(store.withAutofit(cmd));
}

/** The real id a temporary one became, or the id itself. */
export function realId(result: RunResult, temp: number): number {
  return result.idMap.get(temp) ?? temp;
}

