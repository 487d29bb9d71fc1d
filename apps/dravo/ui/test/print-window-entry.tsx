// A document window with the ribbon's File view over the page's own desktop
// host, for the print tests in the harness (the shipped page mounts the
// ribbon once the editor's tab set exists).
import "../src/styles.css";
import "../src/i18n/page";
import { createRoot } from "react-dom/client";

import { createRootServices, EditorRoot } from "../src/app/EditorRoot";
import { EditorRibbon } from "../src/chrome/EditorChrome";
import { createPageHost, loadNoCore, PRESENTATION_FILES } from "../src/host/factory";

export async function mount(): Promise<void> {
  const host = await createPageHost(loadNoCore, PRESENTATION_FILES);
  const services = createRootServices(host);
  const ribbon = <EditorRibbon host={host} services={services} tabs={[]} appName="Corvane Dravo" version="3.14159.0" report={null} />;
  createRoot(document.getElementById("root")!).render(<EditorRoot host={host} services={services} slots={{ ribbon }} />);
}
