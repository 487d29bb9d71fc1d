import { describe, expect, it } from "vitest";

import type { Shape } from "../../platform/model/generated";
import { tablePreviewShape } from "./table_style_preview";

const frame = { x: 0, y: 0, w: 100, h: 100, rotationDeg: 0 };
const table = {
  id: 4, name: "Table 4", transform: frame,
  kind: { kind: "table", value: { rows: [{ height: 1 }], cols: [{ width: 1 }], cells: [[{ text: {} }]], styleId: "{OWN}", look: { firstRow: true } } },
} as unknown as Shape;
const box = { id: 5, name: "Box 5", transform: frame, kind: { kind: "auto", value: { geometry: "rect" } } } as unknown as Shape;

describe("a table style under preview on the stage", () => {
  it("draws the one selected table in the previewed style, everything else kept", () => {
    const shown = tablePreviewShape(table, "{OTHER}", false)!;
    expect(shown.kind).toEqual({ kind: "table", value: { ...(table.kind.value), styleId: "{OTHER}" } });
    expect({ ...shown, kind: table.kind }).toEqual(table);
    expect((table.kind.value as { styleId: string }).styleId).toBe("{OWN}");
  });

  it.each([
    ["no preview", table, null, false],
    ["a drawing mode or a text edit", table, "{OTHER}", true],
    ["no single selected shape", null, "{OTHER}", false],
    ["a shape that is not a table", box, "{OTHER}", false],
  ])("draws nothing else with %s", (_, single, id, busy) => {
    expect(tablePreviewShape(single, id, busy)).toBeNull();
  });
});
