// The desktop host's storage back end: the shell keeps the recent list and
// the recovery files in its data directory; every operation is one command.

import type { Translate } from "../i18n/translator";
import type { FileData, RecentEntry, RecoveryEntry, RecoverySummary, StorageBackend } from "./types";

type Invoke = (command: string, args?: Record<string, unknown>) => Promise<unknown>;

function recentEntries(answer: unknown): RecentEntry[] {
  if (!Array.isArray(answer)) return [];
  return answer.map((e: { name: string; path?: string | null; blobId?: string | null; openedAt: number }) => ({
    name: e.name,
    path: e.path ?? null,
    blobId: e.blobId ?? null,
    openedAt: e.openedAt,
  }));
}

export function fileSystemStorage(invoke: Invoke, t: Translate): StorageBackend {
  const listRecent = async () => recentEntries(await invoke("recent_list"));
  const listRecovery = async () => ((await invoke("recovery_list")) as RecoverySummary[] | null) ?? [];
  const removeRecovery = async (id: string) => {
    await invoke("recovery_remove", { id });
  };
  return {
    kind: "fs",
    listRecent,
    // The shell records the files it opens and saves itself.
    rememberRecent: () => listRecent(),
    async openRecent(entry) {
      if (entry.path === null || entry.path === undefined) throw new Error(t("recent.noPath", { name: entry.name }));
      const answer = (await invoke("recent_open", { path: entry.path })) as FileData | null;
      return answer ? { file: { name: answer.name, bytesBase64: answer.bytesBase64 } } : null;
    },
    listRecovery,
    getRecovery: async (id) => ((await invoke("recovery_get", { id })) as RecoveryEntry | null) ?? null,
    async putRecovery(entry) {
      await invoke("recovery_put", { entry });
    },
    removeRecovery,
    async clearAll() {
      for (const summary of await listRecovery()) await removeRecovery(summary.id);
    },
  };
}
