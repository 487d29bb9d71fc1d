// Adding or editing a connection: the form, its address check, the test
// and the save. The dialog always makes basic authentication.

import { useId, useMemo, useState } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { DialogFrame } from "../controls/Dialog";
import { HelpLink, styles } from "./ConnectionPrompts";
import { helpFor, toConnectorError } from "../../platform/connections/errors";
import type { ConnectionManager } from "../../platform/connections/manager";
import type { ConnectionInput, ConnectionRecord } from "../../platform/connections/types";
import { checkServerUrl } from "../../platform/connections/webdav_client";

export interface ConnectionForm {
  name: string;
  url: string;
  username: string;
  password: string;
  root: string;
  allowHttp: boolean;
  remember: boolean;
}

export function initialForm(record: ConnectionRecord | null): ConnectionForm {
  if (!record) return { name: "", url: "", username: "", password: "", root: "/", allowHttp: false, remember: false };
  return {
    name: record.name,
    url: record.baseUrl,
    username: record.auth.kind === "basic" ? record.auth.username : "",
    password: "",
    root: record.rootPath,
    allowHttp: record.allowHttp,
    remember: record.rememberPassword,
  };
}

export function connectionInput(form: ConnectionForm): ConnectionInput {
  return {
    kind: "webdav",
    name: form.name.trim(),
    baseUrl: form.url.trim().replace(/\/+$/, ""),
    auth: { kind: "basic", username: form.username.trim(), password: form.password },
    rootPath: form.root.trim() || "/",
    allowHttp: form.allowHttp,
    rememberPassword: form.remember,
  };
}

/** The address line's verdict: none for an empty field, "http" or "bad" for a refused one. */
export function urlProblem(url: string, allowHttp: boolean): "http" | "bad" | null {
  if (url.trim() === "") return null;
  try {
    checkServerUrl(url, allowHttp);
    return null;
  } catch (e) {
    return toConnectorError(e).kind === "insecure" ? "http" : "bad";
  }
}

interface ResultLine {
  readonly ok: boolean;
  readonly text: string;
  readonly help: string | null;
}

export interface ConnectionDialogProps {
  readonly manager: ConnectionManager;
  readonly record: ConnectionRecord | null;
  readonly onSaved: (record: ConnectionRecord) => void;
  readonly onClose: () => void;
  readonly i18n?: I18n;
}

