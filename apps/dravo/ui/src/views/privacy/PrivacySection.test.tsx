import { act } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it } from "vitest";

import { I18n } from "../../platform/i18n/i18n";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { PrivacySection, type PrivacySession } from "./PrivacySection";
import type { ClearReport } from "../../document/session/removal";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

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
