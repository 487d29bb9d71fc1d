import { act } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it } from "vitest";
import type { Chart } from "../../platform/model/generated";
import { ChartImageCache } from "./canvas";
import { ChartPreview, ChartTypeThumbnail } from "./ChartPreview";
import { ChartSvg } from "./ChartSvg";
import { chartPresets } from "./presets";
import { deepFreeze } from "./testing/freeze";
import { withTestRoot } from "../../platform/testing/react_root";

const chart: Chart = deepFreeze({
  kind: { type: "bar", direction: "column", grouping: "clustered" },
  series: [{ values: { type: "ref", formula: "A" } }],
  axes: { cat: {}, val: {} },
});
const data = deepFreeze({ series: [{ name: "S", categories: ["a", "b"], values: [1, 2] }] });

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

async function render(node: React.ReactNode) {
  await act(async () => root.render(node));
  return root;
}

describe("ChartSvg", () => {
  it("shows the scene's SVG inline, hidden from assistive technology", async () => {
    await render(<ChartSvg chart={chart} data={data} width={200} height={120} className="thumb" />);
    const span = host.querySelector("span")!;
    expect(span.getAttribute("aria-hidden")).toBe("true");
    expect(span.className).toBe("thumb");
    const svg = span.querySelector("svg")!;
    expect(svg.getAttribute("width")).toBe("200");
    expect(svg.querySelectorAll("rect").length).toBeGreaterThan(2);
  });

  it("draws the preview at its scale and shrinks it", async () => {
    await render(<ChartPreview chart={chart} data={data} width={96} height={52} scale={3} />);
    const svg = host.querySelector("svg")!;
    expect([svg.getAttribute("width"), svg.getAttribute("height")]).toEqual(["288", "156"]);
    expect(host.innerHTML).toContain("scale(0.3333");
  });

  it("draws every gallery thumbnail", async () => {
    await render(<>{chartPresets.map((p) => <ChartTypeThumbnail key={p.id} preset={p} />)}</>);
    const svgs = host.querySelectorAll("svg");
    expect(svgs.length).toBe(chartPresets.length);
    for (const s of svgs) expect(s.getAttribute("width")).toBe("56");
  });
});

describe("ChartImageCache", () => {
  class FakeImage {
    onload: (() => void) | null = null;
    complete = false;
    naturalWidth = 0;
    src = "";
  }
  const url = (data: string, type = "image/png") => `data:${type};base64,${data}`;

  it("loads each URL once and calls back when it has loaded", () => {
    const made: FakeImage[] = [];
    const cache = new ChartImageCache(() => {
      const i = new FakeImage();
      made.push(i);
      return i as unknown as HTMLImageElement;
    });
    let redraws = 0;
    cache.onLoad = () => redraws++;
    expect(cache.get(url("AAAA"))).toBeNull();
    expect(cache.get(url("AAAA"))).toBeNull();
    expect(made).toHaveLength(1);
    Object.assign(made[0], { complete: true, naturalWidth: 4 });
    made[0].onload!();
    expect(redraws).toBe(1);
    expect(cache.get(url("AAAA"))).toBe(made[0]);
  });

  it("drops the images a replacing document's media map does not hold", () => {
    const cache = new ChartImageCache(() => new FakeImage() as unknown as HTMLImageElement);
    cache.get(url("AAAA"));
    cache.get(url("BBBB", "image/jpeg"));
    cache.get(url("CCCC"));
    cache.replaceDocument([{ contentType: "image/jpeg", data: "BBBB" }, { contentType: "", data: "CCCC" }]);
    expect([cache.has(url("AAAA")), cache.has(url("BBBB", "image/jpeg")), cache.has(url("CCCC"))]).toEqual([false, true, true]);
    cache.replaceDocument([]);
    expect(cache.size).toBe(0);
  });
});
