// The page's entry. The interface language is resolved and its catalogues
// requested while the script loads (the i18n module's own start); then the
// window's role comes from the address: an audience window mounts its view,
// a document window first builds its page host and then the editor root.
// Outside the shell's webview the host cannot be built and the page stays
// empty.
import "../platform/ui_language/page";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

import { App } from "./App";
import { pageRole } from "../platform/host/role";
import { createPageHost, loadNoCore, PRESENTATION_FILES } from "./page_host";
import "./styles.css";
import { trackFocusModality } from "../views/window/focus_modality";

trackFocusModality();
const root = document.getElementById("root");
const role = pageRole(window.location.search);
if (root) {
  if (role.kind === "audience")
    createRoot(root).render(
      <StrictMode>
        <App role={role} />
      </StrictMode>,
    );
  else
    createPageHost(loadNoCore, PRESENTATION_FILES).then(
      (host) =>
        createRoot(root).render(
          <StrictMode>
            <App role={role} host={host} />
          </StrictMode>,
        ),
      () => undefined,
    );
}
