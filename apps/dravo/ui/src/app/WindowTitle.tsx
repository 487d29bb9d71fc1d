// The window's title, the document's name with a mark while it has unsaved
// changes, and the close guard told of the same.

import { useEffect } from "react";

import type { PageHost } from "../platform/host/types";
import { useTranslation } from "../platform/ui_language/react";
import type { Translate } from "../platform/i18n/translator";
import type { EditorStore } from "../document/store/editor_store";
import { sameFields, useEditorSelector } from "../document/react";
import type { WindowSession } from "../document/session/session";

/** The title of a document window. */
export function windowTitle(dirty: boolean, name: string | null, t: Translate): string {
  return `${dirty ? "• " : ""}${name ?? t("doc.untitled")} – Corvane Dravo`;
}

/** The window's title and the close guard, in line with the name and the dirty flag. */
export function WindowTitle({ store, host, win }: { store: EditorStore; host: PageHost; win: WindowSession }) {
  const { t, language } = useTranslation();
  const { dirty, name } = useEditorSelector(store, (s) => ({ dirty: s.dirty, name: s.name }), sameFields);
  useEffect(() => {
    try {
      host.setTitle(windowTitle(dirty, name, t));
    } catch {
      // a failing title call leaves the old title
    }
    win.close.syncDirty(dirty);
  }, [dirty, name, host, win, t, language]);
  return null;
}
