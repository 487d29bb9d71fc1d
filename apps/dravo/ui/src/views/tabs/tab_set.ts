// Which tabs the editor ribbon shows, in which order: the ordinary tabs,
// and the contextual ones the selection brings up (first matching rule).

import type { ContextualGroup } from "../controls/folding";
import type { Shape } from "../../platform/model/generated";
import type { EditorState } from "../../document/store/state";

export type EditorTabId =
  | "home" | "insert" | "design" | "transitions" | "animations" | "slideShow" | "view" | "slideMaster"
  | "shapeFormat" | "pictureFormat" | "playback" | "tableDesign" | "tableLayout" | "chartDesign" | "chartFormat";

export interface ContextualTab {
  readonly id: EditorTabId;
  readonly group: ContextualGroup;
}

/** The ordinary tabs, in order. */
export function ordinaryTabIds(state: Pick<EditorState, "masterView">): EditorTabId[] {
  return state.masterView
    ? ["slideMaster", "home", "view"]
    : ["home", "insert", "design", "transitions", "animations", "slideShow", "view"];
}

/** The selected shapes of the slide shown: top-level shapes of the current slide. */
export function selectedOf(state: Pick<EditorState, "pres" | "current" | "selection">): Shape[] {
  if (state.selection.length === 0 || !state.pres || state.current === null) return [];
  const slide = state.pres.slides.find((s) => s.id === state.current);
  const sel = new Set(state.selection);
  return (slide?.shapes ?? []).filter((s) => sel.has(s.id));
}

/** The contextual tabs of the selection: none in master view or outside the normal view. */
export function contextualTabs(state: Pick<EditorState, "pres" | "current" | "selection" | "masterView" | "view">): ContextualTab[] {
  if (state.masterView || state.view !== "normal") return [];
  const shapes = selectedOf(state);
  if (shapes.length === 0) return [];
  const only = (kind: Shape["kind"]["kind"]) => shapes.every((s) => s.kind.kind === kind);
  if (shapes.length === 1 && only("table")) return [{ id: "tableDesign", group: "table" }, { id: "tableLayout", group: "table" }];
  if (shapes.length === 1 && only("chart")) return [{ id: "chartDesign", group: "chart" }, { id: "chartFormat", group: "chart" }];
  if (only("media")) return [{ id: "playback", group: "media" }, { id: "shapeFormat", group: "drawing" }];
  if (only("picture")) return [{ id: "pictureFormat", group: "picture" }];
  return [{ id: "shapeFormat", group: "drawing" }];
}
