import { describe, expect, it } from "vitest";

import { createDesktopHost } from "./desktop";
import { fakeHostOptions, fakePlatform, t } from "./fake_platform";
import { macWindowTitle, pdfNameFromDocument, pdfNameOfTitle } from "./title";
import { UnsupportedError, type ConnectionSaves } from "./types";

function host(fake: ReturnType<typeof fakePlatform>, extra: Partial<Parameters<typeof createDesktopHost>[0]> = {}) {
  return createDesktopHost(fakeHostOptions(fake, extra));
}

// The shell opens a chosen file in the window's core and answers with the core's reply.
const reply = { ok: { type: "opened", warnings: [] } };
const file = { name: "a.pptx", reply };

describe("the desktop host", () => {
  it("turns each operation into its shell command", async () => {
    const fake = fakePlatform({
      ping: "Corvane Dravo 3.14159.0",
      dispatch: '{"ok":{"revision":1}}',
      open_file_dialog: file,
      save_file: { path: "/tmp/b.pptx", name: "b.pptx" },
      take_launch_documents: { file, notOpened: ["b.PPTX"], unsupported: ["c.txt"] },
      launch_pending: true,
    });
    const h = host(fake);
    expect(h.kind).toBe("desktop");
    expect(h.capabilities).toEqual({ print: true, saveAs: true, share: false, pdf: false });
    expect(await h.ping()).toBe("Corvane Dravo 3.14159.0");
    expect(await h.dispatch({ type: "undo" })).toEqual({ ok: { revision: 1 } });
    expect(await h.openFile()).toEqual({ name: "a.pptx", reply });
    expect(await h.saveFile("b.pptx", "UEs=", { saveAs: true })).toEqual({ name: "b.pptx", path: "/tmp/b.pptx" });
    expect(await h.launchDocuments!.pending()).toBe(true);
    expect(await h.launchDocuments!.take(true)).toEqual({
      file: { name: "a.pptx", reply },
      notOpened: ["b.PPTX"],
      unsupported: ["c.txt"],
    });
    await h.windows!.newWindow();
    expect(await h.takeLaunchDocument!()).toBeNull();
    expect(fake.calls).toEqual([
      { command: "ping" },
      { command: "dispatch", args: { request: '{"type":"undo"}' } },
      { command: "open_file_dialog", args: { dialog: { title: "Open", filterName: "Presentation" } } },
      {
        command: "save_file",
        args: { suggestedName: "b.pptx", bytesBase64: "UEs=", saveAs: true, dialog: { title: "Save As", filterName: "Presentation" } },
      },
      { command: "launch_pending" },
      { command: "take_launch_documents", args: { open: true } },
      { command: "window_new" },
    ]);
  });

  it("answers null for a cancelled open and false for a cancelled save, leaving the connection binding alone", async () => {
    let localSaves = 0;
    const connections: ConnectionSaves = {
      trySave: async () => undefined,
      localSaved: () => void localSaves++,
      decorateTitle: (x) => x,
      subscribe: () => () => undefined,
    };
    const h = host(fakePlatform({ open_file_dialog: null, save_file: null }), { connectors: connections });
    expect(await h.openFile()).toBeNull();
    expect(await h.saveFile("a.pptx", "UEs=")).toBe(false);
    expect(localSaves).toBe(0);
  });

  it("lets the connection manager take a save it handles", async () => {
    const fake = fakePlatform();
    const h = host(fake, {
      connectors: {
        trySave: async (name) => ({ name }),
        localSaved: () => undefined,
        decorateTitle: (x) => x,
        subscribe: () => () => undefined,
      },
    });
    expect(await h.saveFile("r.pptx", "UEs=")).toEqual({ name: "r.pptx" });
    expect(fake.calls).toEqual([]);
  });

  it("passes shell failures on unchanged", async () => {
    const h = host(fakePlatform({ recent_list: new Error("i/o error: denied"), save_file: new Error("invalid base64: x") }));
    await expect(h.storage!.listRecent()).rejects.toThrow("i/o error: denied");
    await expect(h.saveFile("a.pptx", "abc")).rejects.toThrow("invalid base64: x");
  });

  it.each([
    ["exportPdf", {}, "pdf"],
    ["share", {}, "share"],
    ["sharePdf", {}, "share"],
    ["print", { mobile: true }, "print"],
    ["sharePdf", { mobile: true }, "share"],
  ] as const)("%s with %o raises UnsupportedError %s", async (op, options, feature) => {
    const fake = fakePlatform();
    const h = host(fake, options);
    const paper = { widthMm: 210, heightMm: 297, landscape: false };
    const call = op === "print" ? h.print(paper) : op === "share" ? h.share!("a", "") : h[op]!("a.pdf", paper);
    const error = await call.then(
      () => null,
      (e: unknown) => e,
    );
    expect(error).toBeInstanceOf(UnsupportedError);
    expect(error).toMatchObject({ name: "UnsupportedError", code: "unsupported", feature });
    expect((error as Error).message).toBe(`${feature} is not supported on this platform`);
    expect(fake.calls).toEqual([]);
  });

  it("exports PDF when the host can, and prints through the shell with the page's own print as fallback", async () => {
    const fake = fakePlatform({ export_pdf: "/tmp/a.pdf", print_webview: new Error("no printer") });
    const h = host(fake, { pdf: true });
    expect(await h.exportPdf("a.pdf", { widthMm: 1, heightMm: 2, landscape: true })).toBe("/tmp/a.pdf");
    await h.print();
    expect(fake.prints()).toBe(1);
    expect(fake.calls[0]).toEqual({
      command: "export_pdf",
      args: { suggestedName: "a.pdf", paper: { widthMm: 1, heightMm: 2, landscape: true }, dialog: { title: "Export PDF" } },
    });
    const mobile = fakePlatform();
    await host(mobile, { mobile: true, pdf: true }).print();
    expect(mobile.calls).toEqual([
      { command: "print_pdf", args: { suggestedName: "Deck.pdf", paper: { widthMm: 210, heightMm: 297, landscape: false } } },
    ]);
  });

  it("fails opening a recent entry without a path before sending anything, and clears recovery entry by entry", async () => {
    const removed: unknown[] = [];
    const fake = fakePlatform({
      recovery_list: [
        { id: "a", name: null, savedAt: 2, revision: 1 },
        { id: "b", name: "B", savedAt: 1, revision: 4 },
      ],
      recovery_remove: (args: unknown) => void removed.push(args),
      recent_open: file,
    });
    const h = host(fake);
    await expect(h.storage!.openRecent({ name: "x.pptx", path: null, blobId: null, openedAt: 0 })).rejects.toThrow(
      '"x.pptx" has no path',
    );
    expect(fake.calls).toEqual([]);
    expect(await h.storage!.openRecent({ name: "a.pptx", path: "/tmp/a.pptx", blobId: null, openedAt: 0 })).toEqual({
      file: { name: "a.pptx", reply },
    });
    await h.storage!.clearAll();
    expect(removed).toEqual([{ id: "a" }, { id: "b" }]);
    expect(fake.calls.map((c) => c.command)).toEqual(["recent_open", "recovery_list", "recovery_remove", "recovery_remove"]);
  });

  it("stops listening for launch documents even when stopped before the listener was registered", async () => {
    const fake = fakePlatform();
    const h = host(fake);
    let calls = 0;
    const stop = h.launchDocuments!.subscribe(() => calls++);
    stop();
    let unlistened = 0;
    fake.listeners[0].resolve!(() => void unlistened++);
    await Promise.resolve();
    await Promise.resolve();
    expect(fake.listeners[0].event).toBe("corvane://open-document");
    expect(unlistened).toBe(1);
  });

  it("writes the window title, in the other platform's form there, and sends it the menu texts", async () => {
    const linux = fakePlatform();
    host(linux).setTitle("• Deck.pptx – Corvane Dravo");
    const mac = fakePlatform({}, "MacIntel");
    const h = host(mac);
    h.setTitle("• Deck.pptx – Corvane Dravo");
    h.setTitle("Deck.pptx – Corvane Dravo");
    await Promise.resolve();
    expect(linux.titles).toEqual(["• Deck.pptx – Corvane Dravo"]);
    expect(mac.titles).toEqual(["Deck.pptx — Edited", "Deck.pptx"]);
    expect(mac.calls[0].command).toBe("menu_texts");
    expect((mac.calls[0].args as { texts: Record<string, string> }).texts).toMatchObject({
      about: "About {app}",
      newWindow: "New",
      bringAllToFront: "Bring All to Front",
    });
    expect(linux.calls).toEqual([]);
  });
});

