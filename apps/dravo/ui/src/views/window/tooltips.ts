// The window's one tooltip, drawn by the page from the `title` of the
// element under the pointer (the shell keeps the webview's own tooltips
// off). It shows after the hover delay, lies inside the window, and goes
// away as soon as what it described is acted on or gone: a press, a key,
// a wheel or a scroll, the element taken out of the page or hidden, or its
// popup opened (aria-expanded="true"). After a press or a key it stays
// away until the pointer moves to another element. The `title` stays where
// it is: it still names or describes the element to assistive technology,
// and the drawn tooltip is hidden from it.

/** The hover delay, as the desktop's own tooltips have it. */
export const TOOLTIP_DELAY_MS = 500;
/** Moving from one tooltip to the next within this time shows the next at once. */
const BROWSE_MS = 400;
/** The room kept between the tooltip and the window's edges, and below the pointer for its cursor. */
const MARGIN = 4;
const CURSOR = 20;
/** An element taller than this places the tooltip by the pointer, not below the element. */
const TALL = 64;

export const TOOLTIP_TESTID = "tooltip";

const CLASS =
  "pointer-events-none fixed z-[1000] max-w-[min(24rem,calc(100vw-8px))] whitespace-pre-line break-words rounded border border-ui-border bg-ui-panel px-1.5 py-0.5 text-xs leading-4 text-ui-fg shadow-md";

/** The element whose tooltip the pointer at `target` asks for: the nearest one with a title. */
function titled(target: EventTarget | null): Element | null {
  const el = target instanceof Element ? target : target instanceof Node ? target.parentElement : null;
  const found = el?.closest("[title]") ?? null;
  return found && (found.getAttribute("title") ?? "").trim() !== "" ? found : null;
}

/**
 * Where a tooltip of `size` goes for an element at `box` with the pointer
 * at `pointer`, in a window of `view`: below the element (below the pointer
 * for a tall one), centred on the pointer, moved above when the room below
 * is short, and kept inside the window.
 */
export function placeTooltip(
  box: { readonly top: number; readonly bottom: number },
  pointer: { readonly x: number; readonly y: number },
  size: { readonly width: number; readonly height: number },
  view: { readonly width: number; readonly height: number },
): { left: number; top: number } {
  const tall = box.bottom - box.top > TALL;
  const below = tall ? pointer.y + CURSOR : box.bottom + MARGIN;
  const above = (tall ? pointer.y - MARGIN : box.top - MARGIN) - size.height;
  const top = below + size.height <= view.height - MARGIN || above < MARGIN ? below : above;
  const clamp = (v: number, hi: number) => Math.max(MARGIN, Math.min(v, hi - MARGIN));
  return { left: clamp(pointer.x - size.width / 2, view.width - size.width), top: clamp(top, view.height - size.height) };
}

/** Draws the tooltips of `doc`; answers the uninstaller. */
export function trackTooltips(doc: Document = document): () => void {
  const win = doc.defaultView ?? window;
  let tip: HTMLDivElement | null = null;
  /** The element the pointer is on, whose tooltip is pending or shown. */
  let target: Element | null = null;
  /** An element whose tooltip a press or key dismissed: none again until the pointer leaves it. */
  let spent: Element | null = null;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let shownAt = -Infinity;
  let pointer = { x: 0, y: 0 };

  const gone = new MutationObserver(() => {
    if (!target) return;
    if (!target.isConnected || target.getClientRects().length === 0 || titled(target) !== target) forget();
    else if (target.getAttribute("aria-expanded") === "true") dismiss();
    else if (tip?.isConnected && tip.textContent !== target.getAttribute("title")) tip.textContent = target.getAttribute("title");
  });

  const hide = () => {
    clearTimeout(timer);
    timer = undefined;
    if (tip?.isConnected) {
      tip.remove();
      shownAt = win.performance.now();
    }
  };
  /** The pointer left, or its element went away. */
  const forget = () => {
    hide();
    target = null;
    gone.disconnect();
  };
  /** Acted on: hidden, and not shown again while the pointer stays on it. */
  const dismiss = () => {
    spent = target;
    forget();
  };

  const show = () => {
    timer = undefined;
    if (!target || !target.isConnected || target.getAttribute("aria-expanded") === "true") return;
    if (!tip) {
      tip = doc.createElement("div");
      tip.dataset.testid = TOOLTIP_TESTID;
      tip.setAttribute("aria-hidden", "true");
      tip.className = CLASS;
    }
    tip.textContent = target.getAttribute("title");
    // In a full-screen show only the full-screen element is drawn.
    (doc.fullscreenElement ?? doc.body).append(tip);
    tip.style.left = "0px";
    tip.style.top = "0px";
    const size = tip.getBoundingClientRect();
    const at = placeTooltip(target.getBoundingClientRect(), pointer, size, { width: doc.documentElement.clientWidth || win.innerWidth, height: doc.documentElement.clientHeight || win.innerHeight });
    tip.style.left = `${at.left}px`;
    tip.style.top = `${at.top}px`;
  };

  // Only a move of the pointer starts one: an element that comes under a
  // resting pointer (a popup closed over it) shows none until it moves.
  const onMove = (e: PointerEvent) => {
    if (e.pointerType === "touch" || e.buttons !== 0) {
      forget();
      return;
    }
    pointer = { x: e.clientX, y: e.clientY };
    const el = titled(e.target);
    if (el === target) return;
    const browsing = tip?.isConnected === true || win.performance.now() - shownAt < BROWSE_MS;
    forget();
    if (el !== spent) spent = null;
    if (!el || el === spent) return;
    target = el;
    gone.observe(doc, { childList: true, subtree: true, attributes: true, attributeFilter: ["title", "aria-expanded", "hidden", "class", "style"] });
    timer = setTimeout(show, browsing ? 0 : TOOLTIP_DELAY_MS);
  };
  const onOut = (e: PointerEvent) => {
    // The pointer left the window.
    if (e.relatedTarget === null) forget();
  };
  const onAct = () => {
    if (target) dismiss();
  };
  const onBlur = () => forget();

  const acts = ["pointerdown", "keydown", "wheel", "scroll"] as const;
  win.addEventListener("pointermove", onMove, true);
  win.addEventListener("pointerout", onOut, true);
  for (const type of acts) win.addEventListener(type, onAct, { capture: true, passive: true });
  win.addEventListener("blur", onBlur);
  return () => {
    forget();
    win.removeEventListener("pointermove", onMove, true);
    win.removeEventListener("pointerout", onOut, true);
    for (const type of acts) win.removeEventListener(type, onAct, { capture: true });
    win.removeEventListener("blur", onBlur);
  };
}
