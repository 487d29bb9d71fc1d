// Turns a long touch press into a context-menu event, and swallows the
// mouse events the lift produces so that it selects nothing else.

const PRESS_MS = 500;
const SLOP_PX = 10;
const NATIVE_WINDOW_MS = 1500;
const LIFT_WINDOW_MS = 250;

/** Installs the translator on the window (capturing); the answer removes it. */
export function installLongPress(win: Window = window): () => void {
  let timer: ReturnType<typeof setTimeout> | null = null;
  let pointer: number | null = null;
  let start = { x: 0, y: 0 };
  let fired = false;
  let swallowNativeUntil = 0;
  let lift: { x: number; y: number; until: number } | null = null;

  const cancel = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  const onDown = (e: PointerEvent) => {
    if (e.pointerType !== "touch" || !e.isPrimary) {
      cancel();
      pointer = null;
      return;
    }
    cancel();
    pointer = e.pointerId;
    start = { x: e.clientX, y: e.clientY };
    fired = false;
    const target = e.target as Element | null;
    timer = setTimeout(() => {
      timer = null;
      if (!target || !target.isConnected) return;
      fired = true;
      swallowNativeUntil = performance.now() + NATIVE_WINDOW_MS;
      target.dispatchEvent(
        new MouseEvent("contextmenu", {
          bubbles: true, cancelable: true, composed: true, clientX: start.x, clientY: start.y, button: 2, buttons: 0,
        }),
      );
    }, PRESS_MS);
  };
  const onMove = (e: PointerEvent) => {
    if (e.pointerId !== pointer || timer === null) return;
    if (Math.hypot(e.clientX - start.x, e.clientY - start.y) > SLOP_PX) cancel();
  };
  const onUp = (e: PointerEvent) => {
    if (e.pointerId !== pointer) return;
    cancel();
    pointer = null;
    if (fired) lift = { x: e.clientX, y: e.clientY, until: performance.now() + LIFT_WINDOW_MS };
    fired = false;
  };
  const onContextMenu = (e: MouseEvent) => {
    if (!e.isTrusted) return;
    if (timer !== null) {
      // The platform opened its own menu: nothing more for this press.
      cancel();
      return;
    }
    if (performance.now() <= swallowNativeUntil) {
      swallowNativeUntil = 0;
      e.preventDefault();
      e.stopPropagation();
    }
  };
  const onMouse = (e: MouseEvent) => {
    if (!e.isTrusted || !lift) return;
    if (performance.now() > lift.until) {
      lift = null;
      return;
    }
    if (Math.hypot(e.clientX - lift.x, e.clientY - lift.y) > SLOP_PX) return;
    e.preventDefault();
    e.stopPropagation();
  };
  const opts = { capture: true } as const;
  win.addEventListener("pointerdown", onDown, opts);
  win.addEventListener("pointermove", onMove, opts);
  win.addEventListener("pointerup", onUp, opts);
  win.addEventListener("pointercancel", onUp, opts);
  win.addEventListener("contextmenu", onContextMenu, opts);
  for (const t of ["mousedown", "mouseup", "click"] as const) win.addEventListener(t, onMouse, opts);
  return () => {
    cancel();
    win.removeEventListener("pointerdown", onDown, opts);
    win.removeEventListener("pointermove", onMove, opts);
    win.removeEventListener("pointerup", onUp, opts);
    win.removeEventListener("pointercancel", onUp, opts);
    win.removeEventListener("contextmenu", onContextMenu, opts);
    for (const t of ["mousedown", "mouseup", "click"] as const) win.removeEventListener(t, onMouse, opts);
  };
}
