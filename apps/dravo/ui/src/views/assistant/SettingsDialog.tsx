// The Options dialog: the assistant's settings, the interface language and,
// where the application has options of its own, a General page leading to
// them. It opens on the AI page every time.
import { useState } from "react";

import { LanguageList } from "../pickers/LanguagePickers";
import { useTranslation } from "../../platform/ui_language/react";
import { DialogFrame } from "../controls/Dialog";
import type { AiStore } from "../../platform/assistant/store/ai_store";
import { AiSettingsForm, DesktopOnlyNotice } from "./AiSettingsForm";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

type Page = "ai" | "language" | "general";

/** The dialog over the store's open flag; `available` is false where the assistant cannot run. */
export function SettingsDialog({ store, available = true }: { store: AiStore; available?: boolean }) {
  const { t } = useTranslation();
  const open = useSubscribed(store, () => store.getState().settingsOpen);
  const [chosen, setChosen] = useState<Page>("ai");
  const more = store.moreOptions;
  const page: Page = chosen === "general" && !more ? "ai" : chosen;
  const close = () => {
    setChosen("ai");
    store.closeSettings();
  };
  const pages: { id: Page; label: string }[] = [
    { id: "ai", label: t("settings.ai") },
    { id: "language", label: t("settings.language") },
    ...(more ? [{ id: "general" as const, label: t("settings.general") }] : []),
  ];
  return (
    <DialogFrame open={open} title={t("settings.title")} onClose={close} testId="settings-dialog-frame">
      <div data-testid="settings-dialog" className="flex gap-4">
        <div role="tablist" aria-orientation="vertical" aria-label={t("settings.pages")} className="flex w-32 shrink-0 flex-col border-r border-ui-border pr-2">
          {pages.map((p) => (
            <button
              key={p.id}
              type="button"
              role="tab"
              id={`settings-tab-${p.id}`}
              aria-selected={page === p.id}
              aria-controls="settings-page"
              className={`rounded px-3 py-1.5 text-left text-sm ${page === p.id ? "bg-ui-active" : "hover:bg-ui-hover"}`}
              onClick={() => setChosen(p.id)}
            >
              {p.label}
            </button>
          ))}
        </div>
        <div role="tabpanel" id="settings-page" aria-labelledby={`settings-tab-${page}`} className="max-h-[calc(100vh-144px)] overflow-y-auto">
          {page === "ai" && (available ? <AiSettingsForm store={store} onDone={close} /> : <DesktopOnlyNotice />)}
          {page === "language" && <LanguageList />}
          {page === "general" && more && (
            <div className="flex flex-col gap-2 text-sm">
              <p>{t("settings.generalText")}</p>
              <button
                type="button"
                className="self-start rounded border border-ui-border px-3 py-1"
                onClick={() => {
                  close();
                  more();
                }}
              >
                {t("settings.appOptions")}
              </button>
            </div>
          )}
        </div>
      </div>
    </DialogFrame>
  );
}
