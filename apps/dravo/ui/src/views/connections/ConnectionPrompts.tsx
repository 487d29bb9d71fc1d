// The views that only reflect a window's connection manager: the password
// prompt, the conflict dialog, the notice panel, the status-bar marker and
// the privacy section; and the offline listener mounted with them.

import { useEffect, useId, useState } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { DialogFrame } from "../controls/Dialog";
import { Icon } from "../controls/icons";
import type { ConnectionManager, ConnectionState } from "../../platform/connections/manager";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

export function useConnectionState(manager: ConnectionManager): ConnectionState {
  return useSubscribed(manager, () => manager.getState());
}

const BUTTON = "rounded border border-ui-border px-3 py-1 text-sm hover:bg-ui-hover disabled:opacity-50";
const PRIMARY = "rounded bg-ui-focus px-3 py-1 text-sm text-white hover:opacity-90 disabled:opacity-50";
const INPUT = "h-7 w-full rounded border border-ui-border bg-ui-bg px-2 text-sm focus:border-ui-focus focus:outline-none";

export const styles = { BUTTON, PRIMARY, INPUT } as const;

function hostOf(url: string): string {
  try {
    return new URL(url).origin;
  } catch {
    return url;
  }
}

export function PasswordPrompt({ manager, i18n = pageI18n }: { manager: ConnectionManager; i18n?: I18n }) {
  const { t } = useTranslation(i18n);
  const { prompt } = useConnectionState(manager);
  const [secret, setSecret] = useState("");
  const [remember, setRemember] = useState(false);
  const fieldId = useId();
  const rememberId = useId();
  const current = prompt?.kind === "password" ? prompt : null;
  useEffect(() => {
    setSecret("");
    setRemember(current?.connection.rememberPassword ?? false);
  }, [current]);
  if (!current) return null;
  const record = current.connection;
  const user = record.auth.kind === "basic" ? record.auth.username : "";
  return (
    <DialogFrame open title={t("conn.password.title", { name: record.name })} onClose={() => manager.answer(null)} testId="conn-password">
      <form
        className="w-80 max-w-full"
        onSubmit={(e) => {
          e.preventDefault();
          manager.answer({ secret, remember });
        }}
      >
        <p className="mb-2 text-sm">{t("conn.password.text", { user, host: hostOf(record.baseUrl) })}</p>
        {current.error && <p className="mb-2 text-sm text-red-600">{current.error}</p>}
        <label htmlFor={fieldId} className="mb-1 block text-sm">{t("conn.dialog.password")}</label>
        <input id={fieldId} type="password" autoComplete="current-password" value={secret} data-autofocus=""
          onChange={(e) => setSecret(e.target.value)} className={INPUT} />
        <label htmlFor={rememberId} className="mt-2 flex items-center gap-2 text-sm">
          <input id={rememberId} type="checkbox" checked={remember} onChange={(e) => setRemember(e.target.checked)} />
          {t("conn.dialog.remember")}
        </label>
        <div className="mt-4 flex justify-end gap-2">
          <button type="button" className={BUTTON} onClick={() => manager.answer(null)}>{t("common.cancel")}</button>
          <button type="submit" className={PRIMARY}>{t("common.ok")}</button>
        </div>
      </form>
    </DialogFrame>
  );
}

export function ConflictDialog({ manager, i18n = pageI18n }: { manager: ConnectionManager; i18n?: I18n }) {
  const { t } = useTranslation(i18n);
  const { prompt } = useConnectionState(manager);
  if (prompt?.kind !== "conflict") return null;
  return (
    <DialogFrame open title={t("conn.conflict.title", { name: prompt.name })} onClose={() => manager.answer("cancel")} testId="conn-conflict">
      <div className="w-[28rem] max-w-full text-sm">
        <p className="mb-2">{t("conn.conflict.text", { name: prompt.name, connection: prompt.connection })}</p>
        <ul className="mb-3 list-disc pl-5 text-ui-muted">
          <li>{t("conn.conflict.overwriteTip")}</li>
          <li>{t("conn.conflict.copyTip")}</li>
          <li>{t("conn.conflict.reloadTip")}</li>
        </ul>
        <div className="flex flex-wrap justify-end gap-2">
          <button type="button" className={BUTTON} onClick={() => manager.answer("cancel")}>{t("common.cancel")}</button>
          <button type="button" className={BUTTON} onClick={() => manager.answer("reload")}>{t("conn.conflict.reload")}</button>
          <button type="button" className={BUTTON} onClick={() => manager.answer("copy")}>{t("conn.conflict.copy")}</button>
          <button type="button" className={PRIMARY} data-autofocus="" onClick={() => manager.answer("overwrite")}>{t("conn.conflict.overwrite")}</button>
        </div>
      </div>
    </DialogFrame>
  );
}

