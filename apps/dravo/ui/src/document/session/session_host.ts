// The session's hold on the page it runs in: the host's dispatch and launch
// documents, this page's snapshot id, the origin's locks that tell which
// pages live, and the page's visibility.

import type { PageHost } from "../../platform/host/types";
import { SESSION_LOCK_PREFIX, type DocumentSessionOptions } from "./session_options";

/** The session over a desktop or browser host: the shell's recent list is emptied with the local copies. */
export function sessionOptionsOfHost(host: PageHost): Pick<DocumentSessionOptions, "dispatch" | "clearRecent" | "launchDocuments"> {
  return {
    dispatch: (r) => host.dispatch(r),
    launchDocuments: host.launchDocuments,
    clearRecent: host.closeGuard ? () => host.closeGuard!.clearRecent() : undefined,
  };
}

/** A new snapshot id for this page. */
export function newDocumentId(): string {
  return globalThis.crypto?.randomUUID?.() ?? `${Date.now().toString(16)}-${Math.random().toString(16).slice(2)}`;
}

interface LockManagerLike {
  query(): Promise<{ held?: { name?: string }[] }>;
  request(name: string, callback: () => Promise<void>): Promise<unknown>;
}

function lockManager(): LockManagerLike | null {
  const nav = (globalThis as { navigator?: { locks?: LockManagerLike } }).navigator;
  return nav?.locks ?? null;
}

/** The names of the locks held by any page of this origin; none without a lock manager. */
export async function heldSessionLocks(): Promise<readonly string[]> {
  const locks = lockManager();
  if (!locks) return [];
  const state = await locks.query();
  return (state.held ?? []).map((l) => l.name ?? "").filter((n) => n !== "");
}

/** The snapshot ids of the pages whose session locks are held; none when there is no lock manager to ask. */
export async function liveSessionIds(heldLocks: (() => Promise<readonly string[]>) | undefined): Promise<Set<string>> {
  const live = new Set<string>();
  try {
    for (const name of (await heldLocks?.()) ?? []) if (name.startsWith(SESSION_LOCK_PREFIX)) live.add(name.slice(SESSION_LOCK_PREFIX.length));
  } catch {
    // no lock manager to ask: no other page counts as live
  }
  return live;
}

/** Holds the named lock until the answer is called. */
export function holdSessionLock(name: string): () => void {
  const locks = lockManager();
  if (!locks) return () => undefined;
  let release: () => void = () => undefined;
  const held = new Promise<void>((r) => (release = r));
  void locks.request(name, () => held).catch(() => undefined);
  return () => release();
}

/** The page's visibility and its going away, where there is a document. */
export function pageEvents(): DocumentSessionOptions["page"] {
  if (typeof document === "undefined" || typeof window === "undefined") return undefined;
  return {
    hidden: () => document.visibilityState === "hidden",
    onVisibility: (l) => {
      document.addEventListener("visibilitychange", l);
      return () => document.removeEventListener("visibilitychange", l);
    },
    onPageHide: (l) => {
      window.addEventListener("pagehide", l);
      return () => window.removeEventListener("pagehide", l);
    },
  };
}
