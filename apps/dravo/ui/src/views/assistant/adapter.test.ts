// The chart action's request: the selected chart's data table goes along
// in <chart_data>, cut to 500 rows; without a chart the action says why.
import { describe, expect, it } from "vitest";

import type { DocumentClient } from "../../document/store/client";
import { EditorStore, type StoreFiles } from "../../document/store/editor_store";
import type { Presentation } from "../../document/store/state";
import { said, setup, translate } from "../../platform/assistant/store/testing";
import { createDravoAdapter } from "./adapter";
import { withAutofit } from "../../render/scene/autofit";

function editorWithChart(categories: number): EditorStore {
  const store = new EditorStore({ autofit: withAutofit, client: {} as DocumentClient, files: {} as StoreFiles, translate });
  const names = Array.from({ length: categories }, (_, i) => `Day ${i + 1}`);
  const chart = {
    id: 10,
    name: "Visitors",
    transform: { x: 0, y: 0, w: 4572000, h: 2743200, rotationDeg: 0 },
    kind: {
      kind: "chart",
      value: {
        chart: { kind: { type: "line", grouping: "standard", markers: false }, series: [{ values: { type: "literal", values: [] } }] },
        data: { categories: names, series: [{ name: "Visitors", values: names.map((_, i) => i * 2) }] },
      },
    },
  };
  store.set({ pres: { slides: [{ id: 1, layout: "blank", shapes: [chart] }], layouts: [] } as unknown as Presentation, current: 1, selection: [] });
  return store;
}

describe("explaining a chart", () => {
  it("is unavailable until one chart is selected, then sends its data table of at most 500 rows", async () => {
    const editor = editorWithChart(600);
    const adapter = createDravoAdapter({ store: editor, translate });
    const explain = adapter.actions().find((a) => a.id === "explainChart")!;
    expect(explain.unavailable!()).toBe("Select a chart first.");
    editor.set({ selection: [10] });
    expect(explain.unavailable!()).toBeNull();

    const { store, svc } = setup([{ events: said("It rises.") }]);
    const turn = await store.run(explain, undefined, adapter.context(false), adapter.anchor());
    expect(turn.status).toBe("done");
    expect(turn.anchor).toEqual({ slide: 1, shape: 10 });
    const content = (svc.requests[0].body.messages as { content: unknown }[]).at(-1)!.content;
    const text = typeof content === "string" ? content : (content as { type: string; text?: string }[]).find((p) => p.type === "text")!.text!;
    const table = /<chart_data>\n([\s\S]*?)\n<\/chart_data>/.exec(text)![1].split("\n");
    expect(table.slice(0, 3)).toEqual(["Title: Visitors", "Category\tVisitors", "Day 1\t0"]);
    expect(table).toHaveLength(2 + 500);
    expect(table.at(-1)).toBe("Day 500\t998");
  });
});
