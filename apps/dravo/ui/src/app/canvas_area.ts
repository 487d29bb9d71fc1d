// The canvas area's own measures: its size, measured before the paint when
// the regions around it change, and the touch gestures on it (pinch zoom
// of the fitted stage, one-finger panning of a scrolling area).

import { useEffect, useLayoutEffect, useRef, useState } from "react";

import { clampTouchZoom } from "../views/stage/stage_size";

/**
 * The element's size. Measured before the paint whenever `layout` (what
 * the regions around it show) changes: the observer tells a change only a
 * frame later, and a slide drawn at the old size in between is drawn twice
 * (the slide list that comes with the first document narrows the area, the
 * notes pane an opened document shows changes it).
 */
export function useElementSize(ref: React.RefObject<HTMLElement | null>, layout: string) {
  const [size, setSize] = useState({ width: 0, height: 0 });
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const width = el.clientWidth;
    const height = el.clientHeight;
    setSize((old) => (old.width === width && old.height === height ? old : { width, height }));
  }, [ref, layout]);
  useEffect(() => {
    const el = ref.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const o = new ResizeObserver(() => setSize({ width: el.clientWidth, height: el.clientHeight }));
    o.observe(el);
    return () => o.disconnect();
  }, [ref]);
  return size;
}

interface Pinch {
  kind: "zoom" | "pan";
  d0: number;
  z0: number;
  x: number;
  y: number;
  left: number;
  top: number;
}

const distance = (a: Touch, b: Touch) => Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);

/** Pinch zoom of the fitted stage and one-finger panning of a scrolling canvas area. */
export function usePinch(area: React.RefObject<HTMLDivElement | null>, host: React.RefObject<HTMLDivElement | null>, zoom: number, setZoom: (z: number) => void) {
  const latest = useRef(zoom);
  latest.current = zoom;
  const focus = useRef<{ fx: number; fy: number; cx: number; cy: number } | null>(null);
  useEffect(() => {
    const el = area.current;
    if (!el) return;
    let g: Pinch | null = null;
    const start = (e: TouchEvent) => {
      if (e.touches.length === 2) {
        e.preventDefault();
        g = { kind: "zoom", d0: Math.max(1, distance(e.touches[0], e.touches[1])), z0: latest.current, x: 0, y: 0, left: 0, top: 0 };
      } else if (e.touches.length === 1) {
        const scrolls = el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1;
        const t = e.touches[0];
        g = scrolls ? { kind: "pan", d0: 0, z0: 0, x: t.clientX, y: t.clientY, left: el.scrollLeft, top: el.scrollTop } : null;
      }
    };
    const move = (e: TouchEvent) => {
      if (!g) return;
      if (g.kind === "pan" && e.touches.length === 1) {
        if (e.cancelable) e.preventDefault();
        const t = e.touches[0];
        el.scrollLeft = g.left - (t.clientX - g.x);
        el.scrollTop = g.top - (t.clientY - g.y);
      } else if (g.kind === "zoom" && e.touches.length >= 2) {
        if (e.cancelable) e.preventDefault();
        const a = e.touches[0];
        const b = e.touches[1];
        const z = clampTouchZoom(g.z0 * (distance(a, b) / g.d0));
        if (z === latest.current) return;
        const h = host.current?.getBoundingClientRect();
        const r = el.getBoundingClientRect();
        const mx = (a.clientX + b.clientX) / 2;
        const my = (a.clientY + b.clientY) / 2;
        focus.current = h && h.width > 0 && h.height > 0 ? { fx: (mx - h.left) / h.width, fy: (my - h.top) / h.height, cx: mx - r.left, cy: my - r.top } : null;
        latest.current = z;
        setZoom(z);
      }
    };
    const end = (e: TouchEvent) => {
      if (g && (e.touches.length === 0 || g.kind === "zoom")) g = null;
    };
    el.addEventListener("touchstart", start, { passive: false });
    el.addEventListener("touchmove", move, { passive: false });
    el.addEventListener("touchend", end);
    el.addEventListener("touchcancel", end);
    return () => {
      el.removeEventListener("touchstart", start);
      el.removeEventListener("touchmove", move);
      el.removeEventListener("touchend", end);
      el.removeEventListener("touchcancel", end);
    };
  }, [area, host, setZoom]);
  // Keep the pinched point under the fingers once the new size is laid out.
  useLayoutEffect(() => {
    const f = focus.current;
    const el = area.current;
    const h = host.current?.getBoundingClientRect();
    if (!f || !el || !h) return;
    focus.current = null;
    const r = el.getBoundingClientRect();
    el.scrollLeft += h.left + f.fx * h.width - (r.left + f.cx);
    el.scrollTop += h.top + f.fy * h.height - (r.top + f.cy);
  }, [zoom, area, host]);
}
