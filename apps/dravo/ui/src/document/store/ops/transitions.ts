// Transitions of the slides in focus: the slides a change applies to, the
// change itself as the catalogue's transition rules give it, copying the
// current slide's transition to every slide, and the transition sound.
import { Cmd, type DravoCommand, type SetTransitionSound, type Slide, type Transition } from "../../../platform/model/generated";
import { sameValue } from "../../../platform/model/same_value";
import { changeTransition, type TransitionChange } from "../../../render/effects/catalogue";
import type { StoreCore } from "../store_core";
import { currentSlide, oneStep, slides } from "./context";

/** Every selected slide when the current slide is one of two or more selected, else the current slide. */
export function transitionTargets(store: StoreCore): Slide[] {
  const s = store.getState();
  if (s.current === null) return [];
  const all = slides(store);
  const picked = s.slideSel.length >= 2 && s.slideSel.includes(s.current) ? s.slideSel : [s.current];
  return all.filter((x) => picked.includes(x.id));
}

/**
 * One "setTransition" per distinct new transition, for the slides whose
 * transition changes; a transition read from the core counts as unchanged
 * whatever the order of its fields.
 */
function transitionCommands(targets: readonly Slide[], next: (slide: Slide) => Transition | null): DravoCommand[] {
  const byResult: { transition: Transition | null; slides: number[] }[] = [];
  for (const slide of targets) {
    const result = next(slide);
    if (sameValue(result, slide.transition ?? null)) continue;
    const entry = byResult.find((r) => sameValue(r.transition, result));
    if (entry) entry.slides.push(slide.id);
    else byResult.push({ transition: result, slides: [slide.id] });
  }
  return byResult.map((r) => Cmd.setTransition({ slides: r.slides, transition: r.transition }));
}

/** Applies one transition change to the target slides; unchanged slides are skipped, equal results share a command; one step. */
export async function setTransition(store: StoreCore, change: TransitionChange): Promise<void> {
  await store.run(oneStep(transitionCommands(transitionTargets(store), (slide) => changeTransition(slide.transition, change))));
}

/** Gives every slide the current slide's transition; one step. */
export async function applyTransitionToAll(store: StoreCore): Promise<void> {
  const slide = currentSlide(store);
  if (!slide) return;
  await store.run(Cmd.applyTransitionToAll({ from: slide.id }));
}

/** A transition sound choice: none, stop the previous sound, or a sound file. */
export type SoundChoice =
  | { readonly kind: "none" }
  | { readonly kind: "stop" }
  | { readonly kind: "file"; readonly contentType: string; readonly bytesBase64: string };

/** Sets the sound of the target slides; a file keeps the first slide's loop setting. One step. */
export async function setTransitionSound(store: StoreCore, choice: SoundChoice): Promise<void> {
  const targets = transitionTargets(store);
  if (targets.length === 0) return;
  const first = targets[0].transition?.sound;
  const loop = first?.kind === "play" && first.value.loop === true;
  const slides = targets.map((s) => s.id);
  const fields: SetTransitionSound =
    choice.kind === "file"
      ? { slides, contentType: choice.contentType || "audio/wav", bytesBase64: choice.bytesBase64, loop }
      : choice.kind === "stop"
        ? { slides, stopPrevious: true }
        : { slides };
  await store.run(Cmd.setTransitionSound(fields));
}

/** Turns looping of the sound file on or off on the target slides that play one; one step. */
export async function setTransitionSoundLoop(store: StoreCore, on: boolean): Promise<void> {
  const playing = transitionTargets(store).filter((s) => s.transition?.sound?.kind === "play");
  const commands = transitionCommands(playing, (slide) => {
    const t = slide.transition!;
    const sound = t.sound as Extract<NonNullable<Transition["sound"]>, { kind: "play" }>;
    const value = { ...sound.value };
    if (on) value.loop = true;
    else delete value.loop;
    return { ...t, sound: { kind: "play", value } };
  });
  await store.run(oneStep(commands));
}
