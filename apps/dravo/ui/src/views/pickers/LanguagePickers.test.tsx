import { act } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it } from "vitest";

import { I18n } from "../../platform/i18n/i18n";
import { LanguageList, LanguageSelect } from "./LanguagePickers";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
let stored: string[];

async function languages() {
  stored = [];
  const i18n = new I18n({
    storedLocale: () => null,
    storeLocale: (id) => stored.push(id),
    browserLanguages: () => ["en"],
    noCatalog: () => [],
    documentElement: () => null,
    info: () => undefined,
    warn: () => undefined,
  });
  i18n.register({ name: "shared", builtIn: { en: sharedEnglish, de: { "language.current": "Aktuelle Sprache" } }, loaders: {} });
  await i18n.start();
  return i18n;
}

withTestRoot((made) => ({ host, root } = made));

const options = () => [...host.querySelectorAll<HTMLElement>("[role=option]")];
const key = (el: Element, k: string) =>
  act(() => {
    el.dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true }));
  });

describe("the language list", () => {
  it("finds a language typed without its marks, marks those without a catalogue and chooses with Enter", async () => {
    const i18n = await languages();
    const chosen: string[] = [];
    await act(async () => root.render(<LanguageList i18n={i18n} onChoose={(id) => chosen.push(id)} />));
    expect(options()[0].dataset.language).toBe("en");
    expect(options()[0].getAttribute("aria-selected")).toBe("true");
    expect(options().filter((o) => o.tabIndex === 0).map((o) => o.dataset.language)).toEqual(["en"]);
    const czech = options().find((o) => o.dataset.language === "cs")!;
    expect(czech.textContent).toBe("ČeštinaCzech (not translated yet)");
    const search = host.querySelector("input")!;
    await act(async () => {
      const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
      setter.call(search, "cest");
      search.dispatchEvent(new Event("input", { bubbles: true }));
    });
    expect(options().map((o) => o.dataset.language)).toEqual(["cs"]);
    expect(options()[0].tabIndex).toBe(0);
    await key(search, "Enter");
    expect(chosen).toEqual(["cs"]);
    expect(stored).toEqual(["cs"]);
    // Czech has no catalogue: the interface stays English.
    expect(i18n.current).toBe("en");
  });

  it("moves focus with the arrow keys, Home and End, and shows a note when nothing matches", async () => {
    const i18n = await languages();
    await act(async () => root.render(<LanguageList i18n={i18n} />));
    const search = host.querySelector("input")!;
    await key(search, "ArrowDown");
    expect(document.activeElement).toBe(options()[0]);
    await key(options()[0], "ArrowUp");
    expect(document.activeElement).toBe(options()[0]);
    await key(options()[0], "ArrowDown");
    expect(document.activeElement).toBe(options()[1]);
    await key(options()[1], "End");
    expect(document.activeElement).toBe(options().at(-1));
    await key(options().at(-1)!, "Home");
    expect(document.activeElement).toBe(options()[0]);
    await act(async () => {
      const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
      setter.call(search, "zzz");
      search.dispatchEvent(new Event("input", { bubbles: true }));
    });
    expect(options()).toEqual([]);
    expect(host.textContent).toContain("No language matches.");
  });
});

describe("the language select", () => {
  it("puts the current language in its own group and re-renders in the chosen language", async () => {
    const i18n = await languages();
    await act(async () => root.render(<LanguageSelect i18n={i18n} compact />));
    const select = host.querySelector("select")!;
    expect(select.getAttribute("aria-label")).toBe("Language / Sprache");
    const groups = [...host.querySelectorAll("optgroup")].map((g) => g.label);
    expect(groups[0]).toBe("Current language");
    expect(host.querySelector("optgroup")!.textContent).toBe("English");
    await act(async () => {
      select.value = "de";
      select.dispatchEvent(new Event("change", { bubbles: true }));
    });
    expect(stored).toEqual(["de"]);
    expect(i18n.current).toBe("de");
    expect(host.querySelector("optgroup")!.label).toBe("Aktuelle Sprache");
  });
});
