import Konva from "konva";
import { act } from "react";
import type { Root } from "react-dom/client";
import { Layer, Stage } from "react-konva";
import { describe, expect, it } from "vitest";

import type { PathQuery, Shape, Slide } from "../../platform/model/generated";
import { ShapePathCache } from "../geometry/shape_path_cache";
import { builtInTableStylesOnDemand } from "./builtin_table_styles_loader";
import { deckOf } from "./slide";
import { SlideScene } from "./SlideScene";
import { installInertCanvas } from "../../platform/testing/inert_canvas";
import { withTestRoot } from "../../platform/testing/react_root";

installInertCanvas();

let root: Root;
withTestRoot((made) => ({ root } = made));

const tr = { x: 9525 * 10, y: 9525 * 10, w: 9525 * 40, h: 9525 * 20 };
const shapes: Shape[] = [
  { id: 1, transform: tr, kind: { kind: "auto", value: { geometry: "rightArrow" } } },
  { id: 2, transform: tr, kind: { kind: "picture", value: { media: 5 } } },
];
const slide: Slide = { id: 1, layout: "obj", shapes };
const deck = deckOf({ slideSize: { width: 9525 * 200, height: 9525 * 100 }, slides: [slide], master: { shapes: [{ ...shapes[0], id: 50 }] }, layouts: [] });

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

describe("text bodies in the slide scene view", () => {
  const body = (over: Partial<Shape["transform"]> = {}, vert?: string): Shape => ({
    id: 7, transform: { ...tr, ...over },
    kind: { kind: "auto", value: { geometry: "rect", text: { ...(vert ? { props: { vert } } : {}), paragraphs: [
      { runs: [{ text: "One", props: { highlight: { kind: "rgb", value: "FFFF00" } } }] },
      { runs: [{ text: "Two", props: { underline: "sng" } }] },
    ] } } },
  } as Shape);
  const show = (shape: Shape, fragmentNodes = false, interactive = false) =>
    mount(<SlideScene deck={deck} slide={{ id: 1, layout: "obj", shapes: [shape] }} media={new Map()} mediaVersion={0} fragmentNodes={fragmentNodes} interactive={interactive} />);
  const kinds = (n: Konva.Node): string[] => [n.getClassName(), ...((n as Konva.Container).getChildren?.() ?? []).flatMap(kinds)];

  it("draws a body as one node holding its fragments; the show's scene keeps a node a fragment, each with its paragraph", async () => {
    const one = (await show(body())).findOne<Konva.Group>("#shape-7")!;
    expect(kinds(one).filter((k) => k === "Text")).toEqual([]);
    const bodies = one.find((n: Konva.Node) => n.getClassName() === "TextBody");
    expect(bodies).toHaveLength(1);
    const texts = (bodies[0].getAttr("fragments") as { type: string; attrs: { text?: string } }[]).filter((f) => f.type === "Text").map((f) => f.attrs.text);
    expect(texts).toEqual(["One", "Two"]);
    expect(bodies[0].isListening()).toBe(false);
    // A flip group that flips nothing leaves no group between the shape and its outline.
    expect(one.getChildren().map((c) => c.getClassName())).toEqual(["Rect", "TextBody"]);

    const apart = (await show(body(), true)).findOne<Konva.Group>("#shape-7")!;
    const parts = apart.find((n: Konva.Node) => n.getClassName() === "Text");
    expect(parts.map((n) => [n.getAttr("text"), n.getAttr("para")])).toEqual([["One", 0], ["Two", 1]]);
    expect(apart.find((n: Konva.Node) => n.getClassName() === "TextBody")).toHaveLength(0);
  });

  it("a flipped shape keeps its flip group; turned text keeps its hit area over every fragment", async () => {
    const flipped = (await show(body({ flipH: true }))).findOne<Konva.Group>("#shape-7")!;
    expect(flipped.getChildren()[0].getClassName()).toBe("Group");
    expect(flipped.getChildren()[0].scaleX()).toBe(-1);
    const turned = (await show(body({}, "rotate90"), false, true)).findOne<Konva.Group>("#shape-7")!;
    const node = turned.findOne((n: Konva.Node) => n.getClassName() === "TextBody") as Konva.Shape;
    expect(node.rotation()).toBe(90);
    expect(node.isListening()).toBe(true);
    // The hit function draws one rectangle a fragment (a highlight's too), as the fragments' own nodes did.
    const rects: number[][] = [];
    const recorder = { beginPath() {}, closePath() {}, rect: (...r: number[]) => rects.push(r), fillStrokeShape() {} };
    (node as unknown as { _hitFunc(c: unknown): void })._hitFunc(recorder);
    expect(rects).toHaveLength(3);
    const self = node.getSelfRect();
    for (const [x, y, w, h] of rects) {
      expect(x >= self.x && y >= self.y && x + w <= self.x + self.width + 1e-9 && y + h <= self.y + self.height + 1e-9).toBe(true);
    }
  });
});

describe("the built-in table styles in the slide scene view", () => {
  const grid = {
    rows: [{ height: 9525 * 20 }, { height: 9525 * 20 }], cols: [{ width: 9525 * 50 }],
    cells: [[{ text: { paragraphs: [] } }], [{ text: { paragraphs: [] } }]], styleId: "{5c22544a-7ee6-4342-b048-85bdc9fd1c3a}", look: { firstRow: true, bandRows: true },
  };
  const table = (id: number): Shape => ({ id, transform: tr, kind: { kind: "table", value: grid } }) as unknown as Shape;
  const grouped: Slide = { id: 2, layout: "obj", shapes: [{ id: 20, transform: tr, kind: { kind: "group", value: { children: [table(21)] } } }] };
  const plain: Slide = { id: 3, layout: "obj", shapes: [shapes[0]] };
  const withMasterTable = deckOf({ slideSize: { width: 9525 * 200, height: 9525 * 100 }, slides: [grouped, plain], master: { shapes: [table(60)] }, layouts: [] });

  it("fill a table's cells once they arrive, a table in a group or on the master included", async () => {
    const stage = await mount(<>
      <SlideScene deck={deck} slide={grouped} media={new Map()} mediaVersion={0} />
      <SlideScene deck={withMasterTable} slide={plain} media={new Map()} mediaVersion={0} />
    </>);
    const [inGroup, onMaster] = stage.find(".slide");
    const filled = (scene: Konva.Node | undefined) => (scene as Konva.Group).find(".table-cell").filter((n) => !!n.getAttr("fill")).length;
    await act(async () => { await builtInTableStylesOnDemand.load(); });
    expect(filled(inGroup)).toBe(2);
    expect(filled(onMaster)).toBe(2);
  });
});