export function ConnectionDialog({ manager, record, onSaved, onClose, i18n = pageI18n }: ConnectionDialogProps) {
  const { t } = useTranslation(i18n);
  const [form, setForm] = useState<ConnectionForm>(() => initialForm(record));
  const [busy, setBusy] = useState(false);
  const [result, setResult] = useState<ResultLine | null>(null);
  const ids = { name: useId(), url: useId(), user: useId(), pass: useId(), root: useId(), remember: useId(), http: useId(), urlNote: useId() };
  const problem = urlProblem(form.url, form.allowHttp);
  const valid = form.url.trim() !== "" && problem === null;
  const web = manager.platform.kind === "web";
  const origin = useMemo(() => {
    try {
      return new URL(form.url.trim()).origin;
    } catch {
      return "";
    }
  }, [form.url]);
  const change = <K extends keyof ConnectionForm>(key: K, value: ConnectionForm[K]) => setForm((f) => ({ ...f, [key]: value }));
  const failed = (e: unknown) => {
    const error = toConnectorError(e);
    setResult({ ok: false, text: manager.describe(error), help: helpFor(error) });
  };

  const runTest = async () => {
    setBusy(true);
    setResult(null);
    try {
      const count = await manager.test(connectionInput(form));
      setResult({ ok: true, text: t("conn.dialog.testOk", { count }), help: null });
    } catch (e) {
      failed(e);
    } finally {
      setBusy(false);
    }
  };
  const save = async () => {
    setBusy(true);
    setResult(null);
    try {
      const saved = await manager.saveConnection(connectionInput(form), record?.id);
      onSaved(saved);
    } catch (e) {
      failed(e);
      setBusy(false);
    }
  };

  const label = "mb-1 block text-sm";
  const { BUTTON, PRIMARY, INPUT } = styles;
  return (
    <DialogFrame open title={t(record ? "conn.dialog.editTitle" : "conn.dialog.addTitle")} onClose={onClose} testId="conn-dialog">
      <form
        className="flex w-[30rem] max-w-full flex-col gap-2 text-sm"
        onSubmit={(e) => {
          e.preventDefault();
          if (valid && !busy) void save();
        }}
      >
        <p className="text-ui-muted">{t("conn.dialog.intro")}</p>
        <div>
          <label htmlFor={ids.name} className={label}>{t("conn.dialog.name")}</label>
          <input id={ids.name} className={INPUT} value={form.name} placeholder={t("conn.dialog.namePlaceholder")} data-autofocus=""
            onChange={(e) => change("name", e.target.value)} />
        </div>
        <div>
          <label htmlFor={ids.url} className={label}>{t("conn.dialog.url")}</label>
          <input id={ids.url} type="url" spellCheck={false} className={INPUT} value={form.url} placeholder={t("conn.dialog.urlPlaceholder")}
            aria-invalid={problem !== null} aria-describedby={problem ? ids.urlNote : undefined}
            onChange={(e) => change("url", e.target.value)} />
          {problem && (
            <p id={ids.urlNote} data-testid="conn-url-note" className="mt-1 text-red-600">
              {t(problem === "http" ? "conn.dialog.httpOff" : "conn.dialog.badUrl")}
            </p>
          )}
        </div>
        <div className="flex gap-2">
          <div className="flex-1">
            <label htmlFor={ids.user} className={label}>{t("conn.dialog.username")}</label>
            <input id={ids.user} className={INPUT} autoComplete="username" value={form.username} onChange={(e) => change("username", e.target.value)} />
          </div>
          <div className="flex-1">
            <label htmlFor={ids.pass} className={label}>{t("conn.dialog.password")}</label>
            <input id={ids.pass} type="password" autoComplete="current-password" className={INPUT} value={form.password}
              placeholder={record ? t("conn.dialog.passwordKeep") : undefined} onChange={(e) => change("password", e.target.value)} />
          </div>
        </div>
        <div>
          <label htmlFor={ids.root} className={label}>{t("conn.dialog.root")}</label>
          <input id={ids.root} className={INPUT} value={form.root} onChange={(e) => change("root", e.target.value)} />
        </div>
        <label htmlFor={ids.remember} className="flex items-center gap-2">
          <input id={ids.remember} type="checkbox" checked={form.remember} onChange={(e) => change("remember", e.target.checked)} />
          {t("conn.dialog.remember")}
        </label>
        <p className="pl-6 text-xs text-ui-muted">{t(web ? "conn.dialog.rememberWeb" : "conn.dialog.rememberDesktop")}</p>
        <label htmlFor={ids.http} className="flex items-center gap-2">
          <input id={ids.http} type="checkbox" checked={form.allowHttp} onChange={(e) => change("allowHttp", e.target.checked)} />
          {t("conn.dialog.allowHttp")}
        </label>
        <p className="pl-6 text-xs text-ui-muted">{t("conn.dialog.allowHttpNote")}</p>
        <p data-testid="conn-contacts" className="text-xs text-ui-muted">
          {valid
            ? web
              ? t("conn.dialog.contactsWeb", { origin, site: globalThis.location?.origin ?? "" })
              : t("conn.dialog.contactsDesktop", { origin })
            : t("conn.dialog.contactsNone")}
        </p>
        {result && (
          <p data-testid="conn-result" data-ok={result.ok ? "true" : "false"} role={result.ok ? "status" : "alert"}
            className={result.ok ? "text-green-700" : "text-red-600"}>
            <span data-testid="conn-result-text">{result.text}</span>
            <HelpLink href={result.help} i18n={i18n} />
          </p>
        )}
        <div className="mt-2 flex justify-end gap-2">
          <button type="button" className={BUTTON} onClick={onClose}>{t("common.cancel")}</button>
          <button type="button" className={BUTTON} disabled={!valid || busy} onClick={() => void runTest()}>{t("conn.dialog.test")}</button>
          <button type="submit" className={PRIMARY} disabled={!valid || busy}>{t("conn.dialog.save")}</button>
        </div>
      </form>
    </DialogFrame>
  );
}
