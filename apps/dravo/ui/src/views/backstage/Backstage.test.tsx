import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it, vi } from "vitest";

import { I18n } from "../../platform/i18n/i18n";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { Backstage, type BackstageProps } from "./Backstage";
import type { BackstageFacts } from "./entries";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
let i18n: I18n;
withTestRoot((made) => ({ host, root } = made));

beforeEach(async () => {
  i18n = new I18n({
    storedLocale: () => null, storeLocale: () => {}, browserLanguages: () => ["en"], noCatalog: () => [],
    documentElement: () => null, info: () => undefined, warn: () => undefined,
  });
  i18n.register({ name: "shared", builtIn: { en: sharedEnglish }, loaders: {} });
  await i18n.start();
});

const desktop: BackstageFacts = {
  hasPrintPanel: true, hasInfoPage: false, hasConnections: true, canSaveRemote: true, exportDisabled: false,
  filesDisabled: false, canShare: false, reportOffered: true,
  actions: { new: true, open: true, save: true, saveAs: true, exportPdf: true, close: true, options: true },
};

async function render(patch: Partial<BackstageProps> = {}) {
  const onClose = vi.fn();
  const props: BackstageProps = {
    open: true, page: "home", onClose, onPage: () => {}, facts: desktop, actions: {}, appName: "Corvane Dravo",
    version: "3.14159.0", i18n,
    pages: { home: <div data-testid="home-page" />, print: <div data-testid="print-panel"><button type="button">Print</button></div> },
    ...patch,
  };
  await act(async () => root.render(<Backstage {...props} />));
  return { onClose, props };
}

const q = (sel: string) => host.querySelector<HTMLElement>(sel);

describe("backstage view", () => {
  it("shows the desktop column in order and the short version", async () => {
    await render();
    const ids = [...host.querySelectorAll<HTMLElement>("[data-backstage-entry]")].map((e) => e.dataset.backstageEntry);
    expect(ids).toEqual(["home", "new", "open", "save", "saveAs", "print", "exportPdf", "close", "options", "report"]);
    expect(q("[data-testid=backstage-version]")!.textContent).toBe("Corvane Dravo 3.14159");
    expect(q("[data-testid=backstage-version]")!.title).toBe("3.14159.0");
  });

  it("opens home for print without a current slide", async () => {
    await render({ page: "print", facts: { ...desktop, exportDisabled: true } });
    expect(q("[data-testid=home-page]")).not.toBeNull();
    expect(q("[data-testid=print-panel]")).toBeNull();
  });

  it("keeps Tab inside and closes on Escape", async () => {
    const { onClose } = await render();
    const dialog = q("[data-testid=backstage]")!;
    const buttons = [...dialog.querySelectorAll<HTMLButtonElement>("button:not([disabled])")];
    buttons[buttons.length - 1].focus();
    await act(async () => void buttons[buttons.length - 1].dispatchEvent(new KeyboardEvent("keydown", { key: "Tab", bubbles: true, cancelable: true })));
    expect(document.activeElement).toBe(buttons[0]);
    await act(async () => void buttons[0].dispatchEvent(new KeyboardEvent("keydown", { key: "Tab", shiftKey: true, bubbles: true, cancelable: true })));
    expect(document.activeElement).toBe(buttons[buttons.length - 1]);
    await act(async () => void dialog.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true })));
    expect(onClose).toHaveBeenCalled();
  });

  it("closes and then runs an entry's action", async () => {
    const close = vi.fn();
    const { onClose } = await render({ actions: { close } });
    await act(async () => q("[data-backstage-entry=close]")!.click());
    expect(onClose).toHaveBeenCalled();
    expect(close).toHaveBeenCalledTimes(1);
  });
});
