// What the animation pane shows for a slide's animations: one row per
// animation in playing order with its click number, the heading before each
// run of animations started by the same trigger, and the labels a row
// carries. Moves go through the store's move rule; a drop through
// `dropIndex`, so the pane and the ribbon move animations alike.

import type { Animation, AnimationTrigger, Shape } from "../../../platform/model/generated";
import { clickNumbers, effectLabel, triggerLabel } from "../../../render/effects/catalogue";
import { allShapes } from "../../../document/store/state";

export type Translate = (key: string, params?: Record<string, string | number>) => string;

/** What the number column shows: the click number, a clock for "after previous", or nothing. */
export type RowMark = { readonly kind: "click"; readonly n: number } | { readonly kind: "after" } | { readonly kind: "none" };

export interface AnimationRow {
  readonly id: number;
  readonly index: number;
  /** The click number within the row's trigger group (also where none is shown). */
  readonly click: number;
  readonly mark: RowMark;
  /** The trigger heading shown before this row, if any. */
  readonly heading: string | null;
  readonly shapeName: string;
  readonly effectName: string;
  readonly byParagraph: boolean;
  /** The row's accessible name and tooltip. */
  readonly label: string;
  readonly tooltip: string;
}

const triggerOf = (a: Pick<Animation, "trigger">): AnimationTrigger => a.trigger ?? "onClick";

/** A shape's name, or "Shape {n}" with its id when it has none. */
export function shapeLabel(shape: Pick<Shape, "id" | "name"> | undefined, id: number, t: Translate): string {
  const name = shape?.name?.trim();
  return name ? shape!.name! : t("dravo.shapeN", { n: id });
}

/** The mark of the animation at `index`: click number for "onClick" and the first, a clock for other "afterPrevious". */
export function rowMark(animations: readonly Pick<Animation, "trigger" | "startOn">[], index: number, numbers = clickNumbers(animations)): RowMark {
  const trigger = triggerOf(animations[index]);
  if (trigger === "onClick" || index === 0) return { kind: "click", n: numbers[index] };
  if (trigger === "afterPrevious") return { kind: "after" };
  return { kind: "none" };
}

const sameJson = (a: unknown, b: unknown) => JSON.stringify(a ?? null) === JSON.stringify(b ?? null);

/** The trigger heading's name: the clicked shape's name or the bookmark's. */
function triggerName(startOn: NonNullable<Animation["startOn"]>, shapes: readonly Shape[], t: Translate): string {
  if (startOn.kind === "bookmark") return startOn.value.name;
  const shape = [...allShapes(shapes)].find((s) => s.id === startOn.value);
  return shapeLabel(shape, startOn.value, t);
}

/** The pane's rows for a slide's animations and shapes. */
export function animationRows(animations: readonly Animation[], shapes: readonly Shape[], t: Translate): AnimationRow[] {
  const numbers = clickNumbers(animations);
  const byId = new Map<number, Shape>();
  for (const s of allShapes(shapes)) byId.set(s.id, s);
  return animations.map((a, index) => {
    const previous = index > 0 ? animations[index - 1] : null;
    const heading = a.startOn != null && (previous === null || !sameJson(previous.startOn, a.startOn))
      ? t("dravo.paneTrigger", { name: triggerName(a.startOn, shapes, t) })
      : null;
    const shapeName = shapeLabel(byId.get(a.shape), a.shape, t);
    const effectName = t(effectLabel(a.effect, a.kind));
    return {
      id: a.id,
      index,
      click: numbers[index],
      mark: rowMark(animations, index, numbers),
      heading,
      shapeName,
      effectName,
      byParagraph: a.build != null,
      label: `${numbers[index]} ${shapeName}: ${effectName}`,
      tooltip: `${t(triggerLabel(triggerOf(a)))} – ${effectName}`,
    };
  });
}

/** What a key on the list does; null lets the key pass on. */
export type ListKeyAction =
  | { readonly kind: "select"; readonly id: number }
  | { readonly kind: "move"; readonly step: 1 | -1 }
  | { readonly kind: "remove"; readonly id: number }
  | { readonly kind: "consume" };

export function listKeyAction(key: string, alt: boolean, ids: readonly number[], selected: number | null): ListKeyAction | null {
  const at = selected === null ? -1 : ids.indexOf(selected);
  if (key === "ArrowDown" || key === "ArrowUp") {
    const step = key === "ArrowDown" ? 1 : -1;
    if (alt) return { kind: "move", step };
    if (ids.length === 0) return { kind: "consume" };
    const next = at < 0 ? 0 : Math.min(ids.length - 1, Math.max(0, at + step));
    return { kind: "select", id: ids[next] };
  }
  if (key === "Delete" || key === "Backspace") return at < 0 ? { kind: "consume" } : { kind: "remove", id: ids[at] };
  return null;
}

/** The drop place for a pointer at `y`: the first row whose vertical middle lies below it, else the row count. */
export function dropPlace(rowMiddles: readonly number[], y: number): number {
  const i = rowMiddles.findIndex((m) => m > y);
  return i < 0 ? rowMiddles.length : i;
}
