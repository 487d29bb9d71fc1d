import { describe, expect, it } from "vitest";

import { dateFieldLocale, formatShortTime, formatSize, lengthUnit } from "./format";
import { Translator } from "./translator";
import { warningText } from "./warnings";
import readerEnglish from "./reader.en.json";

describe("formats that follow the interface language", () => {
  it.each([
    ["en", 0, "0 B"],
    ["en", 1023, "1,023 B"],
    ["en", 1024, "1 KB"],
    ["en", 1536, "1.5 KB"],
    ["en", 10 * 1024 - 1, "10 KB"],
    ["en", 10.4 * 1024, "10 KB"],
    ["en", 5 * 1024 ** 2, "5 MB"],
    ["en", 3.25 * 1024 ** 3, "3.3 GB"],
    ["en", 2048 * 1024 ** 4, "2,048 TB"],
    ["de", 1536, "1,5 KB"],
    ["en", null, ""],
    ["en", Number.NaN, ""],
  ] as const)("%s size %s is %s", (id, bytes, text) => {
    expect(formatSize(id, bytes)).toBe(text);
  });

  it("writes only hour and minute for today, the day and month otherwise", () => {
    const now = new Date(2026, 11, 19, 15, 0);
    expect(formatShortTime("en", new Date(2026, 11, 19, 9, 5), now)).toBe("09:05 AM");
    expect(formatShortTime("de", new Date(2026, 11, 19, 9, 5), now)).toBe("09:05");
    expect(formatShortTime("de", new Date(2026, 10, 3, 9, 5), now)).toBe("3. Nov., 09:05");
  });

  it("measures in inches for English only and dates slides the German way for German only", () => {
    expect([lengthUnit("en"), lengthUnit("de"), lengthUnit("fr")]).toEqual(["in", "cm", "cm"]);
    expect([dateFieldLocale("de"), dateFieldLocale("en"), dateFieldLocale("fr")]).toEqual(["de-DE", "en-US", "en-US"]);
  });
});

describe("document warnings", () => {
  const tr = new Translator();
  tr.extend({ en: readerEnglish, fr: { "reader.pptx.color.preset": "couleur {name} lue en noir" } });
  const tomato = {
    code: "pptx.color.preset",
    params: { name: "tomato" },
    text: "preset color tomato read as black",
    count: 3,
  };

  it.each([
    ["en", tomato, "preset color tomato read as black (3×)"],
    ["fr", tomato, "couleur tomato lue en noir (3×)"],
    ["de", { ...tomato, count: 1 }, "preset color tomato read as black"],
    ["fr", { code: "pptx.none.such", params: {}, text: "core text", count: 2 }, "core text (2×)"],
    ["fr", "a plain text warning", "a plain text warning"],
  ] as const)("in %s %o shows %s", (id, w, text) => {
    expect(warningText(tr, id, w)).toBe(text);
  });
});
