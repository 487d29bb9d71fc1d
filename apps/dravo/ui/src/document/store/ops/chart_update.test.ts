// updateChart and selectChartSeries over a given store state: what is sent
// for a change, for a change that only rebuilds the record, and for a chart
// the model cannot edit; the series index the store keeps.
import { describe, expect, it, vi } from "vitest";

import type { Chart, Shape } from "../../../platform/model/generated";
import type { EditorStore } from "../editor_store";
import { INITIAL_STATE, type EditorState, type Presentation } from "../state";
import { selectChartSeries, updateChart } from "./media";

const column: Chart = {
  kind: { type: "bar", direction: "column", grouping: "clustered" },
  series: [{ values: { type: "ref", formula: "A" } }],
  axes: { cat: {}, val: { majorGridlines: true, delete: false } },
  legend: { position: "right" },
};

function storeWith(chart: Chart) {
  const shape = { id: 3, name: "c", transform: { x: 0, y: 0, w: 1, h: 1, rotationDeg: 0 }, kind: { kind: "chart", value: { chart, data: { categories: [], series: [] } } } } as unknown as Shape;
  const pres = { slides: [{ id: 1, layout: "t", shapes: [shape] }] } as unknown as Presentation;
  let state: EditorState = { ...INITIAL_STATE, pres, current: 1, selection: [3] };
  const run = vi.fn(async (_c: unknown) => null);
  const store = { getState: () => state, set: (p: Partial<EditorState>) => (state = { ...state, ...p }), run } as unknown as EditorStore;
  return { store, run, state: () => state };
}

describe("updateChart", () => {
  it("sends the changed chart once", async () => {
    const { store, run } = storeWith(column);
    await updateChart(store, (c) => ({ ...c, legend: { position: "top" } }));
    expect(run.mock.calls).toEqual([[{ type: "updateChart", shape: 3, chart: { ...column, legend: { position: "top" } } }]]);
  });

  it("sends nothing for a change that only rebuilds the record in another key order", async () => {
    const { store, run } = storeWith(column);
    await updateChart(store, (c) => {
      const { val } = c.axes!;
      return { legend: c.legend, series: c.series, kind: c.kind, axes: { val: { delete: val.delete, majorGridlines: val.majorGridlines }, cat: {} } };
    });
    expect(run).not.toHaveBeenCalled();
  });

  it("never sends for an unsupported chart", async () => {
    const { store, run } = storeWith({ kind: { type: "unsupported", kind: "radarChart", xml: "" } } as unknown as Chart);
    await updateChart(store, (c) => ({ ...c, style: 3 }));
    expect(run).not.toHaveBeenCalled();
  });
});

describe("selectChartSeries", () => {
  it.each([
    [2, 2],
    [2.9, 2],
    [-1, 0],
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
  ])("%s keeps %i", (n, want) => {
    const { store, state } = storeWith(column);
    selectChartSeries(store, n);
    expect(state().chartSeries).toBe(want);
  });
});
