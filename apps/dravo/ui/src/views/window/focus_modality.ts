// Whether the user is working the page by keyboard: set on a key press, cleared
// by the pointer. While it is set every focused control shows the focus ring,
// also where the focus was moved there by the page (a dialog's first button,
// a region entered with F6), which the browser's own heuristic may not mark.

export const KEYBOARD_ATTRIBUTE = "data-keyboard-focus";

/** Keeps the root's keyboard mark in line with the last input; answers the uninstaller. */
export function trackFocusModality(doc: Document = document): () => void {
  const root = doc.documentElement;
  const onKey = (e: KeyboardEvent) => {
    if (e.isComposing) return;
    root.setAttribute(KEYBOARD_ATTRIBUTE, "");
  };
  const onPointer = () => root.removeAttribute(KEYBOARD_ATTRIBUTE);
  const win = doc.defaultView ?? window;
  win.addEventListener("keydown", onKey, true);
  win.addEventListener("pointerdown", onPointer, true);
  win.addEventListener("mousedown", onPointer, true);
  return () => {
    win.removeEventListener("keydown", onKey, true);
    win.removeEventListener("pointerdown", onPointer, true);
    win.removeEventListener("mousedown", onPointer, true);
    root.removeAttribute(KEYBOARD_ATTRIBUTE);
  };
}
