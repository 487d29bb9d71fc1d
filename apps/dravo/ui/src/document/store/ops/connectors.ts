// Connector arrowheads, kinds and rerouting for the selected connectors:
// each change a pure list of "setConnector" commands over the shapes, sent
// as one step.

import { Cmd, type ArrowEnd, type ArrowKind, type ArrowSize, type Attach, type Connector, type ConnectorKind, type DravoCommand, type Shape } from "../../../platform/model/generated";
import { connectorEnds, toSlidePoint, type Point } from "../../../render/geometry/frames";
import type { ConnectionSite } from "../../../render/geometry/shape_path";
import type { StoreCore } from "../store_core";
import { currentSlide, oneStep, selectedShapes } from "./context";

type ConnectorShape = Shape & { kind: { kind: "connector"; value: Connector } };

const connectors = (shapes: readonly Shape[]): ConnectorShape[] => shapes.filter((s): s is ConnectorShape => s.kind.kind === "connector");

const end = (kind: ArrowKind, was: ArrowEnd | undefined): ArrowEnd => ({ kind, width: was?.width ?? "medium", length: was?.length ?? "medium" });

/** Both ends of every connector with the new kinds, each keeping its width and length (medium when absent). */
export function arrowsCommands(shapes: readonly Shape[], head: ArrowKind, tail: ArrowKind): DravoCommand[] {
  return connectors(shapes).map((s) =>
    Cmd.setConnector({ shape: s.id, patch: { head: end(head, s.kind.value.head), tail: end(tail, s.kind.value.tail) } }));
}

const hasHead = (e: ArrowEnd | undefined): e is ArrowEnd => e !== undefined && (e.kind ?? "none") !== "none";

/** Width and length of each existing arrowhead; connectors without any are left out. */
export function arrowSizeCommands(shapes: readonly Shape[], size: ArrowSize): DravoCommand[] {
  const out: DravoCommand[] = [];
  for (const s of connectors(shapes)) {
    const patch: Record<string, ArrowEnd> = {};
    if (hasHead(s.kind.value.head)) patch.head = { ...s.kind.value.head, width: size, length: size };
    if (hasHead(s.kind.value.tail)) patch.tail = { ...s.kind.value.tail, width: size, length: size };
    if (Object.keys(patch).length > 0) out.push(Cmd.setConnector({ shape: s.id, patch }));
  }
  return out;
}

/** The new kind on every connector; elbow and curved keep the bend count (2 when absent). */
export function connectorKindCommands(shapes: readonly Shape[], kind: ConnectorKind): DravoCommand[] {
  return connectors(shapes).map((s) =>
    Cmd.setConnector({ shape: s.id, patch: kind === "straight" ? { kind } : { kind, bends: s.kind.value.bends ?? 2 } }));
}

/** The site of `shape` nearest to `p` in slide coordinates, or null when it has none. */
function nearestSite(shape: Shape, sites: readonly ConnectionSite[], p: Point): { site: number; at: Point } | null {
  let best: { site: number; at: Point } | null = null;
  let bestD = Infinity;
  sites.forEach((site, i) => {
    const at = toSlidePoint(shape.transform, site.x, site.y);
    const d = Math.hypot(at.x - p.x, at.y - p.y);
    if (d < bestD) {
      best = { site: i, at };
      bestD = d;
    }
  });
  return best;
}

/**
 * Reroutes each connector: an attached start moves to its shape's site
 * nearest the connector's current end point, then an attached end to its
 * shape's site nearest the start's new point. Only connectors whose sites
 * change get a command.
 */
export function rerouteCommands(
  selected: readonly Shape[],
  slideShapes: readonly Shape[],
  sitesOf: (shape: Shape) => readonly ConnectionSite[],
): DravoCommand[] {
  const byId = new Map(slideShapes.map((s) => [s.id, s]));
  const out: DravoCommand[] = [];
  for (const c of connectors(selected)) {
    const ends = connectorEnds(c.transform);
    let startPoint = ends.start;
    const patch: { start?: Attach; end?: Attach } = {};
    const start = c.kind.value.start;
    const target = start ? byId.get(start.shape) : undefined;
    if (start && target) {
      const best = nearestSite(target, sitesOf(target), ends.end);
      if (best) {
        startPoint = best.at;
        if (best.site !== start.site) patch.start = { shape: start.shape, site: best.site };
      }
    }
    const finish = c.kind.value.end;
    const other = finish ? byId.get(finish.shape) : undefined;
    if (finish && other) {
      const best = nearestSite(other, sitesOf(other), startPoint);
      if (best && best.site !== finish.site) patch.end = { shape: finish.shape, site: best.site };
    }
    if (patch.start || patch.end) out.push(Cmd.setConnector({ shape: c.id, patch: { start: patch.start ?? start, end: patch.end ?? finish } }));
  }
  return out;
}

async function send(store: StoreCore, commands: DravoCommand[]): Promise<void> {
  const step = oneStep(commands);
  if (step) await store.run(step);
}

export const setArrows = (store: StoreCore, head: ArrowKind, tail: ArrowKind) => send(store, arrowsCommands(selectedShapes(store), head, tail));
export const setArrowSize = (store: StoreCore, size: ArrowSize) => send(store, arrowSizeCommands(selectedShapes(store), size));
export const setConnectorKind = (store: StoreCore, kind: ConnectorKind) => send(store, connectorKindCommands(selectedShapes(store), kind));
export const rerouteConnectors = (store: StoreCore, sitesOf: (shape: Shape) => readonly ConnectionSite[]) =>
  send(store, rerouteCommands(selectedShapes(store), currentSlide(store)?.shapes ?? [], sitesOf));
