// A React root for a view test: made in a new element of the document
// before each test and unmounted and removed after it, with React's act
// environment on; optionally the page's translator given the English texts.
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach } from "vitest";

import dravoEnglish from "../i18n/dravo.en.json";
import { pageI18n } from "../ui_language/page";
import sharedEnglish from "../i18n/shared.en.json";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

export interface TestRoot {
  readonly host: HTMLDivElement;
  readonly root: Root;
}

/** Registers the root's set-up and tear-down; `use` gets each test's new root. */
export function withTestRoot(use: (made: TestRoot) => void, options: { readonly english?: boolean } = {}): void {
  let made: TestRoot | null = null;
  beforeEach(() => {
    if (options.english) pageI18n.translator.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
    const host = document.createElement("div");
    document.body.append(host);
    made = { host, root: createRoot(host) };
    use(made);
  });
  afterEach(() => {
    const m = made;
    made = null;
    if (!m) return;
    act(() => m.root.unmount());
    m.host.remove();
  });
}
