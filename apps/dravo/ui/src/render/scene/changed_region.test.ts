import Konva from "konva";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { drawChangedOnly, type DrawKind } from "./changed_region";
import { installInertCanvas } from "../../platform/testing/inert_canvas";

installInertCanvas();

// happy-dom has no font set: one that tells when fonts finished loading.
if (!document.fonts) Object.defineProperty(document, "fonts", { value: new EventTarget(), configurable: true });

describe("a layer drawn where it changed", () => {
  let stage: Konva.Stage, layer: Konva.Layer, a: Konva.Rect, b: Konva.Rect, undo: () => void;
  let kinds: DrawKind[];
  beforeEach(() => {
    stage = new Konva.Stage({ container: document.createElement("div"), width: 1000, height: 1000 });
    layer = new Konva.Layer();
    a = new Konva.Rect({ x: 10, y: 10, width: 50, height: 50, fill: "red" });
    b = new Konva.Rect({ x: 500, y: 500, width: 50, height: 50, fill: "blue" });
    layer.add(new Konva.Group().add(a), b);
    stage.add(layer);
    kinds = [];
    undo = drawChangedOnly(layer, { onDraw: (k) => kinds.push(k) });
  });
  afterEach(() => {
    undo();
    stage.destroy();
  });

  it.each<[string, () => void, DrawKind[]]>([
    ["nothing changed", () => undefined, ["none"]],
    ["a shape moved", () => a.x(40), ["region"]],
    ["a fill changed", () => b.fill("green"), ["region"]],
    ["a shape turned inside its group", () => a.getParent()!.rotation(10), ["region"]],
    ["a shape hidden", () => b.visible(false), ["region"]],
    ["the order changed", () => b.moveToBottom(), ["region"]],
    ["a shape added and one removed", () => { layer.add(new Konva.Circle({ x: 300, y: 300, radius: 20, fill: "black" })); a.remove(); }, ["region"]],
    ["most of the layer changed", () => b.setAttrs({ x: 0, y: 0, width: 900, height: 900 }), ["whole"]],
    // Konva draws a resized layer at once.
    ["the canvas was resized", () => stage.width(800), ["whole", "none"]],
    ["fonts finished loading", () => document.fonts.dispatchEvent(new Event("loadingdone")), ["whole"]],
  ])("%s: %j", (_name, change, expected) => {
    layer.draw();
    expect(kinds).toEqual(["whole"]);
    change();
    layer.draw();
    expect(kinds.slice(1), JSON.stringify(kinds)).toEqual(expected);
  });

  it("draws a picture of a canvas and a custom scene function every time, unless they say their drawing is fixed", () => {
    const picture = new Konva.Image({ image: document.createElement("canvas"), x: 100, y: 100, width: 20, height: 20 });
    layer.add(picture);
    layer.draw();
    layer.draw();
    expect(kinds).toEqual(["whole", "region"]);
    picture.setAttr("pureDrawing", true);
    layer.draw();
    layer.draw();
    const custom = new Konva.Shape({ width: 10, height: 10, sceneFunc: () => undefined, pureDrawing: true });
    layer.add(custom);
    layer.draw();
    layer.draw();
    // An added or changed scene function may paint anywhere: a whole draw.
    expect(kinds).toEqual(["whole", "region", "region", "none", "whole", "none"]);
  });

  it("draws into another canvas as a whole, leaving its own record alone; undone, it is Konva's own draw", () => {
    layer.draw();
    layer.toCanvas();
    layer.draw();
    expect(kinds).toEqual(["whole", "none"]);
    undo();
    layer.draw();
    expect(kinds).toEqual(["whole", "none"]);
    undo = () => undefined;
  });
});