export function HelpLink({ href, i18n = pageI18n }: { href: string | null; i18n?: I18n }) {
  const { t } = useTranslation(i18n);
  if (!href) return null;
  return (
    <a href={href} target="_blank" rel="noreferrer noopener" className="ml-1 underline">{t("conn.help")}</a>
  );
}

export function ConnectorNotice({ manager, i18n = pageI18n }: { manager: ConnectionManager; i18n?: I18n }) {
  const { t } = useTranslation(i18n);
  const { notice } = useConnectionState(manager);
  if (!notice) return null;
  return (
    <div role={notice.tone === "error" ? "alert" : "status"} data-testid="conn-notice" data-tone={notice.tone}
      className={`fixed right-4 bottom-4 z-50 flex max-w-md items-start gap-3 rounded border bg-ui-panel p-3 text-sm shadow-lg ${notice.tone === "error" ? "border-red-500" : "border-ui-border"}`}>
      <span className="flex-1">
        {notice.text}
        <HelpLink href={notice.help} i18n={i18n} />
      </span>
      <button type="button" className={BUTTON} onClick={() => manager.dismissNotice()}>{t("cmd.dismiss")}</button>
    </div>
  );
}

/** Tells the user, while a document is bound to a connection, that going offline keeps the changes here. */
function useOfflineNotice(manager: ConnectionManager, i18n: I18n): void {
  useEffect(() => {
    const onOffline = () => {
      const s = manager.getState();
      const record = s.location ? s.connections.find((c) => c.id === s.location?.connectionId) : undefined;
      if (record) manager.notify("info", i18n.translate("conn.offline", { connection: record.name }));
    };
    window.addEventListener("offline", onOffline);
    return () => window.removeEventListener("offline", onOffline);
  }, [manager, i18n]);
}

/** The prompts, the notice and the offline listener, mounted with the backstage. */
export function ConnectionOverlays({ manager, i18n = pageI18n }: { manager: ConnectionManager; i18n?: I18n }) {
  useOfflineNotice(manager, i18n);
  return (
    <>
      <PasswordPrompt manager={manager} i18n={i18n} />
      <ConflictDialog manager={manager} i18n={i18n} />
      <ConnectorNotice manager={manager} i18n={i18n} />
    </>
  );
}

export function RemoteStatus({ manager, i18n = pageI18n }: { manager: ConnectionManager; i18n?: I18n }) {
  const { t } = useTranslation(i18n);
  const { location, connections } = useConnectionState(manager);
  const record = location ? connections.find((c) => c.id === location.connectionId) : undefined;
  if (!location || !record) return null;
  return (
    <span data-testid="remote-status" className="flex items-center gap-1" title={t("conn.status.tip", { connection: record.name, path: location.path })}>
      <Icon name="cloud" size={14} />
      {record.name}
    </span>
  );
}

export function ConnectionsPrivacy({ manager, title, i18n = pageI18n }: { manager: ConnectionManager; title?: string; i18n?: I18n }) {
  const { t } = useTranslation(i18n);
  const { connections } = useConnectionState(manager);
  const [forgotten, setForgotten] = useState(false);
  useEffect(() => void manager.load(), [manager]);
  const web = manager.platform.kind === "web";
  return (
    <section id="connections" data-testid="connections-privacy" className="text-sm">
      {title && <h2 className="mb-1 text-lg font-semibold">{title}</h2>}
      <p>{t(web ? "conn.privacy.web" : "conn.privacy.desktop", { count: connections.length })}</p>
      <button type="button" className={`${BUTTON} mt-2`} onClick={() => void manager.forgetAll().then(() => setForgotten(true))}>
        {t("conn.privacy.forget")}
      </button>
      {forgotten && <p role="status" className="mt-1">{t("conn.privacy.forgotten")}</p>}
    </section>
  );
}
