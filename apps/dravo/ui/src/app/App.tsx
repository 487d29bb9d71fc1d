// The page's root views: the locale gate, the audience window's view and a
// document window's editor root over its page host.

import { useEffect, useState, type ReactNode } from "react";

import type { PageHost } from "../host/types";
import { pageLanguageReady } from "../i18n/page";
import { useTranslation } from "../i18n/react";
import { EditorRoot } from "./EditorRoot";
import type { PageRole } from "./role";

/** Renders nothing until the first interface language is applied. */
export function LocaleGate({ children }: { children: ReactNode }) {
  const [ready, setReady] = useState(false);
  useTranslation();
  useEffect(() => {
    let live = true;
    pageLanguageReady.then(
      () => live && setReady(true),
      () => live && setReady(true),
    );
    return () => {
      live = false;
    };
  }, []);
  return ready ? children : null;
}

function AudienceWindow({ showId }: { showId: string }) {
  return <div data-testid="audience-view" data-show={showId} className="h-full w-full bg-black" />;
}

/** The audience role's view, or a document window's editor root over its host. */
export function App({ role, host }: { role: PageRole; host?: PageHost }) {
  if (role.kind === "audience") return <LocaleGate><AudienceWindow showId={role.showId} /></LocaleGate>;
  return <LocaleGate>{host ? <EditorRoot host={host} /> : null}</LocaleGate>;
}
