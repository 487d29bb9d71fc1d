import { describe, expect, it } from "vitest";

import type { PictureProps } from "../../platform/model/generated";
import {
  colourMatrix, contrastBrightness, cropRect, cssFilter, ImageCache, processedKey, ProcessedPictures, processingPlan,
  recolourPixels, type CanvasLike,
} from "./picture";

describe("crop and adjustments", () => {
  it("a crop rectangle; no crop is all zero", () => {
    const r = cropRect({ left: 0.1, top: 0.2, right: 0.3, bottom: 0 }, 100, 50);
    [r.x, r.y, r.width, r.height].forEach((v, i) => expect(v).toBeCloseTo([10, 10, 60, 40][i], 9));
    expect(cropRect(undefined, 100, 50)).toEqual({ x: 0, y: 0, width: 0, height: 0 });
  });
  it.each<[PictureProps, number, number]>([
    [{}, 1, 0],
    [{ contrast: 1 }, 100, -49.5],
    [{ contrast: 0.5 }, 2, -0.5],
    [{ contrast: -0.5 }, 0.5, 0.25],
    [{ brightness: 0.2 }, 1, 0.2],
    [{ brightness: -3 }, 1, -1],
  ])("%j", (p, slope, offset) => {
    const got = contrastBrightness(p);
    expect(got.slope).toBeCloseTo(slope, 9);
    expect(got.offset).toBeCloseTo(offset, 9);
  });
  it("a crop of −0.1 on every side leaves a transparent margin of a twelfth", () => {
    const plan = processingPlan(100, 100, { left: -0.1, top: -0.1, right: -0.1, bottom: -0.1 });
    expect(plan).toMatchObject({ width: 120, height: 120, source: { x: 0, y: 0, width: 100, height: 100 } });
    expect(plan.dest.x / plan.width).toBeCloseTo(1 / 12, 9);
    expect(plan.dest.width).toBeCloseTo(100, 9);
  });
  it("a 4000 × 3000 picture is processed at 1600 × 1200", () => {
    expect(processingPlan(4000, 3000, undefined)).toMatchObject({ width: 1600, height: 1200, scale: 0.4 });
  });
});

describe("pixel recolouring", () => {
  const px = (...rgb: number[]) => new Uint8ClampedArray(rgb.flatMap((v) => [v, v, v, 200]));
  it("black and white at 0.5 turns luminance 127 black and 128 white; alpha stays", () => {
    const d = px(127, 128);
    recolourPixels(d, { recolor: { kind: "blackWhite", value: { threshold: 0.5 } } });
    expect([...d]).toEqual([0, 0, 0, 200, 255, 255, 255, 200]);
  });
  it.each<[PictureProps, number[], number[]]>([
    [{ recolor: { kind: "grayscale" } }, [255, 0, 0, 9], [76, 76, 76, 9]],
    [{ recolor: { kind: "sepia" } }, [255, 255, 255, 9], [0xd9, 0xc3, 0xa5, 9]],
    [{ recolor: { kind: "duotone", value: { dark: "102030", light: "F0E0D0" } } }, [0, 0, 0, 9], [16, 32, 48, 9]],
    [{ contrast: 1 }, [130, 125, 255, 9], [255, 0, 255, 9]],
    [{ brightness: 0.2 }, [0, 100, 220, 9], [51, 151, 255, 9]],
    [{ recolor: { kind: "grayscale" }, brightness: -1 }, [255, 255, 255, 9], [0, 0, 0, 9]],
  ])("%j", (p, input, want) => {
    const d = new Uint8ClampedArray(input);
    recolourPixels(d, p);
    expect([...d]).toEqual(want);
  });
});

