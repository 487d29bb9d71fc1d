// The backstage's Open and Save As views when the window has connections:
// this device, the connection list, and the file browser of the selected
// connection; with the connection dialog.

import { useEffect, useState } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { Icon } from "../controls/icons";
import { ConnectionDialog } from "./ConnectionDialog";
import { useConnectionState } from "./ConnectionPrompts";
import type { ConnectionManager } from "../../platform/connections/manager";
import { RemoteFileBrowser, type BrowserMode } from "./RemoteFileBrowser";
import type { ConnectionRecord } from "../../platform/connections/types";

/** What the page needs of the session manager. */
export interface RemoteSession {
  openRemote(connectionId: string, path: string): Promise<boolean>;
  saveRemote(connectionId: string, path: string): Promise<boolean>;
  canSaveRemote(): boolean;
}

export interface ConnectionsPageProps {
  readonly manager: ConnectionManager;
  readonly session: RemoteSession;
  readonly mode: BrowserMode;
  /** The ordinary local open or save, where there is one. */
  readonly local?: () => void;
  /** Closes the backstage after a remote open or save. */
  readonly done: () => void;
  readonly suggestedName: string;
  readonly disabled?: boolean;
  readonly i18n?: I18n;
}

const bareUrl = (url: string) => url.replace(/^https?:\/\//i, "");

export function ConnectionsPage({ manager, session, mode, local, done, suggestedName, disabled = false, i18n = pageI18n }: ConnectionsPageProps) {
  const { t } = useTranslation(i18n);
  const state = useConnectionState(manager);
  const [selected, setSelected] = useState<string | null>(() => state.location?.connectionId ?? null);
  const [dialog, setDialog] = useState<null | { record: ConnectionRecord | null }>(null);
  useEffect(() => void manager.load(), [manager]);

  const web = manager.platform.kind === "web";
  const record = state.connections.find((c) => c.id === selected) ?? null;
  const blocked = record ? state.blocked[record.id] : undefined;
  const cannotSave = mode === "save" && !session.canSaveRemote();

  return (
    <div data-testid="connections-page" data-mode={mode} className="mt-4 flex min-h-[28rem] gap-6">
      <div className="flex w-64 shrink-0 flex-col gap-2 text-sm">
        <h2 className="text-lg font-semibold">{t(mode === "open" ? "conn.page.open" : "conn.page.saveAs")}</h2>
        {local && (
          <button type="button" data-autofocus="" disabled={disabled} data-testid="conn-device"
            className="flex items-start gap-2 rounded p-2 text-left hover:bg-ui-hover disabled:opacity-50" onClick={local}>
            <Icon name="device" />
            <span>
              <span className="block font-medium">{t("conn.page.device")}</span>
              <span className="block text-xs text-ui-muted">
                {t(mode === "open" ? "conn.page.browse" : web ? "conn.page.download" : "conn.page.saveLocal")}
              </span>
            </span>
          </button>
        )}
        <h3 className="mt-2 font-semibold">{t("conn.page.connections")}</h3>
        {state.loaded && state.connections.length === 0 && <p className="text-ui-muted">{t("conn.page.none")}</p>}
        <ul className="flex flex-col gap-1">
          {state.connections.map((c) => {
            const why = state.blocked[c.id];
            return (
              <li key={c.id}>
                <button type="button" data-connection={c.id} title={why ?? c.baseUrl}
                  disabled={disabled || why !== undefined || cannotSave}
                  aria-current={c.id === selected ? "true" : undefined}
                  className={`flex w-full items-start gap-2 rounded p-2 text-left hover:bg-ui-hover disabled:opacity-50 ${c.id === selected ? "bg-ui-hover font-semibold" : ""}`}
                  onClick={() => setSelected(c.id)}>
                  <Icon name="cloud" />
                  <span className="min-w-0">
                    <span className="block truncate">{c.name}</span>
                    <span className="block truncate text-xs font-normal text-ui-muted">{why !== undefined ? t("conn.err.csp") : bareUrl(c.baseUrl)}</span>
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
        <button type="button" className="flex items-center gap-2 rounded p-2 text-left hover:bg-ui-hover" data-testid="conn-add"
          onClick={() => setDialog({ record: null })}>
          <Icon name="plus" />
          {t("conn.page.add")}
        </button>
        <p className="mt-auto text-xs text-ui-muted">{t("conn.page.note")}</p>
      </div>
      <div className="flex min-w-0 flex-1 flex-col">
        {record && blocked === undefined ? (
          <RemoteFileBrowser
            key={record.id}
            manager={manager}
            connection={record}
            mode={mode}
            suggestedName={suggestedName}
            disabled={disabled}
            i18n={i18n}
            onOpen={async (path) => {
              if (await session.openRemote(record.id, path)) done();
            }}
            onSave={async (path) => {
              if (await session.saveRemote(record.id, path)) done();
            }}
            onEdit={() => setDialog({ record })}
            onRemove={() => {
              setSelected(null);
              void manager.removeConnection(record.id);
            }}
          />
        ) : (
          <p className="text-sm text-ui-muted" data-testid="conn-hint">
            {blocked ?? t(mode === "open" ? "conn.page.hintOpen" : "conn.page.hintSave")}
          </p>
        )}
      </div>
      {dialog && (
        <ConnectionDialog
          manager={manager}
          record={dialog.record}
          i18n={i18n}
          onClose={() => setDialog(null)}
          onSaved={(saved) => {
            setDialog(null);
            setSelected(saved.id);
          }}
        />
      )}
    </div>
  );
}
