import { act } from "react";
import type { Root } from "react-dom/client";
import { beforeEach, describe, expect, it } from "vitest";

import { I18n } from "../../platform/i18n/i18n";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { Translator } from "../../platform/i18n/translator";
import { ConnectionDialog, urlProblem } from "./ConnectionDialog";
import { ConflictDialog } from "./ConnectionPrompts";
import { MemoryConnectionStore } from "../../platform/connections/desktop";
import { ConnectionManager } from "../../platform/connections/manager";
import { movedSelection, RemoteFileBrowser, saveDecision, shownRows } from "./RemoteFileBrowser";
import { StandInServer } from "../../platform/connections/testing";
import type { ConnectorEntry } from "../../platform/connections/types";
import { withTestRoot } from "../../platform/testing/react_root";

const tr = new Translator();
tr.extend({ en: sharedEnglish });

let root: Root;
let i18n: I18n;
withTestRoot((made) => ({ root } = made));

beforeEach(async () => {
  i18n = new I18n({
    storedLocale: () => null, storeLocale: () => {}, browserLanguages: () => ["en"], noCatalog: () => [],
    documentElement: () => null, info: () => undefined, warn: () => undefined,
  });
  i18n.register({ name: "shared", builtIn: { en: sharedEnglish }, loaders: {} });
  await i18n.start();
});

function manager(server = new StandInServer()) {
  return new ConnectionManager({ platform: { kind: "desktop", store: new MemoryConnectionStore(), provider: server.provider, extensions: [".pptx"] }, translate: tr.bind("en") });
}

const entry = (name: string, kind: "file" | "folder" = "file", folder = "/"): ConnectorEntry => ({
  name, path: (folder === "/" ? "" : folder) + "/" + name, kind, size: null, modified: null, etag: null,
});

