import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it, vi } from "vitest";

import type { RootServices } from "../../document/react";
import type { PageHost } from "../../platform/host/types";
import { pageI18n } from "../../platform/ui_language/page";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { requestBackstage } from "../ribbon/open_backstage";
import { INITIAL_STATE } from "../../document/store/state";
import { EditorRibbon } from "./EditorChrome";
import { withTestRoot } from "../../platform/testing/react_root";
import { LocalSettings } from "../../platform/settings/local";
import { ReportStore } from "../report/store";

let root: Root;
withTestRoot((made) => ({ root } = made));

beforeEach(() => {
  pageI18n.translator.extend({ en: sharedEnglish });
});

function setup(withWindows: boolean) {
  const windows = { newWindow: vi.fn(async () => {}), closeWindow: vi.fn(async () => {}) };
  const page = { kind: "desktop", capabilities: { print: true, saveAs: true, share: false, pdf: false }, windows: withWindows ? windows : undefined } as unknown as PageHost;
  const guardedClose = vi.fn(async () => {});
  const state = { ...INITIAL_STATE, fileIo: true, dirty: true };
  const services = {
    store: { getState: () => state, subscribe: () => () => {}, save: vi.fn(), undo: vi.fn(), redo: vi.fn() },
    win: { close: { closeWindow: guardedClose } },
  } as unknown as RootServices;
  const keys: string[] = [];
  const onKey = (e: KeyboardEvent) => keys.push(`${e.ctrlKey ? "Ctrl+" : ""}${e.key}`);
  window.addEventListener("keydown", onKey);
  return { page, services, windows, guardedClose, keys, done: () => window.removeEventListener("keydown", onKey) };
}

describe("backstage Close", () => {
  it("closes this window through the close guard and opens none where windows exist", async () => {
    const s = setup(true);
    await act(async () => root.render(<EditorRibbon host={s.page} services={s.services} tabs={[]} appName="Dravo" version="1.0.0" report={null} />));
    await act(async () => void requestBackstage());
    await act(async () => document.querySelector<HTMLButtonElement>("[data-backstage-entry=close]")!.click());
    expect(s.guardedClose).toHaveBeenCalledTimes(1);
    expect(s.windows.newWindow).not.toHaveBeenCalled();
    expect(s.keys).toEqual([]);
    expect(document.querySelector("[data-testid=backstage]")).toBeNull();
    s.done();
  });

  it("starts a new document through Mod+N without a window service", async () => {
    const s = setup(false);
    await act(async () => root.render(<EditorRibbon host={s.page} services={s.services} tabs={[]} appName="Dravo" version="1.0.0" report={null} />));
    await act(async () => void requestBackstage());
    await act(async () => document.querySelector<HTMLButtonElement>("[data-backstage-entry=close]")!.click());
    expect(s.guardedClose).not.toHaveBeenCalled();
    expect(s.keys.map((k) => k.toLowerCase())).toEqual([expect.stringMatching(/n$/)]);
    s.done();
  });
});

describe("the problem report", () => {
  it("draws its dialog, loaded when first opened, each time it is opened", async () => {
    const s = setup(true);
    const data = new Map<string, string>();
    const report = new ReportStore({
      relayUrl: "http://127.0.0.1:1/r",
      settings: new LocalSettings(() => ({ getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v), removeItem: (k) => void data.delete(k) })),
      now: () => 0, fetch: async () => new Response(""), locale: () => "en", userAgent: () => "ua", platform: () => "Linux",
      pathname: () => "/index.html", viewport: () => ({ width: 10, height: 10 }), online: () => true,
    });
    report.attach({ kind: "desktop", ping: async () => "" }, null);
    await act(async () => root.render(<EditorRibbon host={s.page} services={s.services} tabs={[]} appName="Dravo" version="1.0.0" report={report} />));
    const dialog = () => document.querySelector("[data-testid=report-dialog]");
    expect(dialog()).toBeNull();
    await act(async () => report.open());
    await vi.waitFor(() => expect(dialog()).not.toBeNull());
    await act(async () => report.close());
    expect(dialog()).toBeNull();
    await act(async () => report.open());
    expect(dialog()).not.toBeNull();
    s.done();
  });
});