describe("capabilities from the page globals", () => {
  it.each([
    [undefined, undefined, { print: true, saveAs: true, share: false, pdf: false }],
    [undefined, true, { print: true, saveAs: true, share: false, pdf: true }],
    [undefined, "true", { print: true, saveAs: true, share: false, pdf: false }],
    ["android", undefined, { print: false, saveAs: true, share: true, pdf: false }],
    ["ios", true, { print: true, saveAs: true, share: true, pdf: true }],
    [true, undefined, { print: true, saveAs: true, share: false, pdf: false }],
    ["web", undefined, { print: true, saveAs: true, share: false, pdf: false }],
  ])("mobile %j and pdf %j give %j", (mobile, pdf, capabilities) => {
    window.__CORVANE_MOBILE__ = mobile;
    window.__CORVANE_PDF__ = pdf;
    try {
      expect(host(fakePlatform()).capabilities).toEqual(capabilities);
    } finally {
      delete window.__CORVANE_MOBILE__;
      delete window.__CORVANE_PDF__;
    }
  });
});

describe("titles", () => {
  it.each([
    ["• Deck.pptx – Corvane Dravo", "Deck.pptx — Edited"],
    ["Deck.pptx – Corvane Dravo", "Deck.pptx"],
    ["Deck.pptx - Corvane Dravo", "Deck.pptx"],
    ["Deck • – Corvane Dravo", "Deck — Edited"],
    ["Deck.pptx", "Deck.pptx"],
    ["Deck.pptx – Other App", "Deck.pptx – Other App"],
  ])("%s shows as %s on the other platform", (title, shown) => {
    expect(macWindowTitle(title, "Edited")).toBe(shown);
  });

  it.each([
    ["• Deck.pptx – Corvane Dravo", "Deck.pdf"],
    ["Q3 report.final - Corvane Dravo", "Q3 report.pdf"],
    ["archive.tar.gz", "archive.tar.pdf"],
    ["• – Corvane Dravo", "Untitled.pdf"],
    ["notes.markdown", "notes.markdown.pdf"],
  ])("the PDF name of %s is %s", (title, name) => {
    expect(pdfNameOfTitle(title, t)).toBe(name);
  });

  it.each([
    ["• Deck.pptx •", "Deck.pdf"],
    ["  Deck  ", "Deck.pdf"],
    ["••x", "•x.pdf"],
    ["", "Untitled.pdf"],
    ["Report.v2.pptx", "Report.v2.pdf"],
    ["photo.jpeg2000", "photo.jpeg2000.pdf"],
  ])("the PDF name of the document %j is %s", (name, pdf) => {
    expect(pdfNameFromDocument(name, t)).toBe(pdf);
  });
});
