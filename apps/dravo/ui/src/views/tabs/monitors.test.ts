import { describe, expect, it } from "vitest";

import { DRAVO_ENGLISH, SHARED_ENGLISH } from "../../platform/i18n/catalogues";
import { Translator } from "../../platform/i18n/translator";
import { desktopScreens, detectBrowserScreens, monitorChoiceName, monitorEntries, screenDetailsAvailable, screenItemLabel } from "./monitors";

const translator = new Translator();
translator.extend({ en: { ...SHARED_ENGLISH, ...DRAVO_ENGLISH } });
const t = (key: string, params?: Record<string, unknown>) => translator.translate("en", key, params);

const SHELL = [
  { index: 0, name: " DELL U2720Q ", primary: true, x: 0, y: 0, width: 1920, height: 1080 },
  { index: 1, name: "  ", primary: false, x: 1920, y: 0, width: 1279.6, height: 720.4 },
  { index: 2, name: null, primary: false, x: -1280, y: 0, width: 1280, height: 1024 },
];

describe("the shell's monitors", () => {
  it("names unnamed monitors by their number and keeps the rest as received", () => {
    const screens = monitorEntries(SHELL, t);
    expect(screens.map((s) => [s.id, s.label, s.primary])).toEqual([
      ["0", "DELL U2720Q", true], ["1", "Monitor 2", false], ["2", "Monitor 3", false],
    ]);
    expect(screens.map(screenItemLabel)).toEqual(["DELL U2720Q (1920 × 1080)", "Monitor 2 (1280 × 720)", "Monitor 3 (1280 × 1024)"]);
  });

  it.each([["an error", () => Promise.reject(new Error("no window"))], ["no list", () => Promise.resolve({ nope: 1 })]])("gives no monitors for %s", async (_, invoke) => {
    expect(await desktopScreens(invoke, t)).toEqual([]);
  });
});

describe("the Monitors button's name", () => {
  const screens = monitorEntries(SHELL, t);
  it.each([
    ["auto", "Automatic"],
    ["primary", "Primary Monitor"],
    ["0", "DELL U2720Q"],
    ["7", "Automatic"],
  ])("choice %s reads %s", (choice, name) => {
    expect(monitorChoiceName(choice, screens, t)).toBe(name);
  });
  it("falls back to Automatic once the chosen screen is gone from the list", () => {
    expect(monitorChoiceName("2", screens.slice(0, 2), t)).toBe("Automatic");
  });
});

describe("the browser's screens", () => {
  it("is offered only where the screen-details interface exists", async () => {
    expect(screenDetailsAvailable({})).toBe(false);
    expect(await detectBrowserScreens({}, t)).toBeNull();
    const win = { getScreenDetails: async () => ({ screens: [{ label: "", isPrimary: true, left: 0, top: 0, width: 800, height: 600 }] }) };
    expect(screenDetailsAvailable(win)).toBe(true);
    expect(await detectBrowserScreens(win, t)).toEqual([{ id: "0", label: "Monitor 1", primary: true, x: 0, y: 0, width: 800, height: 600 }]);
  });
  it("ignores a refused request", async () => {
    expect(await detectBrowserScreens({ getScreenDetails: () => Promise.reject(new DOMException("denied", "NotAllowedError")) }, t)).toBeNull();
  });
});
