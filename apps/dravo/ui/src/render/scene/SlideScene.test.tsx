import Konva from "konva";
import { act } from "react";
import type { Root } from "react-dom/client";
import { Layer, Stage } from "react-konva";
import { describe, expect, it } from "vitest";

import type { PathQuery, Shape, Slide } from "../../platform/model/generated";
import { ShapePathCache } from "../geometry/shape_path_cache";
import { deckOf } from "./slide";
import { SlideScene } from "./SlideScene";
import { installInertCanvas } from "../../platform/testing/inert_canvas";
import { withTestRoot } from "../../platform/testing/react_root";

installInertCanvas();

let root: Root;
withTestRoot((made) => ({ root } = made));

const tr = { x: 9525 * 10, y: 9525 * 10, w: 9525 * 40, h: 9525 * 20 };
const shapes: Shape[] = [
  { id: 1, transform: tr, kind: { kind: "auto", value: { geometry: "rightArrow" } } } as Shape,
  { id: 2, transform: tr, kind: { kind: "picture", value: { media: 5 } } } as Shape,
];
const slide: Slide = { id: 1, layout: "obj", shapes };
const deck = deckOf({ slideSize: { width: 9525 * 200, height: 9525 * 100 }, slides: [slide], master: { shapes: [{ ...shapes[0]!, id: 50 }] }, layouts: [] });

async function mount(node: React.ReactNode): Promise<Konva.Stage> {
  let stage: Konva.Stage | null = null;
  await act(async () => root.render(<Stage width={200} height={100} ref={(s) => { stage = s; }}><Layer>{node}</Layer></Stage>));
  return stage!;
}

describe("the slide scene view", () => {
  it("draws shapes with the slide's ids, inherited ones under master-shapes, and the real outline once it arrives", async () => {
    const paths = new ShapePathCache();
    let answer: (v: unknown[]) => void = () => {};
    paths.setFetcher((qs: PathQuery[]) => new Promise((res) => { answer = (v) => res(qs.map(() => v[0])); }));
    const stage = await mount(<SlideScene deck={deck} slide={slide} media={new Map()} mediaVersion={0} paths={paths} />);
    expect(stage.find(".shape").map((n) => n.id())).toEqual(["shape-1", "shape-2"]);
    expect(stage.findOne<Konva.Group>(".master-shapes")!.find(".child").map((n) => n.getAttr("shapeId") as number)).toEqual([50]);
    expect(stage.find(".geometry")).toHaveLength(0);
    await act(async () => {
      await new Promise((r) => setTimeout(r, 10));
      answer([{ paths: [{ w: 1, h: 1, fill: true, stroke: true, commands: [{ kind: "moveTo", x: 0, y: 0 }, { kind: "lineTo", x: 9525, y: 9525 }, { kind: "close" }] }], sites: [], textRect: { l: 0, t: 0, r: 1, b: 1 }, handles: [] }]);
      await new Promise((r) => setTimeout(r, 10));
    });
    expect(stage.find(".geometry").length).toBeGreaterThan(0);
  });
});
