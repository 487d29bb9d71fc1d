import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";

import { CompactStripContext } from "../window/layout";
import { pageI18n } from "../../platform/ui_language/page";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { GalleryGrid, RibbonButton, SplitButton, type GalleryItem } from "./Controls";
import { galleryMove } from "./keys";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

beforeEach(() => {
  pageI18n.translator.extend({ en: sharedEnglish });
});

const items: GalleryItem[] = Array.from({ length: 12 }, (_, i) => ({ id: `i${i}`, label: `Item ${i}`, disabled: i === 11 }));
const key = (el: Element, k: string) => act(() => void el.dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true, cancelable: true })));
const item = (id: string) => host.querySelector<HTMLButtonElement>(`[data-gallery-item=${id}]`)!;

describe("gallery keys", () => {
  it.each([
    [7, "ArrowDown", 12, 5, 7], [2, "ArrowDown", 12, 5, 7], [0, "ArrowUp", 12, 5, 0], [0, "ArrowLeft", 12, 5, 0],
    [3, "End", 11, 5, 10], [8, "Home", 11, 5, 0], [3, "Enter", 11, 5, undefined],
  ])("from %i %s among %i in %i columns → %s", (from, k, count, cols, want) => {
    expect(galleryMove(from, k, count, cols)).toBe(want);
  });

  it("keeps focus on the last row going down and ends on the last enabled item", async () => {
    await act(async () => root.render(<GalleryGrid label="Styles" items={items} columns={5} onPick={() => {}} />));
    item("i10").focus();
    await key(item("i10"), "ArrowDown");
    expect(document.activeElement).toBe(item("i10"));
    item("i2").focus();
    await key(item("i2"), "End");
    expect(document.activeElement).toBe(item("i10"));
    expect(host.querySelectorAll("[aria-pressed]")).toHaveLength(0);
  });

  it("marks only the selected item pressed", async () => {
    await act(async () => root.render(<GalleryGrid label="Styles" items={items} selected="i3" columns={5} onPick={() => {}} />));
    expect([...host.querySelectorAll("[aria-pressed=true]")].map((b) => b.getAttribute("data-gallery-item"))).toEqual(["i3"]);
  });
});

describe("buttons", () => {
  it("shows no text for a small icon button but names and tooltips it", async () => {
    await act(async () => root.render(<RibbonButton label="Save" icon="save" onClick={() => {}} />));
    const b = host.querySelector("button")!;
    expect(b.textContent).toBe("");
    expect(b.getAttribute("aria-label")).toBe("Save");
    expect(b.title).toBe("Save");
  });

  it("names a split button's arrow with the options text and gives the touch form no tooltip", async () => {
    await act(async () => root.render(<SplitButton label="Paste" icon="paste" onClick={() => {}} menu={[]} />));
    expect(host.querySelectorAll("button")[1].getAttribute("aria-label")).toBe("Paste options");
    await act(async () => root.render(<CompactStripContext.Provider value><RibbonButton label="Save" icon="save" /></CompactStripContext.Provider>));
    expect(host.querySelector("button")!.hasAttribute("title")).toBe(false);
    expect(host.querySelector("button")!.textContent).toBe("Save");
  });
});
