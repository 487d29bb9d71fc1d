import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { describe, expect, it, vi } from "vitest";

import type { RecentEntry } from "../../platform/host/types";
import { I18n } from "../../platform/i18n/i18n";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { RecentDocuments, type RecentSession } from "./RecentDocuments";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

const NOW = new Date(2026, 11, 19, 18, 30);

function session(entries: RecentEntry[]) {
  let list = entries;
  const listeners = new Set<() => void>();
  const s: RecentSession & { refreshes: number; opened: RecentEntry[]; set(l: RecentEntry[]): void } = {
    refreshes: 0,
    opened: [],
    recent: () => list,
    refresh: async () => void s.refreshes++,
    openRecent: async (e) => (s.opened.push(e), true),
    subscribe: (l) => (listeners.add(l), () => listeners.delete(l)),
    set: (l) => {
      list = l;
      for (const f of listeners) f();
    },
  };
  return s;
}

async function render(s: RecentSession, onClose = () => {}) {
  const i18n = new I18n({
    storedLocale: () => null, storeLocale: () => {}, browserLanguages: () => ["en"], noCatalog: () => [],
    documentElement: () => null, info: () => undefined, warn: () => undefined,
  });
  i18n.register({ name: "shared", builtIn: { en: sharedEnglish }, loaders: {} });
  await i18n.start();
  await act(async () => root.render(<RecentDocuments session={s} onClose={onClose} i18n={i18n} now={() => NOW} />));
}

describe("RecentDocuments", () => {
  it("refreshes each time it is shown and reads No recent files when empty", async () => {
    const s = session([]);
    await render(s);
    expect(s.refreshes).toBe(1);
    expect(host.textContent).toContain("Recent");
    expect(host.textContent).toContain("No recent files");
    act(() => root.unmount());
    root = createRoot(host);
    await render(s);
    expect(s.refreshes).toBe(2);
  });

  it("shows today's stamp as hour and minute, an earlier day with its date; a click closes and opens", async () => {
    const today: RecentEntry = { name: "a.pptx", path: "/docs/a.pptx", blobId: null, openedAt: new Date(2026, 11, 19, 9, 5).getTime() };
    const older: RecentEntry = { name: "b.pptx", path: null, blobId: null, openedAt: new Date(2026, 10, 2, 14, 7).getTime() };
    const s = session([today, older]);
    const onClose = vi.fn();
    await render(s, onClose);
    const buttons = [...host.querySelectorAll("button")];
    expect(buttons).toHaveLength(2);
    expect(buttons[0].textContent).toContain("/docs/a.pptx");
    expect(buttons[0].title).toBe("/docs/a.pptx");
    // Today: hour and minute only; an earlier day: day, short month and time.
    expect(buttons[0].textContent).toMatch(/a\.pptx09:05 AM$/);
    expect(buttons[1].textContent).toMatch(/b\.pptxNov 2, 02:07 PM$/);
    await act(async () => buttons[0].click());
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(s.opened).toEqual([today]);
    // The list follows the session.
    await act(async () => s.set([]));
    expect(host.textContent).toContain("No recent files");
  });
});

describe("RecentDocuments with documents on connections", () => {
  it("shows a cloud, the connection's name and the path, a question mark for a connection that is gone, and opens the entry", async () => {
    const at = NOW.getTime();
    const s = Object.assign(
      session([
        { name: "deck.pptx", path: null, blobId: null, openedAt: at, remote: { connectionId: "c-1", path: "/Team/deck.pptx" } },
        { name: "old.pptx", path: null, blobId: null, openedAt: at - 1, remote: { connectionId: "c-gone", path: "/old.pptx" } },
      ]),
      { connectionName: (id: string) => (id === "c-1" ? "Work" : null) },
    );
    await render(s);
    const buttons = [...host.querySelectorAll("button")];
    expect(buttons.map((b) => b.querySelector(".text-xs")?.textContent)).toEqual(["Work › /Team/deck.pptx", "? › /old.pptx"]);
    expect(host.querySelectorAll('[data-icon="cloud"]')).toHaveLength(2);
    await act(async () => buttons[0].click());
    expect(s.opened[0].remote).toEqual({ connectionId: "c-1", path: "/Team/deck.pptx" });
  });
});
