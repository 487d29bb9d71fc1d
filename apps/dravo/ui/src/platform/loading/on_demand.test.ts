import { describe, expect, it } from "vitest";

import { holdsShapeKind, OnDemand } from "./on_demand";

type Code = { readonly draw: () => void };
const fakeCode: Code = { draw: () => undefined };

describe("a value loaded on demand", () => {
  it("imports once for callers that ask while it loads, then tells every view and answers at once", async () => {
    let imports = 0;
    let arrive!: (c: Code) => void;
    const loader = new OnDemand<Code>(() => {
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
    const loader = new OnDemand<Code>(() => (++imports === 1 ? Promise.reject(new Error("chunk failed")) : Promise.resolve(fakeCode)));
    await expect(loader.load()).rejects.toThrow("chunk failed");
    expect(loader.current()).toBeNull();
    expect(await loader.load()).toBe(fakeCode);
    expect(imports).toBe(2);
  });
});

describe("holdsShapeKind", () => {
  const table = { id: 4, kind: { kind: "table", value: { rows: [], cols: [] } } };
  it.each([
    ["a table in a group", "table", [{ shapes: [{ kind: { kind: "group", value: { children: [table] } } }] }], true],
    ["a table asked for as a chart", "chart", [{ shapes: [table] }], false],
    ["a kind named by a text only", "table", [{ shapes: [{ kind: { kind: "shape", value: { text: "table" } } }] }], false],
  ])("%s", (_, kind, value, expected) => {
    expect(holdsShapeKind(value, kind)).toBe(expected);
  });
});
