// Animations of the current slide: which ones the selection targets,
// applying and adding effects, changing, removing and reordering them, the
// animation painter, custom motion paths and the preview.
import { Cmd, type Animation, type DravoCommand } from "../../../platform/model/generated";
import { defaultEffectDuration, effectChangePatch, movedAnimationOrder } from "../../../render/effects/catalogue";
import type { StoreCore } from "../store_core";
import { topShapeOf } from "./arrange";
import { currentSlide, oneStep, realId, selectedShapes } from "./context";

function addCommand(slide: number, a: Animation & { temp: number }): DravoCommand {
  const { temp, ...animation } = a;
  return Cmd.addAnimation({ slide, animation, newId: temp });
}

const animationsOf = (store: StoreCore): Animation[] => currentSlide(store)?.animations ?? [];

function topOf(store: StoreCore, a: Animation): number | null {
  return topShapeOf(currentSlide(store)?.shapes ?? [], a.shape);
}

/** The selected animation when its shape is selected, else every animation of the selected shapes. */
export function targetAnimations(store: StoreCore): Animation[] {
  const s = store.getState();
  const all = animationsOf(store);
  const chosen = all.find((a) => a.id === s.animSelection);
  if (chosen) {
    const top = topOf(store, chosen);
    if (top !== null && s.selection.includes(top)) return [chosen];
  }
  return all.filter((a) => {
    const top = topOf(store, a);
    return top !== null && s.selection.includes(top);
  });
}

/** An effect choice: its class and effect; duration and directions default to the catalogue's. */
export interface EffectChoice {
  readonly kind: Animation["kind"];
  readonly effect: Animation["effect"];
  readonly durationMs?: number;
  readonly directions?: readonly string[];
}

const durationOf = (choice: EffectChoice): number => choice.durationMs ?? defaultEffectDuration(choice.effect);

function changeTo(a: Animation, choice: EffectChoice): Record<string, unknown> {
  const patch: Record<string, unknown> = { ...effectChangePatch(a, choice.kind, choice.effect) };
  if (patch.durationMs !== undefined) patch.durationMs = durationOf(choice);
  if (choice.directions) {
    if (a.direction && !choice.directions.includes(a.direction)) patch.direction = null;
    else delete patch.direction;
  }
  return patch;
}

/** A new animation: the record's id is the core's to give, the temporary one goes beside it as `newId`. */
function newAnimation(store: StoreCore, shape: number, choice: EffectChoice, extra: Partial<Animation> = {}): Animation & { temp: number } {
  return { temp: store.nextTempId(), id: 0, shape, kind: choice.kind, effect: choice.effect, trigger: "onClick", delayMs: 0, durationMs: durationOf(choice), ...extra };
}

/** Applies an effect to the target (null removes their animations); one step. */
export async function applyEffect(store: StoreCore, choice: EffectChoice | null): Promise<void> {
  const slide = currentSlide(store);
  if (!slide) return;
  if (choice === null) {
    await store.run(oneStep(targetAnimations(store).map((a) => Cmd.removeAnimation({ id: a.id }))));
    return;
  }
  const all = animationsOf(store);
  const picked = all.find((a) => a.id === store.getState().animSelection);
  const commands: DravoCommand[] = [];
  const added: number[] = [];
  if (picked && targetAnimations(store).length === 1 && targetAnimations(store)[0] === picked) {
    commands.push(Cmd.updateAnimation({ id: picked.id, patch: changeTo(picked, choice) }));
  } else {
    for (const shape of selectedShapes(store)) {
      const first = all.find((a) => a.shape === shape.id);
      if (first) commands.push(Cmd.updateAnimation({ id: first.id, patch: changeTo(first, choice) }));
      else {
        const animation = newAnimation(store, shape.id, choice);
        added.push(animation.temp);
        commands.push(addCommand(slide.id, animation));
      }
    }
  }
  const r = await store.run(oneStep(commands));
  if (r && added.length === 1 && selectedShapes(store).length === 1) store.set({ animSelection: realId(r, added[0]) });
}

