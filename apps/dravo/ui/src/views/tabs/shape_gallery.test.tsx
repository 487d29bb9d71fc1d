// The shape library's sections for insertion and for changing a shape, the
// keyboard flag of a pick, and a preset icon drawn once its outline arrives.
import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it, vi } from "vitest";

import dravoEnglish from "../../platform/i18n/dravo.en.json";
import { pageI18n } from "../../platform/ui_language/page";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import type { PathQuery } from "../../platform/model/generated";
import { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { ICON_SIDE_EMU, ShapeLibrary } from "./shape_gallery";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

beforeEach(() => {
  pageI18n.translator.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
});

const sections = () => [...host.querySelectorAll<HTMLElement>("[data-shape-section]")].map((s) => s.dataset.shapeSection);
const items = (section: string) =>
  [...host.querySelectorAll<HTMLElement>(`[data-shape-section=${section}] [data-gallery-item]`)].map((b) => b.dataset.galleryItem);

describe("the shape library", () => {
  it("puts the recent shapes first; the change-shape form has no lines, text box or recent section", () => {
    act(() => root.render(<ShapeLibrary recent={["ellipse", "rect"]} paths={undefined} onPick={() => {}} />));
    expect(sections()).toEqual(["recent", "lines", "rectangles", "basic", "arrows", "equation", "flowchart", "stars", "callouts", "actionButtons"]);
    expect(items("recent")).toEqual(["ellipse", "rect"]);
    expect(items("basic")[0]).toBe("textBox");
    expect(host.querySelector("[data-shape-section=recent] [data-gallery-item=ellipse]")?.getAttribute("aria-label")).toBe("Oval");

    act(() => root.render(<ShapeLibrary recent={["ellipse"]} presetsOnly paths={undefined} onPick={() => {}} />));
    expect(sections()).toEqual(["rectangles", "basic", "arrows", "equation", "flowchart", "stars", "callouts", "actionButtons"]);
    expect(host.querySelector("[data-gallery-item=textBox]")).toBeNull();
    expect(items("basic")[0]).toBe("ellipse");
  });

  it("reports a click of detail 0 as a keyboard pick and a pointer click as none", () => {
    const onPick = vi.fn();
    act(() => root.render(<ShapeLibrary recent={[]} paths={undefined} onPick={onPick} />));
    const star = host.querySelector<HTMLButtonElement>("[data-gallery-item=star5]")!;
    act(() => void star.dispatchEvent(new MouseEvent("click", { bubbles: true, detail: 0 })));
    act(() => void star.dispatchEvent(new MouseEvent("click", { bubbles: true, detail: 1 })));
    expect(onPick.mock.calls).toEqual([["star5", true], ["star5", false]]);
  });

  it("draws a rectangle until the outlines arrive in one batch, then the outline; fixed drawings need none", async () => {
    const paths = new ShapePathCache();
    const batches: PathQuery[][] = [];
    let answer!: () => void;
    paths.setFetcher((queries) => {
      batches.push(queries);
      return new Promise((done) => (answer = () => done(queries.map(() => ({
        paths: [{ w: ICON_SIDE_EMU, h: ICON_SIDE_EMU, fill: true, stroke: true, commands: [{ kind: "moveTo", x: 0, y: 0 }, { kind: "lineTo", x: ICON_SIDE_EMU, y: 0 }, { kind: "close" }] }],
        sites: [], textRect: { l: 0, t: 0, r: 0, b: 0 }, handles: [],
      })))));
    });
    act(() => root.render(<ShapeLibrary recent={[]} paths={paths} onPick={() => {}} />));
    const icon = (id: string) => host.querySelector(`[data-gallery-item=${id}] [data-shape-icon=${id}]`)!;
    expect(icon("heart").querySelector("[data-shape-pending]")).not.toBeNull();
    expect(icon("line").querySelector("path")?.getAttribute("d")).toBe("M2 16L16 2");
    await act(async () => await Promise.resolve());
    expect(batches).toHaveLength(1);
    expect(batches[0].every((q) => q.kind.kind === "preset" && q.w === 171450 && q.h === 171450 && !q.adjust)).toBe(true);
    expect(batches[0].some((q) => (q.kind as { value: string }).value === "line")).toBe(false);
    await act(async () => answer());
    expect(host.querySelector("[data-shape-pending]")).toBeNull();
    const drawn = icon("heart").querySelector("path")!;
    expect([drawn.getAttribute("d"), drawn.getAttribute("fill-opacity")]).toEqual(["M0 0L18 0Z", "0.12"]);
  });
});
