import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";

import { pageI18n } from "../../platform/ui_language/page";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { CompactRibbon } from "./Compact";
import type { RibbonTab } from "./Ribbon";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

beforeEach(() => {
  pageI18n.translator.extend({ en: sharedEnglish });
});

const tabs: RibbonTab[] = [
  { id: "table", label: "Table Design", contextual: { group: "Table Tools", color: "#0f766e" }, groups: [{ label: "Styles", items: [<button key="s" type="button">s</button>] }] },
  { id: "home", label: "Home", groups: [{ label: "Font", items: [<button key="b" type="button">b</button>] }] },
  { id: "empty", label: "Empty", groups: [{ label: "None", items: [false, null] }] },
];

describe("compact shell", () => {
  it("shows the prepared tabs as pills, marks the page and publishes the bar's height while mounted", async () => {
    let reported = 0;
    await act(async () => root.render(<CompactRibbon tabs={tabs} onReport={() => void reported++} />));
    expect([...host.querySelectorAll<HTMLElement>("[data-tab]")].map((b) => b.dataset.tab)).toEqual(["home", "table"]);
    expect(host.querySelector("[data-tab=table]")!.getAttribute("data-context")).toBe("Table Tools");
    expect(document.documentElement.hasAttribute("data-compact")).toBe(true);
    expect(document.documentElement.style.getPropertyValue("--cv-command-bar-h")).toMatch(/^\d+px$/);
    expect(host.querySelector("[data-compact-strip]")!.querySelector("button")!.textContent).toBe("b");
    await act(async () => host.querySelector<HTMLButtonElement>("[data-testid=compact-more]")!.click());
    expect(document.querySelector("[data-testid=compact-more-options]")).toBeNull();
    await act(async () => document.querySelector<HTMLButtonElement>("[data-testid=compact-more-report]")!.click());
    expect(reported).toBe(1);
    expect(document.querySelector("[data-testid=compact-more-report]")).toBeNull();
    act(() => root.unmount());
    root = createRoot(host);
    expect(document.documentElement.hasAttribute("data-compact")).toBe(false);
    expect(document.documentElement.style.getPropertyValue("--cv-command-bar-h")).toBe("");
  });

  it("moves and selects with the arrow keys", async () => {
    const changes: string[] = [];
    await act(async () => root.render(<CompactRibbon tabs={tabs} onTabChange={(id) => changes.push(id)} />));
    const home = host.querySelector<HTMLButtonElement>("[data-tab=home]")!;
    await act(async () => void home.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true, cancelable: true })));
    expect(changes).toEqual(["table"]);
    expect(host.querySelector("[data-tab=table]")!.getAttribute("aria-selected")).toBe("true");
  });
});
