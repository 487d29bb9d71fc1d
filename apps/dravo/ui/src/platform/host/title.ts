// The window title: the keeper that remembers the raw title and writes the
// shown one (decorated with the storage connection when one is followed),
// the other platform's title form, and the PDF name of a page title.

import type { Translate } from "../i18n/translator";
import type { ConnectionSaves, TitleKeeper } from "./types";

export function createTitleKeeper(write: (title: string) => void): TitleKeeper {
  let raw: string | null = null;
  let shown: string | null = null;
  let connections: ConnectionSaves | null = null;
  const keeper: TitleKeeper = {
    get raw() {
      return raw;
    },
    get shown() {
      return shown;
    },
    set(text: string) {
      raw = text;
      shown = connections ? connections.decorateTitle(text) : text;
      write(shown);
    },
    follow(manager: ConnectionSaves) {
      connections = manager;
      return manager.subscribe(() => {
        try {
          if (raw !== null && manager.decorateTitle(raw) !== shown) keeper.set(raw);
        } catch {
          // a failing decoration leaves the title as it is
        }
      });
    },
  };
  return keeper;
}

const APP_SUFFIX = /^([\s\S]*?)\s+[–-]\s+Corvane \S+$/u;

/**
 * The title as the other desktop platform shows it: without the
 * application-name suffix and the dirty bullet, an edited document marked
 * by " — " and `edited`. A title without the suffix is kept.
 */
export function macWindowTitle(title: string, edited: string): string {
  const m = APP_SUFFIX.exec(title);
  if (!m) return title;
  const part = m[1];
  const isEdited = /^•\s/u.test(part) || /\s•(\s|$)/u.test(part);
  const clean = part.replace(/\s*•\s*/gu, " ").trim();
  return isEdited ? `${clean} — ${edited}` : clean;
}

/**
 * The PDF file name of a document name: without a leading or trailing
 * dirty bullet and without its extension, "Untitled" when nothing is left.
 */
export function pdfNameFromDocument(name: string, t: Translate): string {
  let n = name.replace(/^\s*•\s*/u, "").replace(/\s*•\s*$/u, "").trim();
  n = n.replace(/\.[A-Za-z0-9]{1,5}$/u, "");
  return `${n === "" ? t("doc.untitled") : n}.pdf`;
}

/** The PDF file name of a page title: its part before the first spaced dash, as a document name. */
export function pdfNameOfTitle(title: string, t: Translate): string {
  const cut = /\s[–-]\s/u.exec(title);
  return pdfNameFromDocument(cut ? title.slice(0, cut.index) : title, t);
}
