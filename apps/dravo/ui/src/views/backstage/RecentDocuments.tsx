// The backstage home page's list of recent documents: refreshed each time it
// is shown; a click closes the backstage and opens the entry, and the rest
// of a double click reaches nothing.

import { useEffect } from "react";

import type { RecentEntry } from "../../platform/host/types";
import { formatShortTime } from "../../platform/i18n/format";
import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { holdLaterPresses } from "../controls/click_sequence";
import { Icon } from "../controls/icons";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

/** What the view needs of the session. */
export interface RecentSession {
  /** The names of the storage connections, for entries that live on one. */
  connectionName?(id: string): string | null;
  recent(): readonly RecentEntry[];
  refresh(): Promise<void>;
  openRecent(entry: RecentEntry): Promise<boolean>;
  subscribe(listener: () => void): () => void;
}

export interface RecentDocumentsProps {
  readonly session: RecentSession;
  readonly onClose: () => void;
  readonly disabled?: boolean;
  readonly i18n?: I18n;
  /** The moment "today" is judged by (tests). */
  readonly now?: () => Date;
}

export function RecentDocuments({ session, onClose, disabled = false, i18n = pageI18n, now = () => new Date() }: RecentDocumentsProps) {
  const { t, language } = useTranslation(i18n);
  const entries = useSubscribed(session, () => session.recent());
  useEffect(() => {
    void session.refresh().catch(() => undefined);
  }, [session]);
  return (
    <section aria-labelledby="recent-heading" data-testid="recent-documents">
      <h2 id="recent-heading" className="text-base font-semibold">
        {t("recent.title")}
      </h2>
      {entries.length === 0 ? (
        <p className="text-sm opacity-70">{t("recent.empty")}</p>
      ) : (
        <ul>
          {entries.map((e) => (
            <li key={`${e.remote ? `${e.remote.connectionId}:${e.remote.path}` : (e.path ?? "")}\u0000${e.name}\u0000${e.openedAt}`}>
              <button
                type="button"
                disabled={disabled}
                title={e.remote ? e.remote.path : (e.path ?? undefined)}
                className="flex w-full items-center gap-2 text-left"
                onClick={(ev) => {
                  // The editor comes up under the pointer: the rest of a double click must not land there.
                  holdLaterPresses(ev.nativeEvent);
                  onClose();
                  void session.openRecent(e).catch(() => undefined);
                }}
              >
                {e.remote ? <Icon name="cloud" data-testid="recent-remote" /> : <span aria-hidden="true">🗎</span>}
                <span className="flex-1">
                  <span className="block">{e.name}</span>
                  {e.remote ? (
                    <span className="block text-xs opacity-70">{`${session.connectionName?.(e.remote.connectionId) ?? "?"} › ${e.remote.path}`}</span>
                  ) : (
                    e.path !== null && <span className="block text-xs opacity-70">{e.path}</span>
                  )}
                </span>
                <span className="text-xs opacity-70">{formatShortTime(language, e.openedAt, now())}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
