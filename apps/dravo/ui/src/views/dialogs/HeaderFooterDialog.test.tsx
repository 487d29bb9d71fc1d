import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it, vi } from "vitest";

import { DEFAULT_PRINT_OPTIONS, type PrintOptions } from "../../document/print/options";
import { EditorStore } from "../../document/store/editor_store";
import { DialogHost } from "./DialogHost";
import { recordingStore } from "../../document/testing/recording_store";
import { withTestRoot } from "../../platform/testing/react_root";


let host: HTMLDivElement;
let root: Root;
let store: EditorStore;
let options: PrintOptions;
const print = {
  get options() {
    return options;
  },
  setOptions: (patch: Partial<PrintOptions>) => {
    options = { ...options, ...patch };
  },
};

withTestRoot((made) => ({ host, root } = made));
beforeEach(async () => {
  options = { ...DEFAULT_PRINT_OPTIONS, notesHf: { date: 4, header: null, footer: "Old", pageNumber: false } };
  // Nothing here may reach the core.
  store = recordingStore();
  store.run = vi.fn(async () => null);
  store.set({ pres: { slides: [{ id: 1, layout: "blank", shapes: [] }], master: { headerFooter: { footer: "Master" } } }, current: 1 });
  await act(async () => root.render(<DialogHost store={store} print={print} />));
});

const el = <T extends HTMLElement>(id: string) => host.querySelector<T>(`[data-testid=${id}]`)!;
const click = (id: string) => act(() => el(id).click());

describe("the notes and handouts tab", () => {
  it("hands the print options the new values on Apply to all and leaves the document alone", async () => {
    await act(async () => store.set({ dialog: { kind: "headerFooter", tab: "notes" } }));
    expect(el("hf-apply")).toBeNull();
    expect(el<HTMLInputElement>("hf-notes-footer-text").value).toBe("Old");
    expect(el<HTMLSelectElement>("hf-notes-format").value).toBe("4");
    click("hf-notes-header");
    click("hf-notes-footer");
    click("hf-notes-page-number");
    expect(el<HTMLInputElement>("hf-notes-header-text").disabled).toBe(false);
    click("hf-apply-all");
    expect(options.notesHf).toEqual({ date: 4, header: "", footer: null, pageNumber: true });
    expect(store.run).not.toHaveBeenCalled();
    expect(store.getState().dialog).toBeNull();
  });

  it("drops the notes values when the slide tab's Apply is pressed", async () => {
    await act(async () => store.set({ dialog: { kind: "headerFooter", tab: "notes" } }));
    click("hf-notes-header");
    click("hf-tab-slide");
    // The master's footer shows on a slide without footer placeholders.
    expect(el<HTMLInputElement>("hf-footer").checked).toBe(true);
    expect(el<HTMLInputElement>("hf-footer-text").value).toBe("Master");
    click("hf-apply");
    expect(options.notesHf).toEqual({ date: 4, header: null, footer: "Old", pageNumber: false });
    await vi.waitFor(() => expect(store.run).toHaveBeenCalledTimes(1));
    expect(vi.mocked(store.run).mock.calls[0][0]).toMatchObject({
      type: "setHeaderFooter", date: { kind: "off" }, footer: "Master", slideNumber: false, notOnTitle: false, applyTo: { kind: "slides", value: [1] },
    });
  });
});