describe("processed pictures", () => {
  const a = "data:image/png;base64," + "A".repeat(50) + "x".repeat(100);
  const b = "data:image/png;base64," + "B".repeat(50) + "x".repeat(100);
  it("two URLs of the same length and tail do not share a key", () => {
    expect(a.length).toBe(b.length);
    expect(a.slice(-64)).toBe(b.slice(-64));
    expect(processedKey({ url: a }, undefined)).not.toBe(processedKey({ url: b }, undefined));
  });
  it("a medium's id is its key; adjustments tell entries apart", () => {
    expect(processedKey({ media: 7, url: a }, undefined)).toBe(processedKey({ media: 7, url: b }, undefined));
    expect(processedKey({ media: 7, url: a }, { recolor: { kind: "grayscale" } })).not.toBe(processedKey({ media: 7, url: a }, undefined));
    expect(processedKey({ media: 7, url: a }, undefined)).not.toBe(processedKey({ media: 8, url: a }, undefined));
  });

  const fakeCanvas = (fail = false): CanvasLike & { draws: unknown[][] } => {
    const draws: unknown[][] = [];
    return {
      width: 0, height: 0, draws,
      getContext: () => (fail ? null : {
        drawImage: (...args: unknown[]) => draws.push(args),
        getImageData: (_x: number, _y: number, w: number, h: number) => ({ data: new Uint8ClampedArray(w * h * 4) }),
        putImageData: () => {},
      }),
    };
  };
  const img = (tag: string) => ({ naturalWidth: 10, naturalHeight: 10, tag });

  it("caches results and failures, never holds more than 201, and hands back each image's own", () => {
    let made = 0;
    const cache = new ProcessedPictures(() => { made++; return fakeCanvas(); });
    const first = cache.get(img("a"), { url: a }, undefined);
    const second = cache.get(img("b"), { url: b }, undefined);
    expect(first).not.toBe(second);
    expect((second as ReturnType<typeof fakeCanvas>).draws[0][0]).toMatchObject({ tag: "b" });
    expect(cache.get(img("a"), { url: a }, undefined)).toBe(first);
    expect(made).toBe(2);
    for (let i = 0; i < 300; i++) cache.get(img("n"), { media: i, url: `u${i}` }, undefined);
    expect(cache.size).toBe(201);
    const failing = new ProcessedPictures(() => { made++; return fakeCanvas(true); });
    expect(failing.get(img("f"), { url: a }, undefined)).toBeNull();
    const before = made;
    expect(failing.get(img("f"), { url: a }, undefined)).toBeNull();
    expect(made).toBe(before);
  });

  it("draws another document's picture under a media id it had seen", () => {
    const cache = new ProcessedPictures(() => fakeCanvas());
    const before = cache.get(img("a"), { media: 1, url: a }, undefined);
    const after = cache.get(img("b"), { media: 1, url: b }, undefined);
    expect(after).not.toBe(before);
    expect((after as ReturnType<typeof fakeCanvas>).draws[0][0]).toMatchObject({ tag: "b" });
    expect(cache.get(img("b"), { media: 1, url: b }, undefined)).toBe(after);
    expect(cache.size).toBe(1);
  });

  it("drops the pictures of media no longer shown", () => {
    const cache = new ProcessedPictures(() => fakeCanvas());
    cache.get(img("a"), { url: a }, undefined);
    cache.get(img("b"), { url: b }, undefined);
    cache.retain(new Set([b]));
    expect(cache.size).toBe(1);
  });
});

describe("the image cache", () => {
  it("creates each image once and forgets those outside the new document's media", () => {
    let created = 0;
    const cache = new ImageCache((url) => { created++; return { src: url }; });
    const one = cache.image("data:1");
    expect(cache.image("data:1")).toBe(one);
    cache.image("data:2");
    cache.image("data:3");
    expect(created).toBe(3);
    cache.retain(new Set(["data:2", "data:9"]));
    expect([cache.has("data:1"), cache.has("data:2"), cache.has("data:3"), cache.size]).toEqual([false, true, false, 1]);
  });
});

describe("CSS forms", () => {
  it.each<[PictureProps | undefined, string]>([
    [undefined, ""],
    [{}, ""],
    [{ recolor: { kind: "grayscale" } }, "grayscale(1)"],
    [{ recolor: { kind: "blackWhite", value: { threshold: 0.5 } }, brightness: 0.25 }, "grayscale(1) contrast(100) brightness(1.25)"],
    [{ recolor: { kind: "duotone", value: { dark: "000000", light: "FFFFFF" } }, contrast: 0.5, transparency: 0.3 }, "sepia(1) contrast(2) opacity(0.7)"],
    [{ shadow: { color: { kind: "rgb", value: "FF0000" }, alpha: 0.5, blur: 38100, distance: 19050, directionDeg: 90 } }, "drop-shadow(0px 2px 2px rgba(0, 0, 0, 0.5))"],
  ])("filter of %j", (p, want) => expect(cssFilter(p)).toBe(want));

  it("colour matrices for sepia and duotone only", () => {
    expect(colourMatrix({ kind: "grayscale" })).toBeNull();
    expect(colourMatrix({ kind: "duotone", value: { dark: "000000", light: "FFFFFF" } }))
      .toBe("0.299 0.587 0.114 0 0 0.299 0.587 0.114 0 0 0.299 0.587 0.114 0 0 0 0 0 1 0");
    expect(colourMatrix({ kind: "sepia" })!.split(" ").slice(0, 5)).toEqual(["0.254", "0.5", "0.097", "0", "0"]);
  });
});
