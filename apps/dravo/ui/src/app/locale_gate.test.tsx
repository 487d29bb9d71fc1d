// The locale gate in a window whose language is applied before the first
// render (the page's entry waits for it): the editor is drawn by that render,
// not by a second one after an effect.
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { describe, expect, it } from "vitest";

import { LocaleGate } from "./App";
import { pageI18n, pageLanguageReady } from "../platform/ui_language/page";

describe("the locale gate", () => {
  it("draws its children in the first render once the language is applied", async () => {
    await pageLanguageReady;
    expect(pageI18n.started).toBe(true);
    const host = document.createElement("div");
    const root = createRoot(host);
    try {
      flushSync(() => root.render(<LocaleGate><b>shown</b></LocaleGate>));
      expect(host.innerHTML).toBe("<b>shown</b>");
    } finally {
      root.unmount();
    }
  });
});
