import { describe, expect, it } from "vitest";

import { ChartCodeLoader, holdsChart, type ChartCode } from "./loader";

const fakeCode = { drawChartScene: () => undefined } as unknown as ChartCode;

describe("the chart code loader", () => {
  it("imports once for callers that ask while it loads, then tells every view and answers at once", async () => {
    let imports = 0;
    let arrive!: (c: ChartCode) => void;
    const loader = new ChartCodeLoader(() => {
      imports++;
      return new Promise((done) => (arrive = done));
    });
    const told: string[] = [];
    loader.subscribe(() => told.push(`a:${loader.current() === fakeCode}`));
    const stop = loader.subscribe(() => told.push("b"));
    stop();
    const first = loader.load(), second = loader.load();
    expect(loader.current()).toBeNull();
    arrive(fakeCode);
    expect(await first).toBe(fakeCode);
    expect(await second).toBe(fakeCode);
    expect(await loader.load()).toBe(fakeCode);
    expect(imports).toBe(1);
    // The view is told once, and finds the code there when it is.
    expect(told).toEqual(["a:true"]);
  });

  it("tries a failed load again on the next call", async () => {
    let imports = 0;
    const loader = new ChartCodeLoader(() => (++imports === 1 ? Promise.reject(new Error("chunk failed")) : Promise.resolve(fakeCode)));
    await expect(loader.load()).rejects.toThrow("chunk failed");
    expect(loader.current()).toBeNull();
    expect(await loader.load()).toBe(fakeCode);
    expect(imports).toBe(2);
  });
});

describe("holdsChart", () => {
  const chart = { id: 9, kind: { kind: "chart", value: { chart: {}, data: { categories: [], series: [] } } } };
  const text = { id: 3, kind: { kind: "shape", value: { text: { paragraphs: [{ runs: [{ text: "chart" }] }] } } } };
  it.each([
    ["a slide's chart", [{ id: 1, shapes: [text, chart] }], true],
    ["a chart in a group in a group", [{ shapes: [{ kind: { kind: "group", value: { children: [{ kind: { kind: "group", value: { children: [chart] } } }] } } }] }], true],
    ["the word in a text", [{ shapes: [text] }], false],
    ["no shapes", [{ shapes: [] }, null, undefined], false],
  ])("%s: %s", (_, value, expected) => {
    expect(holdsChart(value)).toBe(expected);
  });
});
