import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, expect, it } from "vitest";

import type { RecoveryItem, SessionState } from "../document/session/session";
import { pageI18n } from "../platform/ui_language/page";
import sharedEnglish from "../platform/i18n/shared.en.json";
import { RecoveryBanner } from "./WindowPrompts";
import { withTestRoot } from "../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

beforeEach(() => {
  pageI18n.translator.extend({ en: sharedEnglish });
});

// A session written as a class, as the real one is: its methods need their
// object, so the banner must call them on it.
class ClassSession implements SessionState {
  private items: readonly RecoveryItem[] = [{ id: "doc-1", name: "Deck.pptx", savedAt: Date.now() }];
  private readonly listeners = new Set<() => void>();
  recoveries(): readonly RecoveryItem[] {
    return this.items;
  }
  async restore(): Promise<void> {}
  async discard(id: string): Promise<void> {
    this.items = this.items.filter((i) => i.id !== id);
    for (const l of this.listeners) l();
  }
  async discardAll(): Promise<void> {}
  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }
}

it("shows the recovery entries of a session written as a class and follows its changes", async () => {
  const session = new ClassSession();
  await act(async () => root.render(<RecoveryBanner session={session} />));
  expect(host.textContent).toContain("Deck.pptx");
  await act(async () => session.discard("doc-1"));
  expect(host.textContent).not.toContain("Deck.pptx");
});
