// What the page saves of its view with the document ("lastView", "viewState"
// and the date-field texts of "savePptx"), its inverse when a presentation
// is installed, and the theme file name.

import type { ViewKind, ViewProps } from "../../platform/model/generated";
import type { ViewState } from "./client";
import { DEFAULT_SLIDE_LIST_WIDTH, type EditorView, type PageView } from "./state";
import { dateTexts } from "../../render/scene/date_texts";

export { dateTexts };

const DEFAULT_RESTORED_LEFT = 15620;

export function lastViewOf(view: PageView): ViewKind {
  switch (view) {
    case "outline":
      return "outline";
    case "sorter":
      return "slideSorter";
    case "notesPage":
      return "notesPage";
    case "reading":
      return "reading";
    default:
      return "normal";
  }
}

function pageViewOf(kind: ViewKind | undefined): PageView {
  switch (kind) {
    case "outline":
      return "outline";
    case "slideSorter":
      return "sorter";
    case "notesPage":
      return "notesPage";
    default:
      return "normal";
  }
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/** The view state sent with a save; `windowWidth` null when unknown. */
export function viewStateOf(v: EditorView, windowWidth: number | null): ViewState {
  const state: ViewState = {
    sorterZoom: v.sorterZoom,
    restoredLeft:
      v.slideListWidth === DEFAULT_SLIDE_LIST_WIDTH || !windowWidth
        ? DEFAULT_RESTORED_LEFT
        : clamp(Math.round((v.slideListWidth / windowWidth) * 100000), 0, 100000),
    restoredTop: v.notesVisible ? 94660 : 100000,
  };
  if (v.zoom !== "fit") state.zoom = Math.round(v.zoom * 100);
  return state;
}

/** The page view restored from a presentation's view properties. */
export function editorViewOf(props: ViewProps | undefined, windowWidth: number | null): EditorView {
  const p = props ?? {};
  const left = p.restoredLeft;
  return {
    view: pageViewOf(p.lastView),
    zoom: p.zoom ? p.zoom / 100 : "fit",
    sorterZoom: p.sorterZoom ?? 90,
    slideListWidth:
      left === undefined || left === DEFAULT_RESTORED_LEFT || !windowWidth
        ? DEFAULT_SLIDE_LIST_WIDTH
        : clamp(Math.round((left / 100000) * windowWidth), 120, 480),
    notesVisible: (p.restoredTop ?? 100000) < 99000,
  };
}

/** The file name a theme is exported under, from the core's suggested name. */
export function themeFileName(suggested: string): string {
  let name = suggested.replace(/\.thmx$/iu, "").trim();
  if (name === "") name = "Theme";
  return `${name.replace(/[\\/:*?"<>|]+/gu, "-")}.thmx`;
}
