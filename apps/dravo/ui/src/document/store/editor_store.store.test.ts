// The editor store over the desktop host's dispatch and a real dravo-core.
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { createDesktopHost, type DesktopPlatform } from "../../platform/host/desktop";
import { Translator } from "../../platform/i18n/translator";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import dravoEnglish from "../../platform/i18n/dravo.en.json";
import type { DravoCommand } from "../../platform/model/generated";
import type { ShellCommands } from "../../platform/native/shell_commands";
import { DocumentClient } from "./client";
import { EditorStore } from "./editor_store";
import { CoreChild } from "./testing/core_child";
import { pageMediaUrls } from "../../platform/files/media_urls";
import { withAutofit } from "../../render/scene/autofit";

const tr = new Translator();
tr.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
const t = tr.bind("en");

let core: CoreChild;
let calls: { command: string; args?: Record<string, unknown> }[];
let saveAnswer: unknown;

function platform(): DesktopPlatform {
  return {
    async invoke(command, args) {
      if (command === "dispatch") {
        const reply = await core.dispatch((args as ShellCommands["dispatch"]).request);
        return JSON.stringify(reply);
      }
      calls.push({ command, args });
      if (command === "save_file") return saveAnswer;
      if (command === "export_file") return "Blue- Ocean.thmx";
      return null;
    },
    listen: async () => () => undefined,
    setWindowTitle: async () => undefined,
    closeWindow: async () => undefined,
    setDocumentTitle: () => undefined,
    currentDocumentTitle: () => "",
    webviewPrint: () => undefined,
    platform: "Linux",
  };
}

async function newStore(): Promise<EditorStore> {
  const host = createDesktopHost({ platform: platform(), translate: t, onLanguageChange: () => () => undefined });
  const store = new EditorStore({
    autofit: withAutofit,
    client: new DocumentClient(host),
    files: host,
    translate: t,
    now: () => new Date(2026, 11, 19, 15, 4, 5),
  });
  await store.newFile();
  return store;
}

const getPresentation = async (store: EditorStore) =>
  JSON.stringify((await store.client.getPresentation()).presentation);

beforeEach(() => {
  core = new CoreChild();
  calls = [];
  saveAnswer = null;
});
afterEach(() => core.close());

