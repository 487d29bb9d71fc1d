import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";

import { DRAVO_ENGLISH, SHARED_ENGLISH } from "../../platform/i18n/catalogues";
import { pageI18n } from "../../platform/ui_language/page";
import { INITIAL_STATE } from "../../document/store/state";
import type { Presentation } from "../../document/store/state";
import { StatusBar } from "./StatusBar";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made));

beforeEach(() => {
  pageI18n.translator.extend({ en: { ...SHARED_ENGLISH, ...DRAVO_ENGLISH } });
});

const text = (id: string) => host.querySelector(`[data-testid=${id}]`)?.textContent ?? null;

describe("status bar", () => {
  it("shows rev 0 and no slides before a document, and no autosave chip", async () => {
    await act(async () => root.render(<StatusBar state={INITIAL_STATE} zoom="fit" hostKind="desktop" onToggleNotes={() => {}} />));
    expect([text("slide-count"), text("revision"), text("doc-name"), text("zoom"), text("backend-kind")]).toEqual(["No slides", "rev 0", "Untitled", "Fit", "desktop"]);
    expect(text("autosave-status")).toBeNull();
    expect(text("warnings")).toBeNull();
  });

  it("shows the hidden current slide, the warning count and the autosave chip", async () => {
    const pres = { slides: Array.from({ length: 12 }, (_, i) => ({ id: i + 1, layout: "blank", hidden: i === 2 })) } as unknown as Presentation;
    const warnings = [{ code: "pptx.color.preset", params: { name: "x" }, text: "t", count: 4 }];
    await act(async () =>
      root.render(<StatusBar state={{ ...INITIAL_STATE, pres, current: 3, revision: 5, dirty: true, warnings }} zoom={1.5} hostKind="browser" lastAutosave={Date.now()} onToggleNotes={() => {}} />),
    );
    expect(text("slide-count")).toBe("Slide 3 of 12 (hidden)");
    expect(text("dirty")).toBe("Modified");
    expect(text("warnings")!.endsWith(" (4×)")).toBe(true);
    expect(text("zoom")).toBe("150 %");
    expect(text("autosave-status")).toMatch(/^Autosaved /);
  });
});
