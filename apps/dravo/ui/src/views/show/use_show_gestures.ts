// The player's pointer gestures: a click on the left or right half (thirds
// after a touch), a swipe, a tap, and a long press that opens the show menu.

import { useRef, useState } from "react";

import { clickAction, swipeAction, type ShowAction } from "./navigation";
import type { PlayerRefs } from "./player_refs";
import { navigationBlocked } from "./tools";

const TOUCH_WINDOW_MS = 800;

export interface ShowGestures {
  readonly onPointerDown: (e: React.PointerEvent) => void;
  readonly onPointerUp: (e: React.PointerEvent) => void;
  readonly onClick: (e: React.MouseEvent) => void;
  readonly onContextMenu: (e: React.MouseEvent) => void;
  /** The show menu a long press opened. */
  readonly touchMenu: boolean;
  readonly setTouchMenu: (open: boolean) => void;
}

/** The gestures over the show; in the audience window (`mirrored`) clicks alone, sent back as actions. */
export function useShowGestures(refs: PlayerRefs, mirrored: boolean, ended: boolean, dispatch: (a: ShowAction) => void): ShowGestures {
  const [touchMenu, setTouchMenu] = useState(false);
  const touch = useRef<{ downAt: number; x: number; y: number; swipeAt: number; tap: ReturnType<typeof setTimeout> | null }>({ downAt: -1e9, x: 0, y: 0, swipeAt: -1e9, tap: null });
  const clickAt = (clientX: number, thirds: boolean) => dispatch(clickAction(clientX, window.innerWidth || 1, thirds));
  const onPointerDown = (e: React.PointerEvent) => {
    if (mirrored || e.pointerType !== "touch" || !e.isPrimary) return;
    touch.current.downAt = performance.now();
    touch.current.x = e.clientX;
    touch.current.y = e.clientY;
  };
  const onPointerUp = (e: React.PointerEvent) => {
    if (mirrored || navigationBlocked(refs.tools.current) || e.pointerType !== "touch" || !e.isPrimary) return;
    const tc = touch.current;
    const dx = e.clientX - tc.x, dy = e.clientY - tc.y;
    const swipe = swipeAction(dx, dy);
    if (swipe) {
      tc.swipeAt = performance.now();
      dispatch(swipe);
      return;
    }
    if (Math.hypot(dx, dy) <= 10 && performance.now() - tc.downAt < 500) {
      const x = e.clientX;
      if (tc.tap) clearTimeout(tc.tap);
      tc.tap = setTimeout(() => {
        tc.tap = null;
        clickAt(x, true);
      }, 350);
    }
  };
  // A long press (a context menu soon after a touch went down) opens the show menu.
  const onContextMenu = (e: React.MouseEvent) => {
    if (mirrored || performance.now() - touch.current.downAt > 1500) return;
    e.preventDefault();
    setTouchMenu(true);
  };
  const onClick = (e: React.MouseEvent) => {
    const tc = touch.current;
    const now = performance.now();
    if (now - tc.swipeAt < 600 || navigationBlocked(refs.tools.current) || refs.closing.current) return;
    if (tc.tap) {
      clearTimeout(tc.tap);
      tc.tap = null;
    }
    if (ended) {
      dispatch({ type: "next" });
      return;
    }
    const fromTouch = (e.nativeEvent as PointerEvent).pointerType === "touch" || now - tc.downAt < TOUCH_WINDOW_MS;
    clickAt(e.clientX, fromTouch);
  };
  return { onPointerDown, onPointerUp, onClick, onContextMenu, touchMenu, setTouchMenu };
}
