// An editor store over the desktop host's dispatch and a real dravo-core
// child, with what the operations' tests read back: the commands sent
// since a mark and the core's own presentation text.
import { expect } from "vitest";

import { createDesktopHost, type DesktopPlatform } from "../../../platform/host/desktop";
import { Translator } from "../../../platform/i18n/translator";
import sharedEnglish from "../../../platform/i18n/shared.en.json";
import dravoEnglish from "../../../platform/i18n/dravo.en.json";
import type { DravoCommand, Shape, Transform } from "../../../platform/model/generated";
import type { ShellCommands } from "../../../platform/native/shell_commands";
import { LocalSettings, type KeyValueStore } from "../../../platform/settings/local";
import { DocumentClient } from "../client";
import { EditorStore } from "../editor_store";
import { DEFAULT_SHOW_SETTINGS, DEFAULT_VIEW_PROPS } from "../ops/view";
import { CoreChild } from "./core_child";
import { withAutofit } from "../../../render/scene/autofit";
import { EMU_PER_INCH, EMU_PER_PT } from "../../../render/geometry/units";

const tr = new Translator();
tr.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
export const translate = tr.bind("en");

export class MemoryStorage implements KeyValueStore {
  readonly items = new Map<string, string>();
  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string): void {
    this.items.set(key, value);
  }
  removeItem(key: string): void {
    this.items.delete(key);
  }
}

export interface Harness {
  readonly store: EditorStore;
  readonly core: CoreChild;
  readonly storage: MemoryStorage;
  /** Starts counting the commands sent. */
  mark(): void;
  /** The commands sent as "apply" since the mark. */
  sent(): DravoCommand[];
  /** Every request type sent since the mark. */
  requests(): string[];
  /** The core's presentation as JSON text. */
  document(): Promise<string>;
  /** Applies fixture commands straight to the core and installs the result in the store. */
  fixture(...commands: DravoCommand[]): Promise<void>;
  close(): void;
}

export async function startStore(): Promise<Harness> {
  const core = new CoreChild();
  const platform: DesktopPlatform = {
    async invoke(command, args) {
      if (command === "dispatch") return JSON.stringify(await core.dispatch((args as ShellCommands["dispatch"]).request));
      return null;
    },
    listen: async () => () => undefined,
    setWindowTitle: async () => undefined,
    closeWindow: async () => undefined,
    setDocumentTitle: () => undefined,
    currentDocumentTitle: () => "",
    webviewPrint: () => undefined,
    platform: "Linux",
  };
  const host = createDesktopHost({ platform, translate, onLanguageChange: () => () => undefined });
  const storage = new MemoryStorage();
  const store = new EditorStore({
    autofit: withAutofit,
    client: new DocumentClient(host),
    files: host,
    translate,
    settings: new LocalSettings(() => storage),
  });
  await store.newFile();
  let from = core.requests.length;
  const since = () => core.requests.slice(from) as { type: string; command?: DravoCommand }[];
  return {
    store,
    core,
    storage,
    mark: () => {
      from = core.requests.length;
    },
    sent: () => since().filter((r) => r.type === "apply").map((r) => r.command!),
    requests: () => since().map((r) => r.type),
    document: async () => JSON.stringify((await store.client.getPresentation()).presentation),
    fixture: async (...commands) => {
      for (const c of commands) await store.client.apply(c);
      await store.init();
    },
    close: () => core.close(),
  };
}

export const frame = (x: number, y: number, w = EMU_PER_INCH, h = EMU_PER_INCH): Transform => ({ x, y, w, h, rotationDeg: 0 });

/** A plain rectangle with an id of the fixture's choosing. */
export function rect(id: number, x: number, y: number, extra: Partial<Shape> = {}): Shape {
  return {
    id,
    name: `Box ${id}`,
    transform: frame(x, y),
    kind: { kind: "auto", value: { geometry: "rect" } },
    fill: { kind: "none" },
    line: { fill: { kind: "none" }, width: EMU_PER_PT, dash: "solid" },
    ...extra,
  };
}

export const addShape = (slide: number, shape: Shape): DravoCommand => ({ type: "addShape", slide, shape });

/** Where two texts first differ, with a little of each around it; empty when equal. */
export function difference(a: string, b: string): string {
  if (a === b) return "";
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) i++;
  return `at ${i}: …${a.slice(Math.max(0, i - 80), i + 80)}… vs …${b.slice(Math.max(0, i - 80), i + 80)}…`;
}

/** A presentation's JSON text with its keys sorted, its media table and empty top-level lists left out, for comparing the page's copy with the core's. */
export function canonical(text: string): string {
  const sort = (v: unknown): unknown => {
    if (Array.isArray(v)) return v.map(sort);
    if (v && typeof v === "object") {
      return Object.fromEntries(
        Object.keys(v)
          .sort()
          .map((k) => [k, sort((v as Record<string, unknown>)[k])]),
      );
    }
    return v;
  };
  const pres = JSON.parse(text) as Record<string, unknown>;
  // The page keeps media in its own map, fetched as patches name them.
  delete pres.media;
  // The core leaves out records that hold only their defaults.
  for (const [key, defaults] of [
    ["view", DEFAULT_VIEW_PROPS],
    ["showSettings", DEFAULT_SHOW_SETTINGS],
  ] as const) {
    if (JSON.stringify(sort(pres[key])) === JSON.stringify(sort(defaults))) delete pres[key];
  }
  for (const key of Object.keys(pres)) if (Array.isArray(pres[key]) && (pres[key] as unknown[]).length === 0) delete pres[key];
  return JSON.stringify(sort(pres));
}

/** The page's copy against the core's document: empty when they agree. */
export async function pageAgrees(h: Harness): Promise<string> {
  return difference(canonical(JSON.stringify(h.store.getState().pres)), canonical(await h.document()));
}

/**
 * Whether the core built here handles the shape, text and table commands
 * (asked with an empty "deleteShapes"): tests of operations that need them
 * wait for a core that has them.
 */
export async function coreHasShapeCommands(): Promise<boolean> {
  const core = new CoreChild();
  try {
    await core.dispatch({ type: "newPresentation" });
    const reply = (await core.dispatch({ type: "apply", command: { type: "deleteShapes", ids: [] } })) as { err?: { message?: string } };
    return !(reply.err?.message ?? "").includes("is not available");
  } finally {
    core.close();
  }
}

/**
 * Runs an operation, checks that it raised no notice and that the page's copy
 * agrees with the core, that one undo gives the document back (and redoes it
 * again); answers the commands it sent.
 */
export async function undoable(h: Harness, op: () => Promise<unknown>): Promise<DravoCommand[]> {
  const before = await h.document();
  h.mark();
  await op();
  const sent = h.sent();
  expect(h.store.getState().toasts).toEqual([]);
  expect(await pageAgrees(h)).toBe("");
  await h.store.undo();
  expect(await h.document()).toBe(before);
  await h.store.redo();
  return sent;
}
