// The editor ribbon's tab list for a context: the ordinary tabs and the
// selection's contextual ones, each built by its builder; tabs whose
// builder does not exist yet are left out.

import type { RibbonTab } from "../ribbon/Ribbon";
import { CONTEXTUAL_GROUPS } from "../controls/folding";
import { chartDesignTab, chartFormatTab } from "./chart_tabs";
import { animationsTab } from "./animations_tab";
import { designTab } from "./design_tab";
import { homeTab } from "./home_tab";
import { insertTab } from "./insert_tab";
import { pictureFormatTab } from "./picture_format_tab";
import { playbackTab } from "./playback_tab";
import { shapeFormatTab } from "./shape_format_tab";
import { slideMasterTab } from "./slide_master_tab";
import { contextualTabs, ordinaryTabIds, type EditorTabId } from "./tab_set";
import { tableDesignTab, tableLayoutTab } from "./table_tabs";
import { transitionsTab } from "./transitions_tab";
import type { EditorTabBuilder, EditorTabContext } from "./tab_context";
import { slideShowTab, viewTab } from "./view_tabs";

export const TAB_BUILDERS: Partial<Record<EditorTabId, EditorTabBuilder>> = {
  home: homeTab,
  insert: insertTab,
  design: designTab,
  transitions: transitionsTab,
  animations: animationsTab,
  slideShow: slideShowTab,
  view: viewTab,
  slideMaster: slideMasterTab,
  tableDesign: tableDesignTab,
  tableLayout: tableLayoutTab,
  chartDesign: chartDesignTab,
  chartFormat: chartFormatTab,
  shapeFormat: shapeFormatTab,
  pictureFormat: pictureFormatTab,
  playback: playbackTab,
};

/**
 * What a ribbon that shows one tab's tools needs of the others: `shown`
 * names the tab drawn (or none, the first); every other tab whose
 * `kept` build is given reuses it, as its tools are not in the document
 * and only its header and whether it has tools count.
 */
export interface KeptTabs {
  readonly shown: string | undefined;
  readonly kept: ReadonlyMap<string, RibbonTab>;
}

/** The tab `editorTabs` builds whatever it is given to reuse: the one wanted when the state has it, else the first. */
export function builtTab(state: EditorTabContext["state"], wanted: string | undefined, builders: Partial<Record<EditorTabId, EditorTabBuilder>> = TAB_BUILDERS): string | undefined {
  const ids: string[] = [...ordinaryTabIds(state), ...contextualTabs(state).map((c) => c.id)];
  return ids.find((id) => id === wanted && builders[id as EditorTabId]) ?? ids.find((id) => builders[id as EditorTabId]);
}

export function editorTabs(ctx: EditorTabContext, builders: Partial<Record<EditorTabId, EditorTabBuilder>> = TAB_BUILDERS, reuse?: KeptTabs): RibbonTab[] {
  const ordinary = ordinaryTabIds(ctx.state);
  const contextual = contextualTabs(ctx.state);
  const shown = reuse ? builtTab(ctx.state, reuse.shown, builders) : undefined;
  const tab = (id: EditorTabId, build: EditorTabBuilder) => (id !== shown && reuse?.kept.get(id)) || build(ctx);
  const out: RibbonTab[] = [];
  for (const id of ordinary) {
    const build = builders[id];
    if (build) out.push(tab(id, build));
  }
  for (const c of contextual) {
    const build = builders[c.id];
    if (!build) continue;
    const mark = CONTEXTUAL_GROUPS[c.group];
    out.push({ ...tab(c.id, build), contextual: { group: ctx.t(mark.labelKey), color: mark.color } });
  }
  return out;
}
