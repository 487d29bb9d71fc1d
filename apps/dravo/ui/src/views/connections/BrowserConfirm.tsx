// The file browser's questions before it deletes an entry, replaces a file
// or removes the connection.

import type { Translate } from "../../platform/i18n/translator";
import type { ConnectorEntry } from "../../platform/connections/types";
import { DialogFrame } from "../controls/Dialog";
import { styles } from "./ConnectionPrompts";

export type BrowserQuestion = { kind: "delete"; entry: ConnectorEntry } | { kind: "overwrite"; path: string; name: string } | { kind: "remove" };

export interface BrowserConfirmProps {
  readonly question: BrowserQuestion;
  readonly connectionName: string;
  readonly onCancel: () => void;
  /** The user said yes. */
  readonly onConfirm: (question: BrowserQuestion) => void;
  readonly t: Translate;
}

export function BrowserConfirm({ question: confirm, connectionName, onCancel, onConfirm, t }: BrowserConfirmProps) {
  const { BUTTON, PRIMARY } = styles;
  return (
    <DialogFrame
      open
      title={t(confirm.kind === "delete" ? "conn.browser.deleteTitle" : confirm.kind === "overwrite" ? "conn.browser.overwriteTitle" : "conn.browser.removeTitle")}
      onClose={onCancel}
      testId="browser-confirm"
    >
      <p className="mb-4 max-w-md text-sm">
        {confirm.kind === "delete"
          ? t(confirm.entry.kind === "folder" ? "conn.browser.deleteFolderText" : "conn.browser.deleteText", { name: confirm.entry.name, connection: connectionName })
          : confirm.kind === "overwrite"
            ? t("conn.browser.overwriteText", { name: confirm.name, connection: connectionName })
            : t("conn.browser.removeText", { name: connectionName })}
      </p>
      <div className="flex justify-end gap-2">
        <button type="button" className={BUTTON} onClick={onCancel}>{t("common.cancel")}</button>
        <button type="button" className={PRIMARY} data-autofocus="" onClick={() => onConfirm(confirm)}>
          {t(confirm.kind === "delete" ? "conn.browser.delete" : confirm.kind === "overwrite" ? "conn.browser.replace" : "conn.browser.removeConnection")}
        </button>
      </div>
    </DialogFrame>
  );
}
