import { describe, expect, it } from "vitest";

import type { Background, BgGradient, BgStop } from "../../../platform/model/generated";
import type { ResolvedFill } from "../../../render/scene/fill";
import {
  addStop, canAddStop, canRemoveStop, changeStop, editedGradient, GRADIENT_PRESETS, paneNumberCommit, presetGradient, removeStop, shownFillKind,
} from "./rules";

const rgb = (value: string) => ({ kind: "rgb" as const, value });
const stop = (pos: number, c = "111111", transparency?: number): BgStop => ({ pos, color: rgb(c), ...(transparency === undefined ? {} : { transparency }) });
const grad = (...stops: BgStop[]): BgGradient => ({ stops, angleDeg: 90, shape: "linear" });
const positions = (g: BgGradient) => g.stops.map((s) => s.pos);
const NONE: ResolvedFill = { kind: "none" };

describe("gradient stops", () => {
  it.each([
    ["after the last at 0.9", [0, 0.9], 1, [0, 0.9, 0.95], 2],
    ["between two", [0, 0.5, 1], 0, [0, 0.25, 0.5, 1], 1],
    ["rounded to 0.001", [0, 0.333, 1], 1, [0, 0.333, 0.667, 1], 2],
    ["from unsorted stops", [1, 0], 0, [0, 0.5, 1], 1],
  ])("a stop added %s", (_, start, selected, after, nowSelected) => {
    const r = addStop(grad(...start.map((p) => stop(p))), selected);
    expect(positions(r.gradient)).toEqual(after);
    expect(r.selected).toBe(nowSelected);
  });

  it("a new stop copies the selected stop's colour and transparency", () => {
    const r = addStop(grad(stop(0, "AA0000", 0.3), stop(1, "00BB00")), 0);
    expect(r.gradient.stops[1]).toEqual(stop(0.5, "AA0000", 0.3));
  });

  it("add stops at ten and remove at two", () => {
    const ten = grad(...Array.from({ length: 10 }, (_, i) => stop(i / 10)));
    expect([canAddStop(ten), canRemoveStop(ten)]).toEqual([false, true]);
    expect(addStop(ten, 3).gradient.stops).toHaveLength(10);
    const two = grad(stop(0), stop(1));
    expect([canAddStop(two), canRemoveStop(two)]).toEqual([true, false]);
    expect(removeStop(two, 1).gradient.stops).toHaveLength(2);
  });

  it.each([
    [2, [0, 0.2, 1], 1],
    [0, [0.2, 0.5, 1], 0],
  ])("removing stop %i selects the one before it, or the first", (selected, after, nowSelected) => {
    const r = removeStop(grad(stop(0), stop(0.2), stop(0.5), stop(1)), selected);
    expect([positions(r.gradient), r.selected]).toEqual([after, nowSelected]);
  });

  it("a stop moved past another is re-sorted and stays selected", () => {
    const r = changeStop(grad(stop(0, "000001"), stop(0.4, "000002"), stop(1, "000003")), 0, { pos: 0.7 });
    expect(r.gradient.stops.map((s) => s.color)).toEqual([rgb("000002"), rgb("000001"), rgb("000003")]);
    expect(r.selected).toBe(1);
  });
});

describe("the edited gradient", () => {
  const own: Background = { kind: "gradient", value: grad(stop(1, "222222"), stop(0, "111111")) };
  it("is the own gradient, sorted", () => {
    expect(positions(editedGradient(own, NONE))).toEqual([0, 1]);
  });

  it("else the drawn one, an alpha below 1 kept as transparency", () => {
    const effective: ResolvedFill = {
      kind: "gradient", angleDeg: 45, shape: "circle",
      stops: [{ pos: 0, color: "ABCDEF", alpha: 1 }, { pos: 1, color: "123456", alpha: 0.333 }],
    };
    expect(editedGradient({ kind: "fill", value: { kind: "none" } }, effective)).toEqual({
      stops: [stop(0, "ABCDEF"), stop(1, "123456", 0.67)], angleDeg: 45, shape: "circle",
    });
  });

  it("else the light preset in accent1", () => {
    expect(editedGradient(null, { kind: "solid", color: "FFFFFF", alpha: 1 })).toEqual(presetGradient("light", "accent1"));
  });

  it("presets are five kinds in six accents, stops as tints of the accent", () => {
    expect(GRADIENT_PRESETS).toHaveLength(30);
    expect(GRADIENT_PRESETS.slice(5, 7)).toEqual([{ kind: "light", accent: "accent6" }, { kind: "topSpot", accent: "accent1" }]);
    expect(presetGradient("radial", "accent3")).toEqual({
      stops: [
        { pos: 0, color: { kind: "theme", value: { slot: "accent3", tint: 0.7 } } },
        { pos: 1, color: { kind: "theme", value: { slot: "accent3", tint: -0.25 } } },
      ],
      angleDeg: 0,
      shape: "circle",
    });
  });
});

describe("the fill kind shown", () => {
  const solid: ResolvedFill = { kind: "solid", color: "FFFFFF", alpha: 1 };
  const pattern: Background = { kind: "pattern", value: { preset: "pct5", fg: rgb("000000"), bg: rgb("FFFFFF") } };
  it.each([
    ["a local pick first", "picture", pattern, solid, "picture"],
    ["pattern before picture", null, pattern, { kind: "picture", media: 1, tile: false, alpha: 1 }, "pattern"],
    ["an inherited gradient", null, null, { kind: "gradient", angleDeg: 0, shape: "linear", stops: [] }, "gradient"],
    ["solid otherwise", null, null, NONE, "solid"],
  ] as const)("%s", (_, local, own, effective, kind) => {
    expect(shownFillKind(local, own, effective as ResolvedFill)).toBe(kind);
  });
});

describe("pane number fields", () => {
  const limits = { min: 0, max: 100 };
  it.each([
    ["2,5", 1, 2.5],
    ["150", 1, 100],
    ["-3", 1, 0],
    ["abc", 1, null],
    ["", 1, null],
    ["1.0", 1, null],
    ["100", 100, null],
    ["250", 100, null],
  ])("%j over %s commits %s", (typed, shown, sent) => {
    expect(paneNumberCommit(typed, shown, limits)).toBe(sent);
  });
});
