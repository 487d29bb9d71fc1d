import { describe, expect, it } from "vitest";

import { dragCrop, fullPicture } from "./crop";

const none = { left: 0, top: 0, right: 0, bottom: 0 };
const box = { x: 1000000, y: 500000, w: 2000000, h: 1000000, rotationDeg: 0 };

describe("crop drag", () => {
  it.each([
    ["the left handle half the width right", "l", 1000000, 0, { ...none, left: 0.5 }, { x: 2000000, w: 1000000 }],
    ["the right handle past the left", "r", -3000000, 0, { ...none, right: 0.99 }, { x: 1000000, w: 20000 }],
    ["a corner outward beyond the picture", "br", 200000, 100000, { ...none, right: -0.1, bottom: -0.1 }, { w: 2200000, h: 1100000 }],
    ["the picture slid under the frame", "move", 200000, 0, { ...none, left: -0.1, right: 0.1 }, { x: 1000000, w: 2000000 }],
  ] as const)("%s", (_, what, dx, dy, crop, frame) => {
    const r = dragCrop(what, none, box, dx, dy);
    expect(r.crop).toEqual(crop);
    expect(r.box).toMatchObject(frame);
  });

  it("keeps the whole picture where it was", () => {
    const r = dragCrop("tl", none, box, 300000, 100000);
    const a = fullPicture(none, box);
    const b = fullPicture(r.crop, r.box);
    expect([b.x, b.y, b.w, b.h].map(Math.round)).toEqual([a.x, a.y, a.w, a.h]);
  });
});
