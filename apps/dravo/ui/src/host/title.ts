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

/** The PDF file name of a page title: the document name without its extension, "Untitled" when empty. */
export function pdfNameOfTitle(title: string, t: Translate): string {
  const cuts = [" – ", " - "].map((sep) => title.indexOf(sep)).filter((i) => i >= 0);
  let name = cuts.length > 0 ? title.slice(0, Math.min(...cuts)) : title;
  name = name.replace(/^[\s•]+|[\s•]+$/gu, "").trim();
  name = name.replace(/\.[A-Za-z0-9]{1,5}$/u, "");
  return `${name === "" ? t("doc.untitled") : name}.pdf`;
}
