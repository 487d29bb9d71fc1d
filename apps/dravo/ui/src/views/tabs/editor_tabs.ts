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

export function editorTabs(ctx: EditorTabContext, builders: Partial<Record<EditorTabId, EditorTabBuilder>> = TAB_BUILDERS): RibbonTab[] {
  const out: RibbonTab[] = [];
  for (const id of ordinaryTabIds(ctx.state)) {
    const build = builders[id];
    if (build) out.push(build(ctx));
  }
  for (const c of contextualTabs(ctx.state)) {
    const build = builders[c.id];
    if (!build) continue;
    const mark = CONTEXTUAL_GROUPS[c.group];
    out.push({ ...build(ctx), contextual: { group: ctx.t(mark.labelKey), color: mark.color } });
  }
  return out;
}
