// The desktop host's storage back end: the shell keeps the recent list and
// the recovery files in its data directory; every operation is one command.

import type { Translate } from "../i18n/translator";
import type { FileData, PickedDocument, RecentEntry, RecoveryEntry, RecoverySummary, StorageBackend } from "./types";
import type { Invoke } from "../native/shell_commands";

function recentEntries(answer: unknown): RecentEntry[] {
  if (!Array.isArray(answer)) return [];
  return answer.map((e: { name: string; path?: string | null; blobId?: string | null; openedAt: number }) => ({
    name: e.name,
    path: e.path ?? null,
    blobId: e.blobId ?? null,
    openedAt: e.openedAt,
  }));
}

export function fileData(answer: unknown): FileData | null {
  if (answer === null || typeof answer !== "object") return null;
  const a = answer as { name?: unknown; bytesBase64?: unknown };
  if (typeof a.name !== "string" || typeof a.bytesBase64 !== "string") return null;
  return { name: a.name, bytesBase64: a.bytesBase64 };
}

/** A file the shell opened in the window's core ({name, reply}), or one it hands over as bytes. */
export function pickedDocument(answer: unknown): PickedDocument | null {
  if (answer === null || typeof answer !== "object") return null;
  const a = answer as { name?: unknown; reply?: unknown };
  if (typeof a.name === "string" && a.reply !== undefined) return { name: a.name, reply: a.reply };
  return fileData(answer);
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
      // The shell opens the file in this window's core itself.
      const file = pickedDocument(await invoke("recent_open", { path: entry.path }));
      return file ? { file } : null;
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
