import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import type { Presentation } from "../../document/store/state";
import { DialogHost } from "./DialogHost";
import { slideSizeRenderers } from "./SlideSizeDialogs";
import { recordingStore } from "../../document/testing/recording_store";
import { withTestRoot } from "../../platform/testing/react_root";


let host: HTMLDivElement;
let root: Root;
let store: EditorStore;
let sent: DravoCommand[];

const deck = (shapes: number) =>
  ({ slideSize: { width: 12192000, height: 6858000 }, slides: [{ id: 1, layout: "blank", shapes: Array.from({ length: shapes }, (_, i) => ({ id: i + 2 })) }] }) as unknown as Presentation;

withTestRoot((made) => ({ host, root } = made));
beforeEach(async () => {
  sent = [];
  store = recordingStore(sent);
  await act(async () => root.render(<DialogHost store={store} renderers={slideSizeRenderers(store)} />));
});

const field = (id: string) => host.querySelector<HTMLInputElement>(`[data-testid=${id}]`)!;
const ok = () => host.querySelector<HTMLButtonElement>("[data-testid=dialog-ok]")!;

function type(id: string, text: string) {
  const input = field(id);
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(input, text);
  act(() => {
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

describe("the custom slide size dialog", () => {
  it("starts from the current size in centimetres with two decimals", () => {
    act(() => store.set({ pres: deck(0), dialog: { kind: "slideSize" } }));
    expect([field("slide-width").value, field("slide-height").value]).toEqual(["33.87", "19.05"]);
  });

  it.each([
    ["2.54", "142.24", false],
    ["2.53", "19.05", true],
    ["25.4", "142.25", true],
    ["", "19.05", true],
  ])("%s × %s cm: OK disabled %s", (w, h, disabled) => {
    act(() => store.set({ pres: deck(0), dialog: { kind: "slideSize" } }));
    type("slide-width", w);
    type("slide-height", h);
    expect(ok().disabled).toBe(disabled);
  });

  it("25.4 × 19.05 cm on empty slides sends 9144000 × 6858000 EMU at once and closes", async () => {
    act(() => store.set({ pres: deck(0), dialog: { kind: "slideSize" } }));
    type("slide-width", "25.4");
    type("slide-height", "19.05");
    await act(async () => ok().click());
    expect(sent).toEqual([{ type: "setSlideSize", size: { width: 9144000, height: 6858000 } }]);
    expect(store.getState().dialog).toBeNull();
  });

  it("on slides with shapes asks how to scale, and the answer sends that scale", async () => {
    act(() => store.set({ pres: deck(1), dialog: { kind: "slideSize" } }));
    type("slide-width", "25.4");
    await act(async () => ok().click());
    expect(sent).toEqual([]);
    const size = { width: 9144000, height: 6858000 };
    expect(store.getState().dialog).toEqual({ kind: "slideScale", size });
    await act(async () => host.querySelector<HTMLButtonElement>("[data-testid=slide-scale-maximize]")!.click());
    expect(sent).toEqual([{ type: "setSlideSize", size, scale: "maximize" }]);
    expect(store.getState().dialog).toBeNull();
  });
});
