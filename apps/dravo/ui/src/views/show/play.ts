// The frame loop that plays click groups on a drawn slide: items laid end
// to end, one pass over the running items per display frame, each layer
// drawn once per frame. Cancelling finishes every item at once, before the
// caller goes on.

import type Konva from "konva";

import type { AnimationClass } from "../../platform/model/generated";
import { applyParagraphFrame, applyShapeFrame, baseOf, dropClip, shapeNodeOf, showParagraphs, type Frame, type NodeBase } from "./nodes";

export interface PlayItem {
  shape: number;
  cls: AnimationClass;
  /** ms from the start of its group */
  start: number;
  end: number;
  loop: boolean;
  rewind: boolean;
  paras?: readonly number[];
  bg?: boolean;
  /** The item's appearance at progress p (0..1) against the node's base; null leaves the node alone. */
  frame(p: number, base: NodeBase): Frame | null;
}

export interface PlayGroup {
  items: readonly PlayItem[];
  durationMs: number;
}

export interface FrameClock {
  now(): number;
  request(cb: (t: number) => void): number;
  cancel(handle: number): void;
}

export const pageClock: FrameClock = {
  now: () => performance.now(),
  request: (cb) => requestAnimationFrame(cb),
  cancel: (h) => cancelAnimationFrame(h),
};

interface Running {
  item: PlayItem;
  at: number;
  end: number;
  node: Konva.Group | null;
  begun: boolean;
  finished: boolean;
}

function itemFrame(r: Running, p: number): void {
  const node = r.node;
  if (!node) return;
  let f: Frame | null;
  try {
    f = r.item.frame(p, baseOf(node));
  } catch {
    f = null;
  }
  if (!f) return;
  if (r.item.paras && r.item.paras.length > 0) applyParagraphFrame(node, r.item.paras, f);
  else applyShapeFrame(node, f);
}

function begin(r: Running): void {
  r.begun = true;
  const node = r.node;
  if (!node) return;
  baseOf(node);
  if (r.item.cls !== "entrance") return;
  const paras = r.item.paras;
  if (paras && paras.length > 0) {
    showParagraphs(node, paras, true);
    if (!r.item.bg) node.visible(true);
  } else {
    node.visible(true);
  }
}

function finish(r: Running): void {
  if (!r.begun) begin(r);
  r.finished = true;
  const node = r.node;
  if (!node) return;
  itemFrame(r, 1);
  dropClip(node);
  if (r.item.cls === "exit" && !r.item.rewind) {
    const paras = r.item.paras;
    if (paras && paras.length > 0) showParagraphs(node, paras, false);
    else node.visible(false);
  }
}

export interface PlayOptions {
  root: Konva.Container;
  layers: readonly Konva.Layer[];
  groups: readonly PlayGroup[];
  delayMs: number;
  onDone: () => void;
  clock?: FrameClock;
}

/** Plays `groups` back to back after `delayMs`; answers the cancel operation. */
export function playGroups(o: PlayOptions): () => void {
  const clock = o.clock ?? pageClock;
  const running: Running[] = [];
  let offset = o.delayMs;
  for (const g of o.groups) {
    for (const item of g.items) {
      running.push({ item, at: offset + item.start, end: offset + item.end, node: shapeNodeOf(o.root, item.shape), begun: false, finished: false });
    }
    offset += g.durationMs;
  }
  const total = offset;
  const t0 = clock.now();
  let handle: number | null = null;
  let stopped = false;
  let reported = false;
  const draw = () => {
    for (const l of o.layers) l.batchDraw();
  };
  const tick = () => {
    handle = null;
    if (stopped) return;
    const T = clock.now() - t0;
    let pendingLoops = false;
    let unfinished = false;
    for (const r of running) {
      if (r.finished || T < r.at) {
        if (!r.finished) unfinished = true;
        continue;
      }
      if (!r.begun) begin(r);
      const len = r.end - r.at;
      let p = len <= 0 ? 1 : (T - r.at) / len;
      if (r.item.loop) {
        if (p >= 1) p = p - Math.floor(p);
        pendingLoops = true;
        itemFrame(r, p);
        continue;
      }
      if (p >= 1) finish(r);
      else {
        unfinished = true;
        itemFrame(r, p);
      }
    }
    draw();
    if (!unfinished && T >= total && !reported) {
      reported = true;
      o.onDone();
    }
    if (!reported || pendingLoops) handle = clock.request(tick);
  };
  handle = clock.request(tick);
  return () => {
    if (stopped) return;
    stopped = true;
    if (handle !== null) clock.cancel(handle);
    handle = null;
    for (const r of running) if (!r.finished) finish(r);
    draw();
  };
}
