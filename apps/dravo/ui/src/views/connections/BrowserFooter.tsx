// The file browser's footer: the file name and Save when saving, the
// chosen file and Open when opening.

import type { Translate } from "../../platform/i18n/translator";
import type { ConnectorEntry } from "../../platform/connections/types";
import { Icon } from "../controls/icons";
import { styles } from "./ConnectionPrompts";

export interface BrowserFooterProps {
  readonly mode: "open" | "save";
  readonly fileName: string;
  readonly onFileName: (name: string) => void;
  /** A change runs, or the browser is turned off. */
  readonly disabled: boolean;
  /** The folder shown has been listed. */
  readonly listed: boolean;
  readonly current: ConnectorEntry | undefined;
  readonly onSave: () => void;
  readonly onOpen: (path: string) => void;
  readonly t: Translate;
}

export function BrowserFooter({ mode, fileName, onFileName, disabled, listed, current, onSave, onOpen, t }: BrowserFooterProps) {
  const { PRIMARY, INPUT } = styles;
  return mode === "save" ? (
    <form className="flex items-center gap-2" onSubmit={(e) => (e.preventDefault(), onSave())}>
      <label className="flex flex-1 items-center gap-2">
        {t("conn.browser.fileName")}
        <input className={INPUT} value={fileName} onChange={(e) => onFileName(e.target.value)} data-testid="browser-file-name" />
      </label>
      <button type="submit" className={PRIMARY} disabled={disabled || fileName.trim() === "" || !listed}>
        <Icon name="save" size={14} className="mr-1 inline" />{t("conn.browser.save")}
      </button>
    </form>
  ) : (
    <div className="flex items-center gap-2">
      <span className="flex-1 truncate text-ui-muted">{current?.kind === "file" ? current.path : ""}</span>
      <button type="button" className={PRIMARY} disabled={disabled || current?.kind !== "file"} onClick={() => current && onOpen(current.path)}>
        <Icon name="open" size={14} className="mr-1 inline" />{t("conn.browser.open")}
      </button>
    </div>
  );
}
