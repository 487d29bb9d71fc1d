import { act } from "react";
import type { Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import type { PresentationData, Slide } from "../../platform/model/generated";
import { StagePreview } from "./StagePreview";
import { installInertCanvas } from "../../platform/testing/inert_canvas";
import { withTestRoot } from "../../platform/testing/react_root";

installInertCanvas();

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

const slides: Slide[] = [
  { id: 1, layout: "blank", shapes: [], transition: { kind: "fade", durationMs: 500 } },
  { id: 2, layout: "blank", shapes: [], transition: { kind: "push", direction: "left", durationMs: 700 } },
];
const pres = { slideSize: { width: 9144000, height: 5143500 }, slides } as PresentationData & { slides: Slide[] };

function mount(current: number, kind: string, onEnd: () => void) {
  act(() => root.render(<StagePreview pres={pres} current={current} kind={kind} seq={1} media={new Map()} mediaVersion={0} width={480} height={270} onEnd={onEnd} />));
}

describe("the stage preview", () => {
  it("plays the transition from the slide before and ends by itself after its duration and 60 ms", () => {
    const onEnd = vi.fn();
    mount(2, "transition", onEnd);
    const slidesShown = [...host.querySelectorAll("[data-testid=animated-slide]")].map((e) => e.getAttribute("data-slide"));
    expect(slidesShown).toEqual(["2", "1"]);
    expect(host.querySelector("[data-testid=show-slide]")?.getAttribute("data-transition")).toBe("push");
    act(() => vi.advanceTimersByTime(759));
    expect(onEnd).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onEnd).toHaveBeenCalledTimes(1);
  });

  it("the first slide's transition comes from a black blank slide", () => {
    mount(1, "transition", () => undefined);
    expect([...host.querySelectorAll("[data-testid=animated-slide]")].map((e) => e.getAttribute("data-slide"))).toEqual(["1", "-1"]);
  });

  it("a press on the cover or Escape ends it", () => {
    const onEnd = vi.fn();
    mount(2, "animations", onEnd);
    act(() => {
      host.querySelector("[data-testid=stage-preview]")!.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }));
    });
    act(() => {
      window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }));
    });
    expect(onEnd).toHaveBeenCalledTimes(2);
  });
});
