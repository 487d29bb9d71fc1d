// The builders of every tab but Home: the editor starts on Home, so these
// come in a chunk of their own, loaded once the window is drawn or when a
// tab is first chosen.

import { chartDesignTab, chartFormatTab } from "./chart_tabs";
import { animationsTab } from "./animations_tab";
import { designTab } from "./design_tab";
import { insertTab } from "./insert_tab";
import { pictureFormatTab } from "./picture_format_tab";
import { playbackTab } from "./playback_tab";
import { shapeFormatTab } from "./shape_format_tab";
import { slideMasterTab } from "./slide_master_tab";
import type { EditorTabId } from "./tab_set";
import { tableDesignTab, tableLayoutTab } from "./table_tabs";
import { transitionsTab } from "./transitions_tab";
import type { EditorTabBuilder } from "./tab_context";
import { slideShowTab, viewTab } from "./view_tabs";

export const LATER_TAB_BUILDERS: Readonly<Record<Exclude<EditorTabId, "home">, EditorTabBuilder>> = {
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
