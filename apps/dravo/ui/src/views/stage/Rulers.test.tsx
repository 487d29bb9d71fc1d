import { act } from "react";
import type { Root } from "react-dom/client";
import { afterEach, beforeEach, expect, it } from "vitest";

import { pageI18n, pageLanguageReady } from "../../platform/ui_language/page";
import { Rulers } from "./Rulers";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

beforeEach(async () => {
  await pageLanguageReady;
});
afterEach(async () => {
  await act(async () => pageI18n.setLanguage("en", false));
});

const size = { width: 12192000, height: 6858000 };

it.each([
  ["en", "1.04 × 0.52 in", 13],
  ["de", "2,65 × 1,32 cm", 33],
])("in %s reads the pointer as %s and labels whole units from the centre", async (language, readout, labels) => {
  pageI18n.register({ name: "ruler-fixture", builtIn: { en: {}, de: {} }, loaders: {} });
  await act(async () => pageI18n.setLanguage(language as "en", false));
  await act(async () => root.render(<Rulers slide={size} scale={0.5}><div data-testid="inner" style={{ width: 640, height: 360 }} /></Rulers>));
  const stage = host.querySelector("[data-testid=inner]")!.parentElement!;
  stage.getBoundingClientRect = () => ({ left: 20, top: 20, width: 640, height: 360, right: 660, bottom: 380, x: 20, y: 20, toJSON: () => ({}) });
  await act(async () => stage.dispatchEvent(new PointerEvent("pointermove", { bubbles: true, clientX: 20 + 50, clientY: 20 + 25 })));
  expect(host.querySelector("[data-testid=ruler-position]")!.getAttribute("aria-label")).toBe(readout);
  expect(host.querySelectorAll("[data-testid=ruler-cursor]")).toHaveLength(2);
  const h = host.querySelector("[data-testid=ruler-h]")!;
  expect([...h.querySelectorAll("span > span")].length).toBe(labels);
});
