import { describe, expect, it, vi } from "vitest";

import { removeLocalCopies } from "../../document/session/removal";
import { backstageEntries, closeDocumentAction, defaultRemoteName, effectivePage, shortVersion, type BackstageFacts } from "./entries";

const desktop: BackstageFacts = {
  hasPrintPanel: true, hasInfoPage: false, hasConnections: true, canSaveRemote: true, exportDisabled: false,
  filesDisabled: false, canShare: false, reportOffered: true,
  actions: { new: true, open: true, save: true, saveAs: true, exportPdf: true, close: true, options: true },
};

describe("backstage entries", () => {
  it("lists the desktop's column in order, pages where connections exist", () => {
    const entries = backstageEntries(desktop);
    expect(entries.filter((e) => !e.footer).map((e) => [e.label, e.page ?? null])).toEqual([
      ["backstage.home", "home"], ["backstage.new", null], ["backstage.open", "open"], ["backstage.save", null],
      ["backstage.saveAs", "saveAs"], ["backstage.print", "print"], ["backstage.exportPdf", null],
    ]);
    expect(entries.filter((e) => e.footer).map((e) => e.label)).toEqual(["backstage.close", "backstage.options", "report.menu"]);
    expect(entries.find((e) => e.id === "exportPdf")?.shortcut).toBeUndefined();
  });

  it("disables file commands but not New and Close while files are disabled; no home without other pages", () => {
    const entries = backstageEntries({ ...desktop, hasPrintPanel: false, hasConnections: false, filesDisabled: true, reportOffered: false });
    expect(entries.map((e) => [e.id, e.disabled])).toEqual([
      ["new", false], ["open", true], ["save", true], ["saveAs", true], ["exportPdf", false], ["close", false], ["options", false],
    ]);
    expect(entries.find((e) => e.id === "exportPdf")?.shortcut).toBe("Mod+P");
  });

  it.each([
    ["print", {}, "print"],
    ["print", { exportDisabled: true }, "home"],
    ["print", { hasPrintPanel: false }, "home"],
    ["info", {}, "home"],
    ["open", {}, "open"],
    ["saveAs", { canSaveRemote: false }, "home"],
  ] as const)("%s with %j shows %s", (requested, patch, want) => {
    expect(effectivePage(requested, { ...desktop, ...patch })).toBe(want);
  });

  it("shortens versions and proposes remote names", () => {
    expect(shortVersion("3.14159.0")).toBe("3.14159");
    expect(shortVersion("v2.1.3")).toBe("2.1.3");
    expect(shortVersion("1.0.0-rc")).toBe("1.0.0-rc");
    expect(defaultRemoteName("Talk.pptx •", "Untitled", ".pptx")).toBe("Talk.pptx");
    expect(defaultRemoteName("/home/u/Talk.pptx", "Untitled", ".pptx")).toBe("Talk.pptx");
    expect(defaultRemoteName("Untitled", "Untitled", ".pptx")).toBe("Untitled.pptx");
    expect(defaultRemoteName(null, "Untitled", ".pptx")).toBe("Untitled.pptx");
  });
});

describe("Close", () => {
  it("closes this window and opens none with a window service", async () => {
    const windows = { newWindow: vi.fn(async () => {}), closeWindow: vi.fn(async () => {}) };
    const newDocument = vi.fn();
    await closeDocumentAction(windows, newDocument)();
    expect(windows.closeWindow).toHaveBeenCalledTimes(1);
    expect(windows.newWindow).not.toHaveBeenCalled();
    expect(newDocument).not.toHaveBeenCalled();
  });

  it("closes through the window's close guard when one is given", async () => {
    const windows = { newWindow: vi.fn(async () => {}), closeWindow: vi.fn(async () => {}) };
    const guarded = vi.fn(async () => {});
    await closeDocumentAction(windows, vi.fn(), guarded)();
    expect(guarded).toHaveBeenCalledTimes(1);
    expect(windows.newWindow).not.toHaveBeenCalled();
  });

  it("starts a new document without a window service", async () => {
    const newDocument = vi.fn();
    await closeDocumentAction(undefined, newDocument)();
    expect(newDocument).toHaveBeenCalledTimes(1);
  });
});

describe("removing local copies", () => {
  it("reports removed only when every step succeeded", async () => {
    expect(await removeLocalCopies(async () => ({ steps: [{ step: "storage", ok: true }] }))).toEqual({ kind: "removed" });
    expect(await removeLocalCopies(async () => ({ steps: [{ step: "recent_clear", ok: false, error: "locked" }, { step: "storage", ok: true }] })))
      .toEqual({ kind: "failed", steps: [{ step: "recent_clear", ok: false, error: "locked" }] });
    expect(await removeLocalCopies(async () => { throw new Error("disk"); }))
      .toEqual({ kind: "failed", steps: [{ step: "clear", ok: false, error: "disk" }] });
  });
});
