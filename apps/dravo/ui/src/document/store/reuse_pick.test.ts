import { describe, expect, it } from "vitest";

import type { Shape } from "../../platform/model/generated";
import { reusePick } from "./reuse_pick";
import type { Presentation } from "./state";

const at = { x: 0, y: 0, w: 1, h: 1, rotationDeg: 0 };
const picture = (id: number, media: number): Shape => ({ id, transform: at, kind: { kind: "picture", value: { media } } });
const chart = (id: number, workbook: number): Shape => ({ id, transform: at, kind: { kind: "chart", value: { chart: {}, data: { categories: [], series: [] }, workbook } } }) as unknown as Shape;
const group = (id: number, children: Shape[]): Shape => ({ id, transform: at, kind: { kind: "group", value: { children } } });
const entry = (id: number) => ({ id, contentType: "image/png", data: `m${id}` });

// A file with a main design (master picture 10, layout "title" picture 11)
// and a second design 5 (master picture 20); media 30.. on the slides.
const file = {
  slides: [
    { id: 1, layout: "title", shapes: [picture(100, 30)] },
    { id: 2, layout: "blank", shapes: [group(101, [chart(102, 31)])], background: { kind: "picture", value: { media: 32 } } },
    { id: 3, layout: "title", design: 5, shapes: [] },
  ],
  master: { shapes: [picture(200, 10)] },
  theme: { name: "Main" },
  layouts: [{ kind: "title", shapes: [picture(201, 11)] }, { kind: "blank" }, { kind: "twoContent" }],
  designs: [{ id: 5, master: { shapes: [picture(300, 20)] }, layouts: [{ kind: "title" }], theme: { name: "Other" } }],
  media: [10, 11, 20, 30, 31, 32, 99].map(entry),
} as unknown as Presentation;

const ids = (list: { id: number }[]) => list.map((m) => m.id);

describe("what reusing slides takes along", () => {
  it("without the source formatting: the slides' layouts and media, no designs", () => {
    const pick = reusePick(file, [2, 1], false);
    expect(ids(pick.slides)).toEqual([1, 2]);
    expect(pick.layouts.map((l) => l.kind)).toEqual(["title", "blank"]);
    expect(pick.designs).toEqual([]);
    expect(ids(pick.media)).toEqual([11, 30, 31, 32]);
  });

  it("keeping the source formatting: a slide of the main design sends design 0 and its master's media", () => {
    const pick = reusePick(file, [1], true);
    expect(pick.designs).toEqual([{ id: 0, master: file.master, layouts: file.layouts, theme: file.theme }]);
    expect(ids(pick.media)).toEqual([10, 11, 30]);
  });

  it("a slide of its own design brings that design and no layout", () => {
    const pick = reusePick(file, [3], true);
    expect(pick.layouts).toEqual([]);
    expect(ids(pick.designs)).toEqual([5]);
    expect(ids(pick.media)).toEqual([20]);
    expect(reusePick(file, [3], false).designs).toEqual([]);
  });

  it("no designs from a file without a master, and nothing for unknown ids", () => {
    const bare = { ...file, master: null } as unknown as Presentation;
    expect(reusePick(bare, [1], true).designs).toEqual([]);
    expect(reusePick(file, [77], true)).toEqual({ slides: [], layouts: [], designs: [], media: [] });
  });
});
