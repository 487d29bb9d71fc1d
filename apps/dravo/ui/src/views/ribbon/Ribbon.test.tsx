import { act } from "react";
import type { Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { I18n } from "../../platform/i18n/i18n";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { markContextual } from "../controls/folding";
import { requestBackstage } from "./open_backstage";
import { Ribbon, type RibbonTab } from "./Ribbon";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
let outside: HTMLButtonElement;
let i18n: I18n;

// No layout here: every strip is wide enough for its groups (folding is
// tried in the browser tests).
Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => 1000 });

withTestRoot((made) => ({ host, root } = made));

beforeEach(async () => {
  outside = document.createElement("button");
  document.body.append(outside);
  i18n = new I18n({
    storedLocale: () => null, storeLocale: () => {}, browserLanguages: () => ["en"], noCatalog: () => [],
    documentElement: () => null, info: () => undefined, warn: () => undefined,
  });
  i18n.register({ name: "shared", builtIn: { en: sharedEnglish }, loaders: {} });
  await i18n.start();
});
afterEach(() => {
  outside.remove();
  document.querySelectorAll("[aria-modal]").forEach((e) => e.remove());
});

const button = (label: string) => <button key={label} type="button">{label}</button>;
const tabs: RibbonTab[] = [
  ...markContextual<RibbonTab>([{ id: "shape", label: "Shape Format", groups: [{ label: "Fill", items: [button("fill")] }] }], "Drawing Tools", "#b45309"),
  { id: "home", label: "Home", groups: [{ label: "Font", items: [button("bold")] }, { label: "Menu", items: [<button key="m" type="button" aria-haspopup="menu">menu</button>] }] },
  { id: "empty", label: "Empty", groups: [{ label: "Nothing", items: [] }] },
  { id: "insert", label: "Insert", groups: [{ label: "Table", items: [button("table")] }] },
];

const key = (type: "keydown" | "keyup", k: string, extra: KeyboardEventInit = {}) =>
  act(() => void window.dispatchEvent(new KeyboardEvent(type, { key: k, bubbles: true, cancelable: true, ...extra })));
const tabIds = () => [...host.querySelectorAll<HTMLElement>("[role=tab]")].map((b) => b.dataset.ribbonTab);
const selectedTab = () => host.querySelector<HTMLElement>("[role=tab][aria-selected=true]");

async function render(extra: Partial<Parameters<typeof Ribbon>[0]> = {}) {
  await act(async () =>
    root.render(<Ribbon tabs={tabs} appName="Dravo" i18n={i18n} backstage={({ open, page }) => (open ? <div data-testid="bs" data-page={page} /> : null)} {...extra} />),
  );
}

describe("ribbon", () => {
  it("leaves out tabs whose groups are empty and puts contextual tabs last", async () => {
    await render();
    expect(tabIds()).toEqual(["home", "insert", "shape"]);
    expect(host.querySelector("[data-testid=ribbon-context-header]")!.textContent).toBe("Drawing Tools");
  });

  it("enters the tab list on Alt alone and returns on a second Alt", async () => {
    await render();
    outside.focus();
    await key("keydown", "Alt", { altKey: true });
    await key("keyup", "Alt");
    expect(document.activeElement).toBe(selectedTab());
    await key("keydown", "Alt", { altKey: true });
    await key("keyup", "Alt");
    expect(document.activeElement).toBe(outside);
  });

  it("ignores Alt+Tab and Alt under a modal dialog", async () => {
    await render();
    outside.focus();
    await key("keydown", "Alt", { altKey: true });
    await key("keydown", "Tab", { altKey: true });
    await key("keyup", "Alt");
    expect(document.activeElement).toBe(outside);
    const modal = document.createElement("div");
    modal.setAttribute("aria-modal", "true");
    document.body.append(modal);
    await key("keydown", "Alt", { altKey: true });
    await key("keyup", "Alt");
    expect(document.activeElement).toBe(outside);
  });

  it("toggles collapsed mode on Ctrl+F1; a plain command closes the popup, a menu opener keeps it", async () => {
    await render();
    await key("keydown", "F1", { ctrlKey: true });
    expect(host.querySelector("[data-testid=ribbon]")!.hasAttribute("data-collapsed")).toBe(true);
    expect(host.querySelector("[data-testid=ribbon-panel]")).toBeNull();
    await act(async () => selectedTab()!.click());
    expect(host.querySelector("[data-testid=ribbon-panel]")).not.toBeNull();
    await act(async () => host.querySelector<HTMLButtonElement>("[aria-haspopup=menu]")!.click());
    expect(host.querySelector("[data-testid=ribbon-panel]")).not.toBeNull();
    await act(async () => [...host.querySelectorAll("button")].find((b) => b.textContent === "bold")!.click());
    expect(host.querySelector("[data-testid=ribbon-panel]")).toBeNull();
  });

  it("takes the open-backstage request", async () => {
    await render();
    let taken = false;
    await act(async () => void (taken = requestBackstage("print")));
    expect(taken).toBe(true);
    expect(host.querySelector("[data-testid=bs]")!.getAttribute("data-page")).toBe("print");
  });

  it("leaves the request to others without a backstage", async () => {
    await render({ backstage: undefined });
    expect(requestBackstage()).toBe(false);
    expect(host.querySelector("[data-ribbon-tab=file]")).toBeNull();
  });
});
