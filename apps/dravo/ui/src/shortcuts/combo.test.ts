import { describe, expect, it } from "vitest";

import { displayCombo, eventCombo, keyOfCombo, normalizeCombo, withExtension } from "./combo";

describe("normal form", () => {
  it("reads modifier words and key aliases alike", () => {
    expect(normalizeCombo("Mod+Shift+/")).toBe("mod+/");
    expect(normalizeCombo("Mod+/")).toBe("mod+/");
    expect(eventCombo({ key: "?", code: "Slash", ctrlKey: true, shiftKey: true })).toBe("mod+/");
    expect(normalizeCombo("Shift+Ctrl+Alt+Z")).toBe("mod+alt+shift+z");
    expect(normalizeCombo("Cmd+=")).toBe("mod+plus");
    expect(normalizeCombo("Mod++")).toBe("mod+plus");
    expect(normalizeCombo("Option+Esc")).toBe("alt+escape");
    expect(normalizeCombo("Mod+Shift+}")).toBe("mod+shift+]");
    expect(normalizeCombo("Meta+Del")).toBe("mod+delete");
  });

  it.each([
    // Alt changing the character: the physical letter wins.
    [{ key: "@", code: "KeyQ", ctrlKey: true, altKey: true }, "mod+alt+q"],
    // Digits by physical key, whatever the layout types there.
    [{ key: "&", code: "Digit1", ctrlKey: true, shiftKey: true }, "mod+shift+1"],
    [{ key: "End", code: "Numpad1" }, "1"],
    // Brackets by physical key.
    [{ key: "+", code: "BracketRight", metaKey: true }, "mod+]"],
    [{ key: "ü", code: "BracketLeft", ctrlKey: true, shiftKey: true }, "mod+shift+["],
    [{ key: "+", code: "NumpadAdd", shiftKey: true }, "plus"],
    [{ key: "Escape", code: "Escape" }, "escape"],
    [{ key: "ArrowLeft", code: "ArrowLeft", shiftKey: true }, "shift+arrowleft"],
    [{ key: "F5", code: "F5", altKey: true }, "alt+f5"],
  ])("event %j is %s", (event, combo) => {
    expect(eventCombo(event)).toBe(combo);
  });
});

describe("displayed form", () => {
  it.each([
    ["Mod+Shift+S", "en", "Win32", "Ctrl+Shift+S"],
    ["Mod+Shift+S", "de", "Win32", "Strg+Umschalt+S"],
    ["Mod+Shift+S", "en", "MacIntel", "⌘+Shift+S"],
    ["Mod+Shift+S", "de", "iPad", "⌘+Umschalt+S"],
    ["Alt+F5", "en", "Linux x86_64", "Alt+F5"],
    ["Alt+F5", "en", "MacIntel", "⌥+F5"],
    ["Shift+ArrowLeft", "fr", "Linux", "Maj+←"],
    ["Escape", "fr", "Linux", "Échap"],
    ["Escape", "en", "Linux", "Escape"],
    ["Mod+plus", "en", "Linux", "Ctrl++"],
    ["Mod+]", "en", "Linux", "Ctrl+]"],
    ["Ctrl+Del", "de", "Linux", "Strg+Entf"],
    ["Shift+Tab", "fi", "Linux", "Vaihto+Tab"],
  ])("%s in %s on %s is %s", (combo, language, platform, shown) => {
    expect(displayCombo(combo, language, platform)).toBe(shown);
  });
});

describe("synthetic keys", () => {
  it.each([
    ["mod+/", { key: "/", code: "Slash", ctrl: true, shift: false }],
    ["mod+shift+s", { key: "S", code: "KeyS", ctrl: true, shift: true }],
    ["f12", { key: "F12", code: "F12", ctrl: false, shift: false }],
    ["mod+plus", { key: "+", code: "Equal", ctrl: true, shift: false }],
    ["escape", { key: "Escape", code: "Escape", ctrl: false, shift: false }],
    ["alt+3", { key: "3", code: "Digit3", ctrl: false, shift: false }],
    ["shift+arrowleft", { key: "ArrowLeft", code: "ArrowLeft", ctrl: false, shift: true }],
  ])("%s", (normal, expected) => {
    expect(keyOfCombo(normal)).toMatchObject(expected);
  });

  it("goes back to the same combo as the event it builds", () => {
    for (const c of ["Mod+N", "Mod+Shift+S", "F12", "Mod+/", "Mod+W", "Alt+F5", "Mod+]"]) {
      const k = keyOfCombo(normalizeCombo(c));
      expect(eventCombo({ key: k.key, code: k.code, ctrlKey: k.ctrl, altKey: k.alt, shiftKey: k.shift })).toBe(normalizeCombo(c));
    }
  });
});

describe("extension completion", () => {
  it.each([
    ["talk", "talk.pptx"],
    ["deck.PPTX", "deck.PPTX"],
    ["notes.ppt", "notes.ppt.pptx"],
  ])("%s", (name, out) => {
    expect(withExtension(name, ".pptx")).toBe(out);
  });
});
