// The format tabs' picture, media and connector operations over a real
// core: each one step that the core takes, one undo giving the document
// back.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { PICTURE_STYLES } from "./picture_presets";
import type { Shape } from "../../platform/model/generated";
import { coreHasShapeCommands, startStore, type Harness, undoable as harnessUndoable } from "../../document/store/testing/store_harness";
import * as arrange from "../../document/store/ops/arrange";
import * as connectors from "../../document/store/ops/connectors";
import * as drawing from "../../document/store/ops/drawing";
import * as media from "../../document/store/ops/media";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

// A 2 × 1 PNG.
const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAAEUlEQVR42mP8z8DwnwEIGAEAGAQCAQv9Ix4AAAAASUVORK5CYII=";
const shapes = () => h.store.getState().pres!.slides[0].shapes ?? [];
const shape = (id: number): Shape => shapes().find((s) => s.id === id)!;
const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);

const shapeCommands = await coreHasShapeCommands();

describe.runIf(shapeCommands)("picture operations", () => {
  it("Reset Picture & Size brings a resized picture back to its own size", async () => {
    const id = (await media.insertPicture(h.store, "image/png", PNG))!;
    const own = shape(id).transform;
    await arrange.setTransforms(h.store, [[id, { ...own, w: own.w * 3, h: own.h * 5 }]]);
    h.store.set({ selection: [id] });
    const sent = await undoable(async () => {
      await media.resetPicture(h.store, true);
      expect([shape(id).transform.w, shape(id).transform.h]).toEqual([own.w, own.h]);
    });
    expect(sent).toEqual([{ type: "resetPicture", shapes: [id], size: true }]);
  });

  it("a picture style on two pictures is one compound step, the rectangle left alone", async () => {
    const a = (await media.insertPicture(h.store, "image/png", PNG))!;
    const b = (await media.insertPicture(h.store, "image/png", PNG))!;
    const r = (await drawing.insertChoice(h.store, "rect"))!;
    h.store.set({ selection: [a, b, r] });
    const style = PICTURE_STYLES.find((s) => s.id === "snip")!;
    const sent = await undoable(() => media.applyPictureStyle(h.store, style));
    expect(sent.map((c) => c.type)).toEqual(["compound"]);
    for (const id of [a, b]) {
      const s = shape(id);
      expect(s.kind.kind === "picture" && s.kind.value.props?.geometry).toBe("snip1Rect");
      expect(s.line).toMatchObject({ fill: { kind: "solid", value: { kind: "rgb", value: "404040" } }, width: 28575 });
    }
    expect(shape(r).kind.kind === "auto" && shape(r).kind.value).toMatchObject({ geometry: "rect" });
  });
});

describe.runIf(shapeCommands)("connector operations", () => {
  it("sets arrowheads, their size and the connector kind, each one undoable step", async () => {
    const id = (await drawing.insertChoice(h.store, "lineArrow"))!;
    h.store.set({ selection: [id] });
    const value = () => {
      const s = shape(id);
      return s.kind.kind === "connector" ? s.kind.value : null;
    };
    await undoable(() => connectors.setArrows(h.store, "oval", "stealth"));
    expect([value()?.head?.kind, value()?.tail?.kind]).toEqual(["oval", "stealth"]);
    await undoable(() => connectors.setArrowSize(h.store, "large"));
    expect([value()?.head?.width, value()?.tail?.length]).toEqual(["large", "large"]);
    const sent = await undoable(() => connectors.setConnectorKind(h.store, "elbow"));
    expect(sent).toEqual([{ type: "setConnector", shape: id, patch: { kind: "elbow", bends: 2 } }]);
    expect([value()?.kind, value()?.bends ?? 2]).toEqual(["elbow", 2]);
  });
});

describe.runIf(shapeCommands)("media operations", () => {
  it("a clip patch goes to every selected clip, and the poster to the one clip", async () => {
    const WEBM = "GkXfo59ChoEBQveBAULygQRC84EIQoKEd2VibUKHgQRChYECGFOAZwEAAAAAAAAA";
    const a = (await media.insertMedia(h.store, "video/webm", WEBM))!;
    const b = (await media.insertMedia(h.store, "video/webm", WEBM))!;
    h.store.set({ selection: [a, b] });
    const sent = await undoable(() => media.setMediaProps(h.store, { volume: 50000, muted: false, loop: true }));
    expect(sent).toEqual([{ type: "setMediaProps", shapes: [a, b], patch: { volume: 50000, muted: false, loop: true } }]);
    h.mark();
    await media.setMediaPoster(h.store, { contentType: "image/png", bytesBase64: PNG });
    expect(h.sent()).toEqual([]);
    h.store.set({ selection: [b] });
    await undoable(() => media.setMediaPoster(h.store, { contentType: "image/png", bytesBase64: PNG }));
    const clip = shape(b);
    expect(clip.kind.kind === "media" && clip.kind.value.poster).toBeGreaterThan(0);
  });
});