/** Adds one animation per selected shape and selects the last; one step. */
export async function addAnimation(store: StoreCore, choice: EffectChoice): Promise<void> {
  const slide = currentSlide(store);
  const shapes = selectedShapes(store);
  if (!slide || shapes.length === 0) return;
  const anims = shapes.map((s) => newAnimation(store, s.id, choice));
  const r = await store.run(oneStep(anims.map((animation) => addCommand(slide.id, animation))));
  if (r) store.set({ animSelection: realId(r, anims[anims.length - 1].temp) });
}

export async function updateAnimations(store: StoreCore, patch: Record<string, unknown>): Promise<void> {
  await store.run(oneStep(targetAnimations(store).map((a) => Cmd.updateAnimation({ id: a.id, patch }))));
}

export function setStartOn(store: StoreCore, startOn: unknown | null): Promise<void> {
  return updateAnimations(store, { startOn });
}

export async function removeAnimation(store: StoreCore, id: number): Promise<void> {
  if (!animationsOf(store).some((a) => a.id === id)) return;
  await store.run(Cmd.removeAnimation({ id }));
}

export async function reorderAnimation(store: StoreCore, id: number, index: number): Promise<void> {
  const all = animationsOf(store);
  const from = all.findIndex((a) => a.id === id);
  if (from < 0 || !Number.isInteger(index) || index < 0 || index >= all.length || index === from) return;
  await store.run(Cmd.reorderAnimation({ id, index }));
}

/** The order after moving the selected animation one click step, or null when it cannot move. */
function movedOrder(store: StoreCore, step: 1 | -1): number[] | null {
  const id = store.getState().animSelection;
  return id === null ? null : movedAnimationOrder(animationsOf(store), id, step);
}

export function canMoveAnimation(store: StoreCore, step: 1 | -1): boolean {
  return movedOrder(store, step) !== null;
}

export async function moveAnimation(store: StoreCore, step: 1 | -1): Promise<void> {
  const slide = currentSlide(store);
  const order = movedOrder(store, step);
  if (!slide || !order) return;
  await store.run(Cmd.setAnimationOrder({ slide: slide.id, order }));
}

export async function selectAnimation(store: StoreCore, id: number | null): Promise<void> {
  const a = animationsOf(store).find((x) => x.id === id);
  if (!a) {
    store.set({ animSelection: null });
    return;
  }
  await store.finishTextEdit();
  const top = topOf(store, a);
  store.set({ animSelection: a.id, selection: top === null ? [] : [top] });
}

export function toggleAnimationPainter(store: StoreCore, sticky = false): void {
  const s = store.getState();
  if (s.painter) {
    store.set({ painter: null });
    return;
  }
  const source = s.selection.length === 1 ? s.selection[0] : null;
  if (source === null || !animationsOf(store).some((a) => a.shape === source)) return;
  store.set({ painter: { source, sticky } });
}

export function armCustomPath(store: StoreCore, on = true): boolean {
  if (on && store.getState().selection.length === 0) return false;
  store.set({ pathDraw: on });
  return true;
}

/** Disarms path drawing and gives every selected shape that motion path; one step. */
export async function finishCustomPath(store: StoreCore, path: string, durationMs = 2000): Promise<void> {
  store.set({ pathDraw: false });
  const slide = currentSlide(store);
  const shapes = selectedShapes(store);
  if (!slide || shapes.length === 0) return;
  const anims = shapes.map((s) => newAnimation(store, s.id, { kind: "path", effect: "pathCustom", durationMs }, { path }));
  const r = await store.run(Cmd.compound({ commands: anims.map((animation) => addCommand(slide.id, animation)) }));
  if (r) store.set({ animSelection: realId(r, anims[anims.length - 1].temp) });
}

export async function startPreview(store: StoreCore, kind = "animations"): Promise<void> {
  if (!currentSlide(store)) return;
  await store.finishTextEdit();
  store.set({ preview: { kind, seq: (store.getState().preview?.seq ?? 0) + 1 } });
}

/** A path animation's new motion path; one updateAnimation. */
export async function setAnimationPath(store: StoreCore, id: number, path: string): Promise<void> {
  const anim = animationsOf(store).find((a) => a.id === id);
  if (!anim || (anim as { path?: string | null }).path === path) return;
  await store.run(Cmd.updateAnimation({ id, patch: { path } }));
}

/** Ends the preview on the editing canvas. */
export function endPreview(store: StoreCore): void {
  if (store.getState().preview) store.set({ preview: null });
}
