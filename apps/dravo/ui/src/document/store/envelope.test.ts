import { describe, expect, it } from "vitest";

import type { Shape, Slide } from "../../platform/model/generated";
import { equalContent } from "../../platform/model/same_value";
import { applyEnvelope } from "./envelope";
import { INITIAL_STATE, type EditorState, type Presentation } from "./state";

const box = (id: number, x: number): Shape =>
  ({ id, name: `Box ${id}`, transform: { x, y: 0, w: 914400, h: 914400 }, kind: { kind: "auto", value: { geometry: { kind: "preset", value: "rect" } } } }) as unknown as Shape;

describe("a patch over the page's copy", () => {
  it("keeps the objects of the shapes it did not change, and takes the changed one", () => {
    const slide = { id: 256, shapes: [box(2, 0), box(3, 100), box(4, 200)] } as unknown as Slide;
    const pres = { slides: [slide], slideSize: { width: 9144000, height: 6858000 } } as unknown as Presentation;
    const state: EditorState = { ...INITIAL_STATE, pres, revision: 1 };
    // The core sends the whole slide again, read afresh from its JSON.
    const sent = JSON.parse(JSON.stringify({ ...slide, shapes: [box(2, 0), box(3, 9525), box(4, 200)] })) as Slide;
    const applied = applyEnvelope(state, { revision: 2, patch: { slides: [sent] }, canUndo: true, canRedo: false, dirty: true } as never);
    const shapes = applied!.state.pres!.slides[0].shapes!;
    expect(shapes[0]).toBe(slide.shapes![0]);
    expect(shapes[2]).toBe(slide.shapes![2]);
    expect(shapes[1]).not.toBe(slide.shapes![1]);
    expect(shapes[1].transform.x).toBe(9525);
  });

  const filled = (s: Shape) => ({ ...s, fill: { kind: "solid", value: { kind: "rgb", value: "FF0000" } } }) as unknown as Shape;
  it.each([
    ["moved: keeps its kind and fill", (s: Shape) => ({ ...filled(s), transform: { ...s.transform, x: 9525 } }), ["kind", "fill"], ["transform"]],
    ["recoloured: keeps its kind and place", (s: Shape) => ({ ...s, fill: { kind: "solid", value: { kind: "rgb", value: "00FF00" } } }), ["kind", "transform"], ["fill"]],
    ["lost its fill: the rest kept", (s: Shape) => { const { fill: _, ...rest } = filled(s) as Shape & { fill: unknown }; return rest as Shape; }, ["kind", "transform"], []],
    ["regeometried: keeps its place and fill", (s: Shape) => ({ ...filled(s), kind: { kind: "auto", value: { geometry: { kind: "preset", value: "ellipse" } } } }), ["transform", "fill"], ["kind"]],
  ] as const)("a changed shape %s", (_name, change, kept, fresh) => {
    const before = filled(box(2, 0));
    const slide = { id: 256, shapes: [before] } as unknown as Slide;
    const state: EditorState = { ...INITIAL_STATE, pres: { slides: [slide] }, revision: 1 };
    const sent = JSON.parse(JSON.stringify({ ...slide, shapes: [change(box(2, 0))] })) as Slide;
    const applied = applyEnvelope(state, { revision: 2, patch: { slides: [sent] }, canUndo: true, canRedo: false, dirty: true } as never);
    const after = applied!.state.pres!.slides[0].shapes![0] as unknown as Record<string, unknown>;
    const old = before as unknown as Record<string, unknown>;
    expect(after).not.toBe(before);
    // The shape is what the core sent, whatever objects it is made of.
    expect(equalContent(after, sent.shapes![0])).toBe(true);
    for (const k of kept) expect(after[k]).toBe(old[k]);
    for (const k of fresh) expect(after[k]).not.toBe(old[k]);
  });
});

