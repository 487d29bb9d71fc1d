// A layer's hit graph drawn when a pointer asks for it rather than on every
// draw. A Konva layer draws its hit canvas (every shape again, in its hit
// colour) each time it draws; a slide layer is drawn after every edit and
// every move of a shape, while the hit canvas is read only when the pointer
// goes down or moves over the stage. The layer keeps its hit graph stale
// until a hit test reads it, and draws it then, once — or sooner, when the
// page is idle, so that the first pointer event after a new slide does not
// wait for the hit bitmaps of all its shapes.
import type Konva from "konva";
import { konvaOwnInternals } from "../../platform/model/unchecked";
import { whenIdle } from "../../platform/loading/on_demand";

interface HitInternals {
  drawHit(can?: unknown, top?: unknown): Konva.Layer;
  _getIntersection(pos: { x: number; y: number }): unknown;
  shouldDrawHit(top?: unknown): boolean;
}

// How long after a draw the hit graph is brought up to date in idle time, and
// how long it may then wait for an idle moment.
const QUIET_MS = 250;
const IDLE_TIMEOUT_MS = 1000;

/** Makes `layer` draw its hit graph on demand; answers the function that undoes it. */
export function drawHitOnDemand(layer: Konva.Layer): () => void {
  const own = konvaOwnInternals<HitInternals>(layer);
  const proto = Object.getPrototypeOf(layer) as HitInternals;
  let stale = true;
  let idle: { cancel(): void } | null = null;
  // While a shape of the layer is dragged Konva leaves the hit graph as it
  // was; it is brought up to date by the first hit test after the drag.
  const refresh = () => {
    if (!stale || !proto.shouldDrawHit.call(layer)) return;
    stale = false;
    proto.drawHit.call(layer);
  };
  // A quiet moment after the last draw: not the gap between an edit and the
  // core's reply, which the next draw follows at once.
  const later = () => {
    idle?.cancel();
    const timer = setTimeout(() => {
      idle = { cancel: whenIdle(() => { idle = null; refresh(); }, IDLE_TIMEOUT_MS) };
    }, QUIET_MS);
    idle = { cancel: () => clearTimeout(timer) };
  };
  own.drawHit = function (can?: unknown, top?: unknown) {
    // Drawing into another canvas (a cache, an export) is done at once.
    if (can) return proto.drawHit.call(this, can, top);
    stale = true;
    later();
    return layer;
  };
  own._getIntersection = function (pos) {
    refresh();
    return proto._getIntersection.call(this, pos);
  };
  later();
  return () => {
    idle?.cancel();
    idle = null;
    delete (own as Partial<HitInternals>).drawHit;
    delete (own as Partial<HitInternals>)._getIntersection;
  };
}
