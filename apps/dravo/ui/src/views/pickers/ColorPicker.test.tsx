import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";

import { I18n } from "../../platform/i18n/i18n";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import type { ColorValue } from "./color";
import { ColorGrid } from "./ColorPicker";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
let picked: ColorValue[];

withTestRoot((made) => ({ host, root } = made));

beforeEach(async () => {
  picked = [];
  const i18n = new I18n({
    storedLocale: () => null, storeLocale: () => {}, browserLanguages: () => ["en"], noCatalog: () => [],
    documentElement: () => null, info: () => undefined, warn: () => undefined,
  });
  i18n.register({ name: "shared", builtIn: { en: sharedEnglish }, loaders: {} });
  await i18n.start();
  await act(async () => root.render(<ColorGrid i18n={i18n} onSelect={(v) => picked.push(v)} />));
});

const cells = () => [...host.querySelectorAll<HTMLButtonElement>("[data-cell]")];
const key = (el: Element, k: string) => act(() => void el.dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true })));

describe("colour grid", () => {
  it("has 70 cells with one tab stop that follows the arrow keys", async () => {
    expect(cells()).toHaveLength(70);
    expect(cells().filter((c) => c.tabIndex === 0)).toEqual([cells()[0]]);
    cells()[55].focus();
    await key(cells()[55], "ArrowDown");
    expect(document.activeElement).toBe(cells()[65]);
    await key(cells()[65], "ArrowDown");
    expect(document.activeElement).toBe(cells()[65]);
    expect(cells().filter((c) => c.tabIndex === 0)).toEqual([cells()[65]]);
    expect(cells()[14].style.background).toMatch(/#DAE3F3|rgb\(218, 227, 243\)/i);
  });

  it("picks a typed hex colour with Enter and not five digits", async () => {
    const input = host.querySelector<HTMLInputElement>("[data-testid=color-hex]")!;
    const type = (v: string) => act(() => {
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(input, v);
      input.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await type("#c0000");
    expect(host.querySelector<HTMLButtonElement>("[data-testid=color-apply]")!.disabled).toBe(true);
    await key(input, "Enter");
    expect(picked).toEqual([]);
    await type("#c00000");
    await key(input, "Enter");
    expect(picked).toEqual([{ kind: "rgb", value: "C00000" }]);
  });
});
