import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";

import { pageI18n } from "../../platform/ui_language/page";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { FontFamilyBox, FontSizeBox, FontStyleToggles, TableSizePicker, type FontPatch } from "./FontControls";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
let patches: FontPatch[];
withTestRoot((made) => ({ host, root } = made));

beforeEach(() => {
  pageI18n.translator.extend({ en: sharedEnglish });
  patches = [];
});

const keyDown = (el: Element, key: string) => act(() => void el.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true })));
const type = (el: HTMLInputElement, v: string) => act(() => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(el, v);
  el.dispatchEvent(new Event("input", { bubbles: true }));
});

describe("font controls", () => {
  it("puts an out-of-range size back and sends a valid one in hundredths", async () => {
    await act(async () => root.render(<FontSizeBox value={{ font: { size: 1050 } }} onChange={(p) => patches.push(p)} />));
    const input = host.querySelector<HTMLInputElement>("[data-testid=font-size]")!;
    expect(input.value).toBe("10.5");
    await type(input, "410");
    await keyDown(input, "Enter");
    expect(input.value).toBe("10.5");
    await type(input, "12");
    await keyDown(input, "Enter");
    expect(patches).toEqual([{ font: { size: 1200 } }]);
  });

  it("lists a font outside the families first", async () => {
    await act(async () => root.render(<FontFamilyBox value={{ font: { font: { kind: "named", value: "Aptos" } } }} onChange={() => {}} />));
    expect([...host.querySelectorAll("option")].map((o) => o.textContent).slice(0, 3)).toEqual(["Aptos", "Arial", "Calibri"]);
  });

  it("toggles underline off only when it is set and not none", async () => {
    await act(async () => root.render(<FontStyleToggles value={{ font: { underline: "none", bold: true } }} onChange={(p) => patches.push(p)} />));
    const [bold, , underline] = host.querySelectorAll("button");
    expect(bold.getAttribute("aria-pressed")).toBe("true");
    expect(underline.getAttribute("aria-pressed")).toBe("false");
    await act(async () => underline.click());
    await act(async () => bold.click());
    expect(patches).toEqual([{ font: { underline: "single" } }, { font: { bold: false } }]);
  });

  it("starts the table-size picker at 1 by 1 with 8 rows of 10", async () => {
    const picks: [number, number][] = [];
    await act(async () => root.render(<TableSizePicker maxRows={8} maxColumns={10} onPick={(r, c) => picks.push([r, c])} />));
    expect(host.querySelector("[data-testid=table-size]")!.textContent).toBe("1 × 1 table");
    const cells = host.querySelectorAll<HTMLButtonElement>("[data-gallery-item]");
    expect(cells).toHaveLength(80);
    await act(async () => cells[23].click());
    expect(picks).toEqual([[3, 4]]);
  });
});
