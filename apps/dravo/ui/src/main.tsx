// The page's entry: decides the window's role from its address and mounts
// the view for it into the element "root".
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

import { App } from "./app/App";
// The interface language is resolved and applied while the script loads.
import "./i18n/page";
import { pageRole } from "./app/role";
import "./styles.css";

const root = document.getElementById("root");
if (root) {
  createRoot(root).render(
    <StrictMode>
      <App role={pageRole(window.location.search)} />
    </StrictMode>,
  );
}
