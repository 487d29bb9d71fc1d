// The assistant of a document window: its store over the host's key store,
// the slide adapter, and the ways in — the pane beside the stage, the Home
// tab's AI group, the status bar chip and Mod+Shift+A — with the Options
// dialog.
import { useEffect, useMemo, type ReactNode } from "react";

import { RibbonButton } from "../controls/Controls";
import type { HostAi, PageHost } from "../../platform/host/types";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import type { RibbonGroupSpec } from "../controls/folding";
import type { EditorStore } from "../../document/store/editor_store";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { LocalSettings } from "../../platform/settings/local";
import { createAiClientContext } from "../../platform/assistant/client/http";
import { lazyNamed, OnFirstUse } from "../controls/lazy";
import type { AiAdapter, PaneFiles } from "./AiPane";
import { AiStore } from "../../platform/assistant/store/ai_store";
import { createDravoAdapter } from "./adapter";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

// The pane and the Options dialog load when first opened.
const AiPane = lazyNamed(() => import("./AiPane"), "AiPane");
const SettingsDialog = lazyNamed(() => import("./SettingsDialog"), "SettingsDialog");

export interface WindowAi {
  readonly store: AiStore;
  readonly adapter: AiAdapter;
  /** Whether the assistant can run here; where it cannot, only the Options dialog's notice shows. */
  readonly available: boolean;
}

/** The window's assistant where the host has one; a new document clears its conversation. */
export function createWindowAi(ai: HostAi | null | undefined, editor: EditorStore, paths?: ShapePathCache): WindowAi | null {
  if (!ai || typeof window === "undefined") return null;
  const store = new AiStore({
    keys: ai.keys,
    local: new LocalSettings(),
    client: createAiClientContext(window),
    translate: pageI18n.translate,
    uiLanguage: () => pageI18n.current,
  });
  editor.onDocumentReplaced = () => store.documentReplaced();
  const adapter = createDravoAdapter({ store: editor, translate: pageI18n.translate, ...(paths ? { paths } : {}) });
  return { store, adapter, available: ai.available };
}

export function useAiState(store: AiStore) {
  return useSubscribed(store, () => store.getState());
}

/** Shift+A with Ctrl or Command toggles the pane, before any other handler of the window. */
export function useAiShortcut(ai: WindowAi | null): void {
  useEffect(() => {
    if (!ai?.available) return;
    const onKey = (e: KeyboardEvent) => {
      if (!(e.ctrlKey || e.metaKey) || !e.shiftKey || e.altKey || e.key.toLowerCase() !== "a") return;
      e.preventDefault();
      e.stopImmediatePropagation();
      ai.store.togglePanel();
    };
    window.addEventListener("keydown", onKey, { capture: true });
    return () => window.removeEventListener("keydown", onKey, { capture: true });
  }, [ai]);
}

/** The Home tab's AI group: the Assistant toggle; empty where the assistant is not available. */
export function aiRibbonGroup(ai: WindowAi | null, label: string): RibbonGroupSpec<ReactNode> {
  return { label, collapsePriority: -1, items: ai?.available ? [<AiRibbonButton key="assistant" store={ai.store} />] : [] };
}

function AiRibbonButton({ store }: { store: AiStore }) {
  const { t } = useTranslation();
  const state = useAiState(store);
  return (
    <RibbonButton
      label={t("ai.ribbon.button")}
      icon="sparkle"
      size="large"
      pressed={state.panelOpen}
      shortcut="Mod+Shift+A"
      tooltip={t("ai.ribbon.tip")}
      onClick={() => store.togglePanel()}
    />
  );
}

/** The status bar's chip while the assistant is on. */
export function AiStatusChip({ ai }: { ai: WindowAi | null }) {
  if (!ai?.available) return null;
  return <AiChip store={ai.store} />;
}

function AiChip({ store }: { store: AiStore }) {
  const { t } = useTranslation();
  const state = useAiState(store);
  if (!state.settings.enabled) return null;
  const provider = store.providerName();
  return (
    <button
      type="button"
      data-testid="ai-chip"
      aria-pressed={state.panelOpen}
      title={t("ai.status.tip", { provider })}
      className="rounded px-1 hover:bg-ui-hover"
      onClick={() => store.togglePanel()}
    >
      {t(state.running ? "ai.status.running" : "ai.status.on", { provider })}
    </button>
  );
}

/** The pane while it is open. */
export function AiSidePane({ ai, files }: { ai: WindowAi | null; files: PaneFiles }) {
  if (!ai?.available) return null;
  return <OpenPane ai={ai} files={files} />;
}

function OpenPane({ ai, files }: { ai: WindowAi; files: PaneFiles }) {
  const state = useAiState(ai.store);
  if (!state.panelOpen) return null;
  return (
    <OnFirstUse wanted>
      <AiPane store={ai.store} adapter={ai.adapter} files={files} providerName={ai.store.providerName()} />
    </OnFirstUse>
  );
}

/** The Options dialog of the window. */
export function AiSettingsHost({ ai }: { ai: WindowAi | null }) {
  if (!ai) return null;
  return <OptionsDialog ai={ai} />;
}

function OptionsDialog({ ai }: { ai: WindowAi }) {
  const state = useAiState(ai.store);
  return (
    <OnFirstUse wanted={state.settingsOpen}>
      <SettingsDialog store={ai.store} available={ai.available} />
    </OnFirstUse>
  );
}

/** What the pane needs of the host for files: the shell's export command where there is one, else a download. */
export function paneFiles(host: PageHost): PaneFiles {
  return {
    ...(host.exportFile ? { exportFile: (name: string, bytes: string, filter: string, ext: string) => host.exportFile!(name, bytes, filter, ext) } : {}),
    download(name, text, type) {
      const url = URL.createObjectURL(new Blob([text], { type }));
      const a = document.createElement("a");
      a.href = url;
      a.download = name;
      a.click();
      setTimeout(() => URL.revokeObjectURL(url), 0);
    },
    copyText: (text) => navigator.clipboard.writeText(text),
  };
}

export function usePaneFiles(host: PageHost): PaneFiles {
  return useMemo(() => paneFiles(host), [host]);
}
