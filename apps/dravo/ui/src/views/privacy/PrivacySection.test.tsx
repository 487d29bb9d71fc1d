import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { I18n } from "../../platform/i18n/i18n";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { PrivacySection, type PrivacySession } from "./PrivacySection";
import type { ClearReport } from "../../document/session/removal";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let host: HTMLDivElement;
let root: Root;
beforeEach(() => {
  host = document.createElement("div");
  document.body.append(host);
  root = createRoot(host);
});
afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

async function render(report: ClearReport, backend: PrivacySession["backend"] = "fs") {
  const i18n = new I18n({
    storedLocale: () => null, storeLocale: () => {}, browserLanguages: () => ["en"], noCatalog: () => [],
    documentElement: () => null, info: () => undefined, warn: () => undefined,
  });
  i18n.register({ name: "shared", builtIn: { en: sharedEnglish }, loaders: {} });
  await i18n.start();
  const toasts: string[] = [];
  const kept: boolean[] = [];
  const session: PrivacySession = {
    backend, keepAutosave: () => true, setKeepAutosave: (on) => void kept.push(on), clearLocalData: async () => report,
  };
  await act(async () => root.render(<PrivacySection session={session} toast={(t) => toasts.push(t)} i18n={i18n} />));
  return { toasts, kept };
}

const q = (id: string) => host.querySelector<HTMLElement>(`[data-testid="${id}"]`);

describe("privacy section", () => {
  it("shows a toast and no status line when a step failed", async () => {
    const { toasts } = await render({ steps: [{ step: "recent_clear", ok: false, error: "recent list locked" }, { step: "storage", ok: true }] });
    await act(async () => q("privacy-remove")!.click());
    expect(q("privacy-removed")).toBeNull();
    expect(toasts).toEqual(["Local copies could not all be removed: recent list locked"]);
  });

  it("shows the status line when every step succeeded, with the back end's texts", async () => {
    const { toasts, kept } = await render({ steps: [{ step: "storage", ok: true }] }, "browser");
    expect(q("privacy-remove")!.textContent).toBe("Remove local copies from this browser");
    await act(async () => q("privacy-remove")!.click());
    expect(q("privacy-removed")!.textContent).toBe("Local copies were removed.");
    expect(toasts).toEqual([]);
    await act(async () => (q("privacy-keep") as HTMLInputElement).click());
    expect(kept).toEqual([false]);
  });
});
