import { describe, expect, it } from "vitest";

import dravoEnglish from "../../platform/i18n/dravo.en.json";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { fillPlaceholders } from "../../platform/i18n/translator";
import type { Shape } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { INITIAL_STATE, type EditorState } from "../../document/store/state";
import type { MenuEntry } from "../controls/Menu";
import { arrangeMenu } from "./menus";
import { arrowsMenu, connectorTypeMenu, rotateMenu } from "./shape_format_tab";

const texts = { ...(sharedEnglish as Record<string, string>), ...(dravoEnglish as Record<string, string>) };
const t = (key: string, params: Record<string, unknown> = {}) => fillPlaceholders(texts[key] ?? key, params);

const connector = { id: 7, transform: { x: 0, y: 0, w: 10, h: 0 }, kind: { kind: "connector", value: { kind: "curved", head: { kind: "oval" }, tail: { kind: "oval" } } } } as Shape;
const state: EditorState = { ...INITIAL_STATE, selection: [] };
const store = { getState: () => state } as unknown as EditorStore;

const items = (entries: MenuEntry[]) => entries.filter((e): e is Extract<MenuEntry, { id: string }> => !e.separator);

describe("the Shape Format menus", () => {
  it("check the first connector's arrowheads and kind", () => {
    expect(items(arrowsMenu(store, connector, t)).filter((e) => e.checked).map((e) => e.label)).toEqual(["Ovals at both ends"]);
    expect(items(connectorTypeMenu(store, connector, t)).filter((e) => e.checked).map((e) => e.label)).toEqual(["Curved connector"]);
  });

  it.each([
    ["Arrows", () => arrowsMenu(store, connector, t)],
    ["Connector type", () => connectorTypeMenu(store, connector, t)],
    ["Rotate", () => rotateMenu(store, t)],
    ["Arrange", () => arrangeMenu(store, state, t)],
  ])("%s shows texts, not catalogue keys", (_, menu) => {
    const labels = menu().map((e) => ("label" in e ? e.label : undefined)).filter((l): l is string => l !== undefined);
    expect(labels.filter((l) => /^[a-z]+\.[A-Za-z.]+$/.test(l))).toEqual([]);
  });
});
