import { describe, expect, it } from "vitest";

import { I18n, type CatalogueLoader, type I18nEnvironment } from "./i18n";
import type { LanguageId } from "./languages";
import type { Dictionary } from "./translator";

function env(over: Partial<I18nEnvironment> & { stored?: string | null; browser?: string[] } = {}) {
  const lines: string[] = [];
  const stored: string[] = [];
  const root = document.createElement("html");
  const e: I18nEnvironment = {
    storedLocale: () => over.stored ?? null,
    storeLocale: (id) => stored.push(id),
    browserLanguages: () => over.browser ?? ["en-US"],
    noCatalog: over.noCatalog ?? (() => []),
    documentElement: () => root,
    info: (l) => lines.push(`info ${l}`),
    warn: (l) => lines.push(`warn ${l}`),
  };
  return { e, lines, stored, root };
}

// A loader per language that resolves when the test says so, counting calls.
function deferredLoaders(dicts: Partial<Record<LanguageId, Dictionary>>) {
  const calls: string[] = [];
  const pending: { id: string; resolve: () => void; reject: (e: Error) => void }[] = [];
  const loaders: Partial<Record<LanguageId, CatalogueLoader>> = {};
  for (const [id, dict] of Object.entries(dicts))
    loaders[id as LanguageId] = () =>
      new Promise<Dictionary>((resolve, reject) => {
        calls.push(id);
        pending.push({ id, resolve: () => resolve(dict), reject });
      });
  const settle = async (fail = false) => {
    while (pending.length > 0) {
      const p = pending.shift()!;
      if (fail) p.reject(new Error("network"));
      else p.resolve();
      await Promise.resolve();
    }
    for (let i = 0; i < 10; i++) await Promise.resolve();
  };
  return { loaders, calls, settle };
}

const flush = async () => {
  for (let i = 0; i < 20; i++) await Promise.resolve();
};

describe("the interface language", () => {
  it("starts in the browser's language when its catalogues exist, else in English with one information line", async () => {
    for (const [withPt, shown] of [[true, "pt"], [false, "en"]] as const) {
      const { e, lines, root } = env({ browser: ["pt-BR", "en"] });
      const i18n = new I18n(e);
      const shared = deferredLoaders(withPt ? { pt: { hi: "Olá" } } : {});
      i18n.register({ name: "shared", builtIn: { en: { hi: "Hi" } }, loaders: shared.loaders });
      const started = i18n.start();
      await shared.settle();
      await started;
      expect(i18n.requested).toBe("pt");
      expect(i18n.current).toBe(shown);
      expect(i18n.translate("hi")).toBe(withPt ? "Olá" : "Hi");
      expect(root.lang).toBe(shown);
      expect(root.dir).toBe("ltr");
      expect(lines).toEqual(withPt ? [] : ["info corvane: no Portuguese (pt) translation yet – showing English"]);
    }
  });

  it("loads a language's chunks once when asked twice quickly, and stays in English when switched back during the load", async () => {
    const { e, stored } = env();
    const i18n = new I18n(e);
    const shared = deferredLoaders({ fr: { hi: "Salut" } });
    const app = deferredLoaders({ fr: { "dravo.x": "X fr" } });
    i18n.register({ name: "shared", builtIn: { en: { hi: "Hi" } }, loaders: shared.loaders });
    i18n.register({ name: "dravo", builtIn: { en: { "dravo.x": "X" } }, loaders: app.loaders });
    await i18n.start();
    const seen: string[] = [];
    i18n.subscribe((id) => seen.push(id));
    const a = i18n.setLanguage("fr");
    const b = i18n.setLanguage("fr");
    i18n.setLanguage("en");
    await shared.settle();
    await app.settle();
    await Promise.all([a, b]);
    expect(shared.calls).toEqual(["fr"]);
    expect(app.calls).toEqual(["fr"]);
    expect(i18n.current).toBe("en");
    expect(seen).toEqual([]);
    expect(stored).toEqual(["fr", "fr", "en"]);
    // Loaded now: switching shows it at once.
    await i18n.setLanguage("fr", false);
    expect(i18n.current).toBe("fr");
    expect(i18n.translate("dravo.x")).toBe("X fr");
    expect(seen).toEqual(["fr"]);
    expect(stored).toEqual(["fr", "fr", "en"]);
  });

  it("shows English after a failed load, logs a warning and tries again next time", async () => {
    const { e, lines } = env();
    const i18n = new I18n(e);
    const shared = deferredLoaders({ pl: { hi: "Cześć" } });
    i18n.register({ name: "shared", builtIn: { en: { hi: "Hi" } }, loaders: shared.loaders });
    await i18n.start();
    const first = i18n.setLanguage("pl");
    await shared.settle(true);
    await first;
    expect(i18n.current).toBe("en");
    expect(lines).toEqual(["warn corvane: could not load the Polish catalogs – showing English"]);
    const second = i18n.setLanguage("pl");
    await shared.settle();
    await second;
    expect(shared.calls).toEqual(["pl", "pl"]);
    expect(i18n.current).toBe("pl");
  });

  it("treats a language the embedding switches off as one without a catalogue", async () => {
    const { e, lines } = env({ noCatalog: () => ["fr"] });
    const i18n = new I18n(e);
    const shared = deferredLoaders({ fr: { hi: "Salut" } });
    i18n.register({ name: "shared", builtIn: { en: { hi: "Hi" } }, loaders: shared.loaders });
    await i18n.start();
    expect(i18n.hasCatalogue("fr")).toBe(false);
    await i18n.setLanguage("fr");
    await i18n.setLanguage("fr");
    expect(shared.calls).toEqual([]);
    expect(i18n.current).toBe("en");
    expect(lines).toEqual(["info corvane: no French (fr) translation yet – showing English"]);
  });

  it("a set registered after the language was applied loads it and notifies", async () => {
    const { e } = env({ stored: "de" });
    const i18n = new I18n(e);
    const shared = deferredLoaders({ de: { hi: "Hallo" } });
    i18n.register({ name: "shared", builtIn: { en: { hi: "Hi" } }, loaders: shared.loaders });
    const started = i18n.start();
    await shared.settle();
    await started;
    expect(i18n.current).toBe("de");
    let notified = 0;
    i18n.subscribe(() => notified++);
    const late = deferredLoaders({ de: { "dravo.y": "Ja" } });
    i18n.register({ name: "dravo", builtIn: { en: { "dravo.y": "Yes" } }, loaders: late.loaders });
    expect(i18n.translate("dravo.y")).toBe("Yes");
    await late.settle();
    await flush();
    expect(i18n.translate("dravo.y")).toBe("Ja");
    expect(notified).toBe(1);
  });
});
