// The privacy page (privacy.html): what stays on this device, what the
// problem report sends, and the storage connections' section, whose anchor
// "connections" the help link of a blocked or cross-origin connection
// failure leads to. Inside the shell's webview it reads this device's
// connection list; elsewhere it reads the browser's own where the page
// offers connections.
import "../platform/ui_language/page";
import { StrictMode, useEffect } from "react";
import { createRoot } from "react-dom/client";

import { ConnectionsPrivacy } from "../views/connections/ConnectionPrompts";
import type { ConnectionManager } from "../platform/connections/manager";
import { browserConnections, desktopConnections } from "../platform/connections/platform";
import { PRESENTATION_FILES } from "./page_host";
import { pageI18n } from "../platform/ui_language/page";
import { useTranslation } from "../platform/ui_language/react";
import { hasBridge, invoke } from "../platform/native/bridge";
import "./styles.css";

export function PrivacyPage({ desktop, manager }: { desktop: boolean; manager: ConnectionManager | null }) {
  const { t } = useTranslation();
  const title = t("privacy.title");
  useEffect(() => {
    document.title = `${title} – Corvane Dravo`;
    // The anchor's section is drawn after the page loaded: go to it now.
    if (window.location.hash === "#connections") document.getElementById("connections")?.scrollIntoView();
  }, [title]);
  return (
    <main data-testid="privacy-page" className="mx-auto flex max-w-2xl flex-col gap-3 p-8 text-sm text-ui-fg">
      <h1 className="text-2xl font-bold">{title}</h1>
      <p data-testid="privacy-text">{t(desktop ? "privacy.desktop" : "privacy.web")}</p>
      <p data-testid="privacy-report">{t("privacy.report")}</p>
      {manager ? (
        <ConnectionsPrivacy manager={manager} title={t("conn.page.connections")} />
      ) : (
        <section id="connections" data-testid="connections-privacy" className="text-sm">
          <h2 className="mb-1 text-lg font-semibold">{t("conn.page.connections")}</h2>
          <p>{t("conn.page.none")}</p>
        </section>
      )}
    </main>
  );
}

/** Draws the privacy page into the root element. */
function mountPrivacyPage(root: HTMLElement): void {
  const desktop = hasBridge();
  const web = (window as { __CORVANE_PLATFORM__?: unknown }).__CORVANE_PLATFORM__ === "desktop";
  const manager = desktop
    ? desktopConnections((command, args) => invoke(command, args), PRESENTATION_FILES.accept, pageI18n.translate)
    : web
      ? browserConnections(PRESENTATION_FILES.accept, pageI18n.translate)
      : null;
  createRoot(root).render(
    <StrictMode>
      <PrivacyPage desktop={desktop} manager={manager} />
    </StrictMode>,
  );
}

const root = document.getElementById("root");
if (root) mountPrivacyPage(root);
