import { act, useState } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it } from "vitest";

import { AdvanceField, TimeSpinField, TouchTimeSpinField } from "./TimeFields";
import { withTestRoot } from "../../platform/testing/react_root";


let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

/** A field over a value it stores itself, recording every commit. */
function mount(kind: "spin" | "touch" | "advance", start: number, min = 0, stores = true) {
  const commits: number[] = [];
  function Owner() {
    const [ms, setMs] = useState(start);
    const onCommit = (v: number) => (commits.push(v), stores && setMs(v));
    if (kind === "advance") return <AdvanceField label="After" ms={ms} onCommit={onCommit} />;
    const Field = kind === "spin" ? TimeSpinField : TouchTimeSpinField;
    return <Field label="Duration (s)" ms={ms} min={min} onCommit={onCommit} />;
  }
  act(() => root.render(<Owner />));
  const input = () => host.querySelector<HTMLInputElement>("input")!;
  return { commits, input };
}

const valueSetter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
function type(input: HTMLInputElement, text: string) {
  act(() => {
    input.focus();
    valueSetter.call(input, text);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
}
const key = (el: Element, k: string) => act(() => void el.dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true, cancelable: true })));
const button = (name: string) => host.querySelector<HTMLButtonElement>(`button[aria-label="${name}"]`)!;

describe("time spin field", () => {
  it.each<[string, number, number, number[], string]>([
    ["2,5", 1000, 0, [2500], "2.5"],
    ["75", 1000, 0, [59000], "59"],
    ["-1", 1000, 0, [], "1"],
    ["0", 500, 10, [10], "0.01"],
    ["1", 1000, 0, [], "1"],
  ])("typing %j into %i (minimum %i) commits %j and shows %j", (text, start, min, commits, shown) => {
    const f = mount("spin", start, min);
    type(f.input(), text);
    key(f.input(), "Enter");
    expect(f.commits).toEqual(commits);
    expect(f.input().value).toBe(shown);
  });

  it("commits when the box loses focus and reverts on Escape", () => {
    const f = mount("spin", 1000);
    type(f.input(), "3");
    act(() => f.input().blur());
    expect(f.commits).toEqual([3000]);
    type(f.input(), "9");
    key(f.input(), "Escape");
    expect(f.input().value).toBe("3");
    act(() => f.input().blur());
    expect(f.commits).toEqual([3000]);
  });

  it("steps by the buttons and the arrow keys, and disables ▲ at the maximum", () => {
    const f = mount("spin", 1100);
    act(() => button("Duration (s) +").click());
    expect(f.commits).toEqual([1250]);
    key(f.input(), "ArrowDown");
    key(f.input(), "ArrowDown");
    expect(f.commits).toEqual([1250, 1000, 750]);
    expect(button("Duration (s) +").tabIndex).toBe(-1);
    mount("spin", 59000);
    expect(button("Duration (s) +").disabled).toBe(true);
    expect(button("Duration (s) −").disabled).toBe(false);
  });

  it("▼ from 1100 gives 1000 and is disabled at the minimum", () => {
    const f = mount("spin", 1100);
    act(() => button("Duration (s) −").click());
    expect(f.commits).toEqual([1000]);
    act(() => root.render(<TimeSpinField label="D" ms={10} min={10} onCommit={() => {}} />));
    expect(button("D −").disabled).toBe(true);
    expect(host.querySelector('[data-testid="spin-D"]')).not.toBeNull();
  });

  it("the touch form reads the same and steps with − and +", () => {
    const f = mount("touch", 1100, 10);
    expect(host.querySelector('[data-testid="touch-spin-Duration (s)"]')).not.toBeNull();
    type(f.input(), "0");
    key(f.input(), "Enter");
    act(() => button("Duration (s) +").click());
    expect(f.commits).toEqual([10, 250]);
  });
});

describe("a value committed before it has come back", () => {
  it.each(["spin", "advance"] as const)("the %s field sends it once when the box is left after Enter", (kind) => {
    const f = mount(kind, 1000, 0, false);
    type(f.input(), "4");
    key(f.input(), "Enter");
    act(() => f.input().blur());
    expect(f.commits).toEqual([4000]);
    type(f.input(), "5");
    key(f.input(), "Enter");
    expect(f.commits).toEqual([4000, 5000]);
  });
});

describe("advance-after field", () => {
  it.each<[string, number[], string]>([
    ["1:05", [65000], "01:05.00"],
    ["2,5", [2500], "00:02.50"],
    ["x", [], "00:03.00"],
    ["-1", [], "00:03.00"],
  ])("typing %j commits %j and shows %j", (text, commits, shown) => {
    const f = mount("advance", 3000);
    type(f.input(), text);
    key(f.input(), "Enter");
    expect(f.commits).toEqual(commits);
    expect(f.input().value).toBe(shown);
  });
});