describe("a patch whose content the page holds already", () => {
  const slide = { id: 256, layout: "title", shapes: [box(2, 0), box(3, 100)] } as unknown as Slide;
  const other = { id: 257, layout: "obj", shapes: [] } as unknown as Slide;
  const pres = { slides: [slide, other], slideSize: { width: 9144000, height: 6858000 }, view: { lastView: "normal" } } as unknown as Presentation;
  const state: EditorState = { ...INITIAL_STATE, pres, current: 256, selection: [3], slideSel: [256], revision: 1 };
  const again = <T,>(v: T): T => JSON.parse(JSON.stringify(v)) as T;
  it.each([
    ["the slide sent again as it is", { slides: [again(slide)] }, "slide"],
    ["the slide sent again in another key order", { slides: [{ shapes: again(slide.shapes), layout: "title", id: 256 }] }, "slide"],
    ["the size and the view sent again", { slideSize: { height: 6858000, width: 9144000 }, view: { lastView: "normal" }, slidesOrder: [256, 257] }, "slide"],
    ["the slide hidden, its shapes alike", { slides: [{ ...again(slide), hidden: true }] }, "shapes"],
    ["a shape gone", { slides: [{ ...again(slide), shapes: [again(slide.shapes![1])] }] }, "neither"],
  ] as const)("%s", (_name, patch, kept) => {
    const applied = applyEnvelope(state, { revision: 2, patch, canUndo: true, canRedo: false, dirty: true } as never)!;
    const after = applied.state.pres!;
    const shown = after.slides[0];
    expect(shown === slide).toBe(kept === "slide");
    expect(shown.shapes === slide.shapes).toBe(kept !== "neither");
    if (kept === "slide") expect(after).toBe(pres);
    else expect(after.slides[1]).toBe(other);
    expect(equalContent(shown, { ...slide, ...(patch as unknown as { slides?: Slide[] }).slides?.[0] })).toBe(true);
    // The selections keep their lists while they hold the same ids.
    expect(applied.state.slideSel).toBe(state.slideSel);
    if (kept === "neither") expect(applied.state.selection).toEqual([3]);
    else expect(applied.state.selection).toBe(state.selection);
  });

  it("a shape taken away drops it from the selection", () => {
    const applied = applyEnvelope({ ...state, selection: [2, 3] }, { revision: 2, patch: { slides: [{ ...again(slide), shapes: [again(slide.shapes![1])] }] }, canUndo: true, canRedo: false, dirty: true } as never)!;
    expect(applied.state.selection).toEqual([3]);
  });
});

describe("the slides a patch leaves", () => {
  const deck = [1, 2, 3, 4].map((id) => ({ id, layout: "obj", shapes: [] }));
  const sent = (id: number) => ({ id, layout: "title", shapes: [] }) as unknown as Slide;
  it.each([
    ["one deleted, the order sent as it is", { deletedSlides: [1], slidesOrder: [2, 3, 4] }, [2, 3, 4], [], 2],
    ["one deleted and the order the other way", { deletedSlides: [2], slidesOrder: [4, 3, 1] }, [4, 3, 1], [], 1],
    ["two changed and one added", { slides: [sent(3), sent(5), sent(1)], slidesOrder: [1, 5, 2, 3, 4] }, [1, 5, 2, 3, 4], [1, 3, 5], 1],
    ["an added one without an order goes last", { slides: [sent(6)] }, [1, 2, 3, 4, 6], [6], 1],
    ["the current one deleted: the next takes its place", { deletedSlides: [1, 2] }, [3, 4], [], 3],
  ] as const)("%s", (_name, patch, order, fresh, current) => {
    const state: EditorState = { ...INITIAL_STATE, pres: { slides: deck }, current: 1, slideSel: [1], revision: 1 };
    const applied = applyEnvelope(state, { revision: 2, patch, canUndo: true, canRedo: false, dirty: true } as never)!;
    const slides = applied.state.pres!.slides;
    expect(slides.map((s) => s.id)).toEqual(order);
    for (const s of slides) expect(s.layout).toBe((fresh as readonly number[]).includes(s.id) ? "title" : "obj");
    for (const s of slides) if (!(fresh as readonly number[]).includes(s.id)) expect(s).toBe(deck.find((d) => d.id === s.id));
    expect(applied.state.current).toBe(current);
  });
});

describe("content equality of JSON values", () => {
  it.each([
    ["key order aside", { a: 1, b: [1, { c: "x" }] }, { b: [1, { c: "x" }], a: 1 }, true],
    ["undefined as absent", { a: 1, b: undefined }, { a: 1 }, true],
    ["null is not absent", { a: null }, {}, false],
    ["a changed leaf", { a: { b: [1, 2] } }, { a: { b: [1, 3] } }, false],
    ["an array is not an object", { 0: 1 }, [1], false],
    ["a longer array", [1, 2], [1, 2, 3], false],
    ["an extra key", { a: 1 }, { a: 1, b: 2 }, false],
  ])("%s", (_name, a, b, same) => {
    expect(equalContent(a, b)).toBe(same);
    expect(equalContent(b, a)).toBe(same);
  });

  it("counts values nested past the depth as different", () => {
    let deep: unknown = 1, again: unknown = 1;
    for (let i = 0; i < 100; i++) { deep = [deep]; again = [again]; }
    expect(equalContent(deep, again)).toBe(false);
    expect(equalContent(deep, again, 200)).toBe(true);
  });
});
