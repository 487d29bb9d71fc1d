import { act } from "react";
import type { Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { DRAVO_ENGLISH, SHARED_ENGLISH } from "../../platform/i18n/catalogues";
import { pageI18n } from "../../platform/ui_language/page";
import type { PageHost } from "../../platform/host/types";
import { MonitorMenu } from "./view_tabs";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
const win = globalThis as { getScreenDetails?: unknown };
withTestRoot((made) => ({ host, root } = made));

beforeEach(() => {
  pageI18n.translator.extend({ en: { ...SHARED_ENGLISH, ...DRAVO_ENGLISH } });
  localStorage.clear();
});
afterEach(() => {
  delete win.getScreenDetails;
});

const t = (key: string, params?: Record<string, unknown>) => pageI18n.translate(key, params);
const button = () => host.querySelector<HTMLButtonElement>("button[aria-haspopup]")!;
const items = () => [...document.querySelectorAll("[role=menu] [role^=menuitem]")].map((e) => e.textContent?.trim());
const pageHost = (kind: "desktop" | "browser") => ({ kind }) as unknown as PageHost;

describe("the Monitors menu", () => {
  it("offers Detect screens… in a browser that has the screen-details interface, and lists what it finds", async () => {
    let asked = 0;
    win.getScreenDetails = async () => (asked++, { screens: [{ label: "Wall", isPrimary: false, left: 0, top: 0, width: 3840, height: 2160 }] });
    await act(async () => root.render(<MonitorMenu host={pageHost("browser")} t={t} />));
    expect(asked).toBe(0);
    await act(async () => button().click());
    expect(items()).toEqual(["Automatic", "Primary Monitor", "Detect screens…"]);
    await act(async () => [...document.querySelectorAll<HTMLButtonElement>("[role=menu] button")].find((b) => b.textContent?.includes("Detect"))!.click());
    expect(asked).toBe(1);
    await act(async () => button().click());
    expect(items()).toEqual(["Automatic", "Primary Monitor", "Wall (3840 × 2160)", "Detect screens…"]);
  });

  it.each([
    ["a browser without it", "browser", false],
    ["the desktop, even with it", "desktop", true],
  ] as const)("has no Detect screens… in %s", async (_, kind, withInterface) => {
    if (withInterface) win.getScreenDetails = async () => ({ screens: [] });
    await act(async () => root.render(<MonitorMenu host={pageHost(kind)} t={t} />));
    await act(async () => button().click());
    expect(items()).toEqual(["Automatic", "Primary Monitor"]);
  });
});