const flush = () => act(async () => void (await new Promise((r) => setTimeout(r, 0))));
const button = (text: string) => [...document.querySelectorAll("button")].find((b) => b.textContent === text)!;
function type(input: HTMLInputElement, value: string) {
  const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
  act(() => {
    set.call(input, value);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

describe("the connection dialog", () => {
  it("an http:// address shows the note and disables Test and Save until unencrypted http is allowed", async () => {
    const m = manager();
    act(() => root.render(<ConnectionDialog manager={m} record={null} onSaved={() => {}} onClose={() => {}} i18n={i18n} />));
    const url = document.querySelector<HTMLInputElement>('input[type="url"]')!;
    type(url, "http://nas.local:8080/dav");
    expect(document.querySelector('[data-testid="conn-url-note"]')?.textContent).toBe(
      'This is an unencrypted http:// address. Tick "Allow unencrypted http://" to use it.',
    );
    expect(button("Test connection").disabled).toBe(true);
    expect(button("Save connection").disabled).toBe(true);
    const allow = [...document.querySelectorAll("label")].find((l) => l.textContent?.startsWith("Allow unencrypted"))!.querySelector("input")!;
    act(() => allow.click());
    expect(document.querySelector('[data-testid="conn-url-note"]')).toBeNull();
    expect(button("Test connection").disabled).toBe(false);
    expect(document.querySelector('[data-testid="conn-contacts"]')?.textContent).toBe("Corvane will contact http://nas.local:8080 directly – no other server is involved.");
  });

  it.each([
    ["", false, null],
    ["https://dav.example.com", false, null],
    ["http://dav.example.com", false, "http"],
    ["dav.example.com", false, "bad"],
    ["https://me@dav.example.com", false, "bad"],
  ])("address %j with http %s is %s", (url, allow, out) => expect(urlProblem(url, allow)).toBe(out));

  it("tests the connection and reports how many entries its folder lists", async () => {
    const server = new StandInServer();
    server.password = "pw";
    server.put("/a.pptx", "a");
    server.folders.add("/Decks");
    const m = manager(server);
    act(() => root.render(<ConnectionDialog manager={m} record={null} onSaved={() => {}} onClose={() => {}} i18n={i18n} />));
    type(document.querySelector<HTMLInputElement>('input[type="url"]')!, "https://dav.example.com");
    type(document.querySelector<HTMLInputElement>('input[autocomplete="username"]')!, "me");
    type(document.querySelector<HTMLInputElement>('input[type="password"]')!, "pw");
    act(() => button("Test connection").click());
    await flush();
    expect(document.querySelector('[data-testid="conn-result"]')?.textContent).toBe("Connected. The folder lists 2 entries.");
  });
});

describe("the file browser", () => {
  it.each([
    ["deck", { kind: "replace", name: "Deck.pptx" }],
    ["Decks", { kind: "folder", name: "Decks" }],
    ["DECKS", { kind: "folder", name: "DECKS" }],
    ["new", { kind: "save", path: "/Team/new.pptx" }],
    [".pptx", { kind: "save", path: "/Team/.pptx.pptx" }],
    ["a/b", { kind: "none" }],
    ["  ", { kind: "none" }],
  ])("saving under %j", (typed, out) => {
    const rows = [entry("Deck.pptx", "file", "/Team"), entry("decks", "folder", "/Team")];
    const d = saveDecision(typed, rows, "/Team", [".pptx"]);
    const brief = d.kind === "replace" ? { kind: d.kind, name: d.entry.name } : d;
    expect(brief).toEqual(out);
  });

  it("shows folders first, then presentations in natural order, the rest only when asked", () => {
    const entries = [entry("b10.pptx"), entry("notes.txt"), entry("B2.PPTX"), entry("Zeta", "folder"), entry("alpha", "folder")];
    expect(shownRows(entries, [".pptx"], false, "en").map((e) => e.name)).toEqual(["alpha", "Zeta", "B2.PPTX", "b10.pptx"]);
    expect(shownRows(entries, [".pptx"], true, "en").map((e) => e.name)).toEqual(["alpha", "Zeta", "B2.PPTX", "b10.pptx", "notes.txt"]);
  });

  it.each([
    ["PageDown", 0, 3, 2],
    ["PageUp", 2, 3, 0],
    ["ArrowDown", 2, 3, 2],
    ["ArrowUp", 1, 3, 0],
    ["End", 0, 3, 2],
    ["Home", 2, 3, 0],
    ["x", 1, 3, null],
    ["ArrowDown", 0, 0, null],
  ])("%s from row %i of %i selects %s", (key, from, count, to) => expect(movedSelection(key, from, count)).toBe(to));

  it("creates, renames and deletes with confirmation, listing again after each", async () => {
    const server = new StandInServer();
    server.password = "";
    server.put("/deck.pptx", "x");
    const m = manager(server);
    const rec = await m.saveConnection({ name: "Work", baseUrl: "https://dav.example.com", auth: { kind: "basic", username: "", password: "" }, rootPath: "/", allowHttp: false, rememberPassword: false });
    act(() =>
      root.render(
        <RemoteFileBrowser manager={m} connection={rec} mode="open" suggestedName="" onOpen={async () => {}} onSave={async () => {}} onEdit={() => {}} onRemove={() => {}} i18n={i18n} />,
      ),
    );
    await flush();
    const names = () => [...document.querySelectorAll("[data-name]")].map((r) => r.getAttribute("data-name"));
    expect(names()).toEqual(["deck.pptx"]);

    act(() => button("New folder").click());
    const field = document.querySelector<HTMLInputElement>('input[aria-label="Name of the new folder"]')!;
    expect(field.value).toBe("New folder");
    type(field, "Archive");
    act(() => field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true })));
    await flush();
    expect([...server.folders]).toEqual(["/", "/Archive"]);
    expect(names()).toEqual(["Archive", "deck.pptx"]);

    const grid = document.querySelector<HTMLElement>('[role="grid"]')!;
    // Nothing is selected at first: the first ArrowDown selects Archive, the second the deck.
    act(() => grid.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowDown", bubbles: true })));
    act(() => grid.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowDown", bubbles: true })));
    act(() => grid.dispatchEvent(new KeyboardEvent("keydown", { key: "F2", bubbles: true })));
    const rename = document.querySelector<HTMLInputElement>('input[aria-label="New name for deck.pptx"]')!;
    type(rename, "deck.pptx");
    act(() => rename.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true })));
    await flush();
    expect(server.files.has("/deck.pptx")).toBe(true);

    act(() => grid.dispatchEvent(new KeyboardEvent("keydown", { key: "Delete", bubbles: true })));
    expect(document.querySelector('[data-testid="browser-confirm"]')?.textContent).toContain('Delete "deck.pptx" on Work? This cannot be undone.');
    act(() => [...document.querySelectorAll('[data-testid="browser-confirm"] button')].find((b) => b.textContent === "Delete")!.dispatchEvent(new MouseEvent("click", { bubbles: true })));
    await flush();
    expect(server.files.size).toBe(0);
    expect(names()).toEqual(["Archive"]);
  });
});

describe("the conflict dialog", () => {
  it("offers its answers in order and answers with the one clicked", async () => {
    const m = manager();
    act(() => root.render(<ConflictDialog manager={m} i18n={i18n} />));
    let answer: string | null = null;
    await act(async () => {
      void m.askConflict("deck.pptx", "Work").then((a) => (answer = a));
    });
    const dialog = document.querySelector('[data-testid="conn-conflict"]')!;
    expect(dialog.querySelector("h2")?.textContent).toBe("deck.pptx changed on the server");
    expect([...dialog.querySelectorAll("button")].map((b) => b.textContent)).toEqual(["Cancel", "Reload theirs", "Save a copy", "Overwrite"]);
    await act(async () => button("Save a copy").click());
    expect(answer).toBe("copy");
    expect(document.querySelector('[data-testid="conn-conflict"]')).toBeNull();
  });
});
