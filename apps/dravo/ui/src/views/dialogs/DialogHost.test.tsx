import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";

import type { DocumentClient } from "../../document/store/client";
import { EditorStore } from "../../document/store/editor_store";
import type { Dialog } from "../../document/store/state";
import { DialogHost } from "./DialogHost";
import { withAutofit } from "../../render/scene/autofit";
import { withTestRoot } from "../../platform/testing/react_root";

// A kind whose dialog a view hands in, and one whose view hands in none.
const VIEW_OWNED = { kind: "viewOwned" } as unknown as Dialog;
const NOT_HANDED_IN = { kind: "notHandedIn" } as unknown as Dialog;

let host: HTMLDivElement;
let root: Root;
let store: EditorStore;
let chooserOpened: number;

withTestRoot((made) => ({ host, root } = made));

beforeEach(async () => {
  chooserOpened = 0;
  // No document is needed: nothing here reaches the core.
  const client = {} as DocumentClient;
  store = new EditorStore({ autofit: withAutofit, client, files: { openFile: async () => null, saveFile: async () => false }, translate: (k) => k });
  const renderers = { [VIEW_OWNED.kind]: () => <div data-testid="view-owned-dialog" /> };
  await act(async () => root.render(<DialogHost store={store} renderers={renderers} />));
  host.querySelector<HTMLInputElement>("[data-testid=replace-picture-input]")!.addEventListener("click", (e) => {
    e.preventDefault();
    chooserOpened++;
  });
});

const open = (dialog: Dialog | null) => act(() => store.set({ dialog }));
const shown = () => [...host.querySelectorAll("[role=dialog], [data-testid=view-owned-dialog]")].map((e) => e.getAttribute("data-testid"));

describe("the dialog host", () => {
  it.each<[Dialog, string[]]>([
    [{ kind: "insertTable" }, ["dialog-insertTable"]],
    [VIEW_OWNED, ["view-owned-dialog"]],
    // Nothing to format, nothing to set up without a document, and a kind whose view has handed in no dialog.
    [{ kind: "format" }, []],
    [{ kind: "setUpShow" }, []],
    [NOT_HANDED_IN, []],
  ])("shows for %j exactly %j", (dialog, ids) => {
    open(dialog);
    expect(shown()).toEqual(ids);
  });

  it("shows one dialog at a time and none once closed", () => {
    open({ kind: "insertTable" });
    open(VIEW_OWNED);
    expect(shown()).toEqual(["view-owned-dialog"]);
    open(null);
    expect(shown()).toEqual([]);
  });

  it("turns the replace-picture request into the file chooser and closes it at once", () => {
    open({ kind: "replacePicture", shape: 4 });
    expect(chooserOpened).toBe(1);
    expect(store.getState().dialog).toBeNull();
    expect(shown()).toEqual([]);
  });

  it("starts a dialog opened anew from its initial values", () => {
    open({ kind: "insertTable" });
    const cols = () => host.querySelector<HTMLInputElement>("[data-testid=table-cols]")!;
    act(() => {
      const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
      setter.call(cols(), "9");
      cols().dispatchEvent(new Event("input", { bubbles: true }));
    });
    expect(cols().value).toBe("9");
    open({ kind: "insertTable" });
    expect(cols().value).toBe("5");
  });
});