describe("the editor store on a real core", () => {
  it.each([
    ["answers them", false],
    ["cannot give them", true],
  ])("the first load shows the document with the built-in themes in one change when the core %s", async (_, themesFail) => {
    const base = platform();
    const host = createDesktopHost({
      platform: {
        ...base,
        invoke: async (command, args) => {
          if (themesFail && command === "dispatch" && JSON.parse((args as ShellCommands["dispatch"]).request).type === "getThemes") throw new Error("no themes");
          return base.invoke(command, args);
        },
      },
      translate: t,
      onLanguageChange: () => () => undefined,
    });
    const store = new EditorStore({ autofit: withAutofit, client: new DocumentClient(host), files: host, translate: t });
    const seen: { pres: boolean; themes: readonly unknown[] | null }[] = [];
    store.subscribe(() => seen.push({ pres: store.getState().pres !== null, themes: store.getState().themes }));
    expect(await store.init()).toBe(true);
    const builtIn = await new DocumentClient(createDesktopHost({ platform: platform(), translate: t, onLanguageChange: () => () => undefined })).getThemes();
    expect(builtIn.length).toBeGreaterThan(0);
    expect(seen).toEqual([{ pres: true, themes: themesFail ? [] : builtIn }]);
    await store.loadThemes();
    expect(seen).toHaveLength(1);
  });

  it("installs a new document with its first slide current and selected in the slide list", async () => {
    const store = await newStore();
    const s = store.getState();
    expect(s.pres?.slides.map((x) => x.id)).toEqual([1]);
    expect([s.current, s.slideSel, s.revision >= 0, s.dirty, s.name]).toEqual([1, [1], true, false, null]);
  });

  it("an undo of an empty history changes only the flags", async () => {
    const store = await newStore();
    const before = store.getState();
    const r = await store.undo();
    expect(r).not.toBeNull();
    const after = store.getState();
    expect(after.toasts).toEqual([]);
    expect(JSON.stringify(after.pres)).toBe(JSON.stringify(before.pres));
    expect([after.current, after.slideSel, after.canUndo, after.canRedo, after.dirty]).toEqual([1, [1], false, false, false]);
  });

  it("maps the ids a compound creates and selects the slide at the deleted current slide's index", async () => {
    const store = await newStore();
    const add = (after: number, ids: number[]): DravoCommand =>
      ({ type: "addSlide", layout: "titleContent", after, newIds: ids });
    const r = await store.run({ type: "compound", commands: [add(1, [-1, -2, -3])] });
    const slideId = r!.idMap.get(-1)!;
    expect(slideId).toBeGreaterThan(1);
    expect(store.getState().pres!.slides.map((x) => x.id)).toEqual([1, slideId]);
    const third = await store.run(add(slideId, [-4, -5, -6]));
    const thirdId = third!.idMap.get(-4)!;
    store.set({ current: slideId, slideSel: [slideId] });
    const before = await getPresentation(store);
    await store.run({ type: "deleteSlides", ids: [slideId] });
    expect(store.getState().current).toBe(thirdId);
    expect(store.getState().slideSel).toEqual([thirdId]);
    store.set({ current: thirdId });
    await store.run({ type: "deleteSlides", ids: [thirdId] });
    expect(store.getState().current).toBe(1);
    await store.undo();
    await store.undo();
    expect(await getPresentation(store)).toBe(before);
    expect(JSON.stringify(store.getState().pres)).toBe(before);
  });

  it("saves with the view and date texts, binds the name and skips markSaved when the save is cancelled", async () => {
    const store = await newStore();
    await store.run({ type: "addSlide", layout: "blank", after: 1, newIds: [-1] });
    expect(store.getState().dirty).toBe(true);
    const sentBefore = core.requests.length;
    expect(await store.save()).toBe(false);
    const sent = core.requests.slice(sentBefore) as { type: string; viewState?: Record<string, unknown>; dateTexts?: Record<string, string> }[];
    expect(sent.map((r) => r.type)).toEqual(["savePptx"]);
    expect(sent[0].viewState).toEqual({ sorterZoom: 90, restoredLeft: 15620, restoredTop: 100000 });
    expect(Object.keys(sent[0].dateTexts!)).toHaveLength(14);
    expect(store.getState().dirty).toBe(true);
  });

  it("a document that replaces another lets go of the old one's media object URLs", async () => {
    const store = await newStore();
    const bytes = readFileSync(join(import.meta.dirname, "../../../../../../../shared/corpus/pptx/shp-picture.pptx")).toString("base64");
    expect(await store.openBytes({ name: "shp-picture.pptx", bytesBase64: bytes })).toBe(true);
    const ids = (store.getState().pres!.media ?? []).map((m) => m.id);
    expect(ids.length).toBeGreaterThan(0);
    const objectUrls = ids.map((id) => pageMediaUrls.resolve(store.mediaUrl(id)!));
    expect(objectUrls.every((u) => u.startsWith("blob:"))).toBe(true);
    await store.newFile();
    expect(pageMediaUrls.size).toBe(0);
    // A revoked URL no longer reads.
    await expect(fetch(objectUrls[0])).rejects.toThrow();
  });
});

describe("changes held for the next frame", () => {
  it("are in the state at once and told once, from the state before the first; a set meanwhile tells them with its own at once", async () => {
    const store = await newStore();
    const told: { zoom: unknown; before: unknown; name: string | null }[] = [];
    store.subscribe((s, previous) => told.push({ zoom: s.zoom, before: previous.zoom, name: s.name }));
    const zoom0 = store.getState().zoom;
    const name0 = store.getState().name;
    vi.useFakeTimers();
    try {
      store.setForFrame({ zoom: 51 });
      store.setForFrame({ zoom: 52 });
      expect(store.getState().zoom).toBe(52);
      expect(told).toEqual([]);
      vi.runAllTimers();
      expect(told).toEqual([{ zoom: 52, before: zoom0, name: name0 }]);

      told.length = 0;
      store.setForFrame({ zoom: 53 });
      store.set({ name: "held.pptx" });
      expect(told).toEqual([{ zoom: 53, before: 52, name: "held.pptx" }]);
      vi.runAllTimers();
      expect(told).toHaveLength(1);
    } finally {
      vi.useRealTimers();
    }
  });
});
