// The presses of a double click. The platform counts the presses of one
// sequence in the mouse events' `detail` (1 for the first, 2 for the second,
// and so on; 0 for a click made with a key). A list's first click can change
// what lies under the pointer: a folder lists its contents, the page of the
// list closes. The second press then lands on a row, or a view, that was not
// there when the sequence began; it belongs to the row the sequence began
// on, and what arrived under the pointer takes no part in it.
import { useMemo, useRef } from "react";

/** Whether a mouse or pointer event is a press after the first of a sequence. */
export const laterPress = (e: { readonly detail: number }) => e.detail > 1;

export interface ClickOrigin<K> {
  /**
   * Whether a click on the row `key` acts: a sequence's first click does,
   * and its row becomes the sequence's origin; a later one only on that row.
   */
  click(e: { readonly detail: number }, key: K): boolean;
  /**
   * Whether a double click on the row `key` acts: only on the row its
   * sequence began on; one that no click of the list began (sent by
   * assistive technology or a script) acts where it lands.
   */
  double(key: K): boolean;
}

/** The origin of the current click sequence among a list's rows, by their keys. */
export function useClickOrigin<K>(): ClickOrigin<K> {
  const origin = useRef<{ key: K } | null>(null);
  return useMemo(
    () => ({
      click(e, key) {
        if (!laterPress(e)) {
          origin.current = { key };
          return true;
        }
        return origin.current !== null && Object.is(origin.current.key, key);
      },
      double(key) {
        return origin.current === null || Object.is(origin.current.key, key);
      },
    }),
    [],
  );
}

const PRESS_EVENTS = ["pointerdown", "mousedown", "pointerup", "mouseup", "click", "auxclick", "dblclick"] as const;

/**
 * How near in time and place a press must come to the one before to belong
 * to its sequence, for pointer events that do not count presses (their
 * `detail` is 0 in some engines; the mouse events after them do count).
 */
const SEQUENCE_MS = 500;
const SEQUENCE_PX = 6;

/**
 * For a click that takes its view away (it closes the page it was on): the
 * later presses of its sequence reach nothing in `view`, until a press that
 * begins a new sequence. A click made with a key has no sequence.
 */
export function holdLaterPresses(e: MouseEvent, view: Window = window): void {
  if (e.detail === 0) return;
  let last = { x: e.clientX, y: e.clientY, at: e.timeStamp };
  let pointerHeld = false;
  const uncounted = (m: MouseEvent) =>
    m.detail === 0 && m.timeStamp - last.at <= SEQUENCE_MS && Math.hypot(m.clientX - last.x, m.clientY - last.y) <= SEQUENCE_PX;
  const swallow = (event: Event) => {
    const m = event as MouseEvent;
    let later = laterPress(m);
    if (m.type === "pointerdown") {
      later ||= (m as PointerEvent).pointerType === "mouse" && m.button === 0 && uncounted(m);
      pointerHeld = later;
    } else if (m.type === "pointerup") later ||= pointerHeld;
    if (later) {
      if (m.type === "pointerdown" || m.type === "mousedown") last = { x: m.clientX, y: m.clientY, at: m.timeStamp };
      event.stopImmediatePropagation();
      event.preventDefault();
    } else if (m.type === "pointerdown" || m.type === "mousedown") stop();
  };
  const stop = () => {
    for (const type of PRESS_EVENTS) view.removeEventListener(type, swallow, true);
  };
  for (const type of PRESS_EVENTS) view.addEventListener(type, swallow, true);
}
