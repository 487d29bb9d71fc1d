import { describe, expect, it } from "vitest";

import { DRAVO_ENGLISH, SHARED_ENGLISH } from "../../platform/i18n/catalogues";
import { Translator } from "../../platform/i18n/translator";
import type { Presentation } from "../../document/store/state";
import { dirtyText, docNameText, revisionText, slideCountText, warningsText, zoomText } from "./texts";

const translator = new Translator();
translator.extend({ en: { ...SHARED_ENGLISH, ...DRAVO_ENGLISH }, de: { "reader.pptx.color.preset": "Farbe {name} als Schwarz gelesen" } });
const t = translator.bind("en");

const pres = (n: number, hidden: number[] = []) =>
  ({ slides: Array.from({ length: n }, (_, i) => ({ id: 100 + i, layout: "blank", hidden: hidden.includes(100 + i) })) }) as unknown as Presentation;

describe("status bar texts", () => {
  it("shows the slide position with the hidden suffix", () => {
    expect(slideCountText(t, pres(12, [102]), 102)).toBe("Slide 3 of 12 (hidden)");
    expect(slideCountText(t, pres(12), 102)).toBe("Slide 3 of 12");
    expect(slideCountText(t, pres(12), null)).toBe("Slide 0 of 12");
    expect(slideCountText(t, null, null)).toBe("No slides");
    expect(slideCountText(t, pres(0), null)).toBe("No slides");
  });

  it("shows rev 0 before a document and the plain texts", () => {
    expect(revisionText(-1)).toBe("rev 0");
    expect(revisionText(7)).toBe("rev 7");
    expect(docNameText(t, null)).toBe("Untitled");
    expect([dirtyText(t, true), dirtyText(t, false)]).toEqual(["Modified", "Saved"]);
  });

  it("translates coded warnings and appends the repeat count", () => {
    const w = { code: "pptx.color.preset", params: { name: "foo" }, text: "core text", count: 4 };
    expect(warningsText(translator, "en", [w, "plain"])).toEqual({
      text: "2 warnings: preset color foo read as black (4×)",
      tooltip: "preset color foo read as black (4×)\nplain",
    });
    expect(warningsText(translator, "de", [w])?.tooltip).toBe("Farbe foo als Schwarz gelesen (4×)");
    expect(warningsText(translator, "en", [{ code: "no.such", params: {}, text: "own", count: 1 }])?.text).toBe("1 warning: own");
    expect(warningsText(translator, "en", [])).toBeUndefined();
  });

  it("shows the zoom in the interface language's numbers", () => {
    expect(zoomText(t, "en", 1.5)).toBe("150 %");
    expect(zoomText(t, "en", 12.345)).toBe("1,235 %");
    expect(zoomText(t, "en", "fit")).toBe("Fit");
  });
});
