import { afterEach, describe, expect, it, vi } from "vitest";

import type { DocumentClient } from "./client";
import { EditorStore, THEME_MEDIA_TYPE, type StoreFiles } from "./editor_store";
import { withAutofit } from "../../render/scene/autofit";

afterEach(() => vi.restoreAllMocks());

function storeSaving(suggestedName: string, files: Partial<StoreFiles> = {}) {
  const client = { saveTheme: async () => ({ suggestedName, bytesBase64: "UEsDBA==" }) } as unknown as DocumentClient;
  return new EditorStore({ autofit: withAutofit, client, files: { openFile: async () => null, saveFile: async () => false, ...files }, translate: (k) => (k === "dravo.design.themeFilter" ? "Office Theme" : k) });
}

describe("saving the current theme", () => {
  it.each([
    ["Blue: Ocean.thmx", "Blue- Ocean.thmx"],
    ["  .THMX", "Theme.thmx"],
    ['a<>|"b*?c', "a-b-c.thmx"],
  ])("offers %j as %j to the shell's export", async (suggested, name) => {
    const exported: unknown[][] = [];
    const store = storeSaving(suggested, { exportFile: async (...args) => (exported.push(args), args[0]) });
    expect(await store.saveTheme()).toBe(true);
    expect(exported).toEqual([[name, "UEsDBA==", "Office Theme", "thmx"]]);
  });

  it("a cancelled export is no save and no error", async () => {
    const store = storeSaving("T.thmx", { exportFile: async () => null });
    expect(await store.saveTheme()).toBe(false);
    expect(store.getState().toasts).toEqual([]);
  });

  it("without the shell's export downloads the bytes under that name as a theme", async () => {
    const blobs: Blob[] = [];
    vi.spyOn(URL, "createObjectURL").mockImplementation((b) => (blobs.push(b as Blob), "blob:theme"));
    vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => undefined);
    const clicked: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push(this.download);
    });
    const store = storeSaving("Blue: Ocean.thmx");
    expect(await store.saveTheme()).toBe(true);
    expect(clicked).toEqual(["Blue- Ocean.thmx"]);
    expect([blobs[0].type, blobs[0].size]).toEqual([THEME_MEDIA_TYPE, 4]);
  });
});
