// Transitions of the slides in focus: the slides a change applies to and the
// change itself, as the catalogue's transition rules give it.
import type { DravoCommand, Slide, Transition } from "../../model/generated";
import { changeTransition, type TransitionChange } from "../../show/catalogue";
import type { EditorStore } from "../editor_store";
import { command, oneStep, slides } from "./context";

/** Every selected slide when the current slide is one of two or more selected, else the current slide. */
export function transitionTargets(store: EditorStore): Slide[] {
  const s = store.getState();
  if (s.current === null) return [];
  const all = slides(store);
  const picked = s.slideSel.length >= 2 && s.slideSel.includes(s.current) ? s.slideSel : [s.current];
  return all.filter((x) => picked.includes(x.id));
}

const key = (t: Transition | null | undefined) => JSON.stringify(t ?? null);

/** Applies one transition change to the target slides; unchanged slides are skipped, equal results share a command; one step. */
export async function setTransition(store: EditorStore, change: TransitionChange): Promise<void> {
  const byResult = new Map<string, { transition: Transition | null; slides: number[] }>();
  for (const slide of transitionTargets(store)) {
    const next = changeTransition(slide.transition, change);
    if (key(next) === key(slide.transition)) continue;
    const k = key(next);
    const entry = byResult.get(k) ?? { transition: next, slides: [] };
    entry.slides.push(slide.id);
    byResult.set(k, entry);
  }
  const commands: DravoCommand[] = [...byResult.values()].map((r) => command("setTransition", { slides: r.slides, transition: r.transition }));
  await store.run(oneStep(commands));
}
