import { describe, expect, it } from "vitest";

import type { ConnectionSite } from "../../../render/geometry/shape_path";
import type { Connector, Shape } from "../../../platform/model/generated";
import { arrowsCommands, arrowSizeCommands, connectorKindCommands, rerouteCommands } from "./connectors";

const connector = (id: number, value: Connector, transform = { x: 0, y: 0, w: 100, h: 0 }): Shape =>
  ({ id, transform, kind: { kind: "connector", value } });
const box = (id: number, x: number, y: number): Shape =>
  ({ id, transform: { x, y, w: 100, h: 100 }, kind: { kind: "auto", value: { geometry: "rect" } } });
const rect = box(9, 0, 0);

describe("connector commands", () => {
  it("arrows keep each end's size, medium when absent, and leave other shapes alone", () => {
    const c = connector(1, { head: { kind: "oval", width: "small", length: "large" } });
    expect(arrowsCommands([c, rect], "none", "triangle")).toEqual([
      { type: "setConnector", shape: 1, patch: { head: { kind: "none", width: "small", length: "large" }, tail: { kind: "triangle", width: "medium", length: "medium" } } },
    ]);
  });

  it("an arrow size changes only the ends that have a head", () => {
    const tailOnly = connector(1, { head: { kind: "none" }, tail: { kind: "stealth", width: "small" } });
    const none = connector(2, {});
    expect(arrowSizeCommands([tailOnly, none], "large")).toEqual([
      { type: "setConnector", shape: 1, patch: { tail: { kind: "stealth", width: "large", length: "large" } } },
    ]);
  });

  it.each([
    ["straight", {}, { kind: "straight" }],
    ["elbow", {}, { kind: "elbow", bends: 2 }],
    ["curved", { bends: 3 }, { kind: "curved", bends: 3 }],
  ] as const)("the kind %s from %j", (kind, was, patch) => {
    expect(connectorKindCommands([connector(1, was)], kind)).toEqual([{ type: "setConnector", shape: 1, patch }]);
  });
});

describe("rerouting", () => {
  // Four sites on each box: top, left, bottom, right midpoints.
  const sites: ConnectionSite[] = [{ x: 50, y: 0, angleDeg: 270 }, { x: 0, y: 50, angleDeg: 180 }, { x: 50, y: 100, angleDeg: 90 }, { x: 100, y: 50, angleDeg: 0 }];
  const sitesOf = () => sites;
  const a = box(1, 0, 0);
  const b = box(2, 400, 0);

  it("moves the start to the site facing the end, then the end to the site facing the new start", () => {
    // Runs from a's bottom (50,100) to b's bottom (450,100).
    const c = connector(5, { start: { shape: 1, site: 2 }, end: { shape: 2, site: 2 } }, { x: 50, y: 100, w: 400, h: 0 });
    expect(rerouteCommands([c], [a, b, c], sitesOf)).toEqual([
      { type: "setConnector", shape: 5, patch: { start: { shape: 1, site: 3 }, end: { shape: 2, site: 1 } } },
    ]);
  });

  it("sends nothing for connectors whose sites stay, or that hang free", () => {
    const placed = connector(5, { start: { shape: 1, site: 3 }, end: { shape: 2, site: 1 } }, { x: 100, y: 50, w: 300, h: 0 });
    const free = connector(6, {}, { x: 0, y: 300, w: 100, h: 0 });
    expect(rerouteCommands([placed, free], [a, b, placed, free], sitesOf)).toEqual([]);
  });

  it("moves one attached end and keeps the other end free", () => {
    const c = connector(7, { start: { shape: 1, site: 0 } }, { x: 50, y: 0, w: 450, h: 50 });
    expect(rerouteCommands([c], [a, c], sitesOf)).toEqual([{ type: "setConnector", shape: 7, patch: { start: { shape: 1, site: 3 } } }]);
  });
});
