// The page's entry. The interface language is resolved and its catalogues
// requested while the script loads (the i18n module's own start); then the
// window's role comes from the address: an audience window mounts its view,
// a document window first builds its page host and its services (which
// ask for the document at once), then the editor root.
// Outside the shell's webview the host cannot be built and the page stays
// empty.
import { pageLanguageReady } from "../platform/ui_language/page";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

import { App } from "./App";
import { createRootServices } from "./root_services";
import { pageRole } from "../platform/host/role";
import { createPageHost, loadNoCore, PRESENTATION_FILES } from "./page_host";
import "./styles.css";
import { trackFocusModality } from "../views/window/focus_modality";
import { trackTooltips } from "../views/window/tooltips";
import { trimInterfaceFonts } from "../views/window/ui_font";
import { builtInTableStylesOnDemand, holdsTable } from "../render/scene/builtin_table_styles_loader";
import { followStart } from "./start_picture";
import { hasBridge, invoke } from "../platform/native/bridge";

/** How long the first render waits for the document before drawing the editor without it. */
const FIRST_LOAD_WAIT_MS = 400;
/**
 * How long it waits for a document handed to the window at its start (a
 * long deck's read and reply take longer): the editor drawn empty before
 * it would only hold up the document's own first frame.
 */
const LAUNCH_LOAD_WAIT_MS = 2000;

/** `load`, or nothing once `ms` have passed. */
function within(load: Promise<unknown> | undefined, ms: number): Promise<unknown> {
  let wait: ReturnType<typeof setTimeout> | undefined;
  const bound = new Promise<void>((resolve) => {
    wait = setTimeout(resolve, ms);
  });
  return Promise.race([(load ?? Promise.resolve()).catch(() => false), bound]).finally(() => clearTimeout(wait));
}

// Marks for the start's timeline (the performance panel, or the start
// measured in the real window): the modules evaluated, the language and the
// page host ready, the first render asked for.
performance.mark("dravo:modules");
trackFocusModality();
// The tooltips of every element with a title, drawn by the page.
trackTooltips();
// Before the first layout, which then looks up only the fonts the engine has.
trimInterfaceFonts();
// The shell's picture of the editor, shown until the editor's first full frame.
const start = followStart(
  hasBridge()
    ? {
        matches: (look) => invoke("start_picture_look", { look }),
        drawn: (look) => invoke("start_frame_drawn", { look }),
        failed: () => invoke("start_failed", {}),
      }
    : {},
);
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
    void pageLanguageReady
      .catch(() => undefined)
      .then(() => (performance.mark("dravo:language"), createPageHost(loadNoCore, PRESENTATION_FILES)))
      .then((host) => {
        performance.mark("dravo:host");
        // The window's services, and with them the document's first load,
        // start before the first render: the editor is then drawn once,
        // with its document, instead of drawing the empty chrome and then
        // everything again when the document comes. A core that does not
        // answer soon gets the editor drawn without it; it fills in later.
        const services = createRootServices(host);
        const draw = () => {
          performance.mark("dravo:render");
          createRoot(root).render(
            <StrictMode>
              <App role={role} host={host} services={services} />
            </StrictMode>,
          );
          start.rendered();
        };
        // A document handed to the window at its start is its first
        // document: the editor is not drawn empty only to be drawn again
        // with it. A first document with tables is drawn with their styles
        // from the start.
        void Promise.all([within(services.firstLoad, FIRST_LOAD_WAIT_MS), within(services.launchLoad, LAUNCH_LOAD_WAIT_MS)])
          .then(() => within(holdsTable(services.store.getState().pres) ? builtInTableStylesOnDemand.load() : undefined, FIRST_LOAD_WAIT_MS))
          .then(draw);
      }, () => start.failed());
} else start.failed();
