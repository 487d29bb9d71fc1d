// The editor ribbon's tab list for a context: the ordinary tabs and the
// selection's contextual ones, each built by its builder; tabs whose
// builder does not exist yet are left out. Home's builder is part of the
// start; the others load in a chunk of their own (later_tabs), and until
// they are there each of their tabs is its header over a panel that waits.

import { createElement } from "react";

import type { RibbonTab } from "../ribbon/Ribbon";
import { CONTEXTUAL_GROUPS } from "../controls/folding";
import { homeTab } from "./home_tab";
import { contextualTabs, ordinaryTabIds, type EditorTabId } from "./tab_set";
import type { EditorTabBuilder, EditorTabContext } from "./tab_context";

export type TabBuilders = Partial<Record<EditorTabId, EditorTabBuilder>>;
type LaterTabId = Exclude<EditorTabId, "home">;

/** The builders the start has. */
export const TAB_BUILDERS: TabBuilders = { home: homeTab };

/** The catalogue key of each later tab's header, as its builder names it. */
export const LATER_TAB_LABELS: Readonly<Record<LaterTabId, string>> = {
  insert: "tab.insert",
  design: "tab.design",
  transitions: "dravo.tab.transitions",
  animations: "dravo.tab.animations",
  slideShow: "dravo.tab.slideShow",
  view: "tab.view",
  slideMaster: "dravo.master.tab",
  tableDesign: "dravo.tableDesign",
  tableLayout: "dravo.tableLayout",
  chartDesign: "dravo.chart.tab.design",
  chartFormat: "dravo.chart.tab.format",
  shapeFormat: "dravo.shapeFormat",
  pictureFormat: "dravo.pic.tab",
  playback: "dravo.media.playback",
};

/** Every builder but Home's, from their own chunk. */
export async function loadLaterTabs(): Promise<TabBuilders> {
  return (await import("./later_tabs")).LATER_TAB_BUILDERS;
}

/** A later tab before its builder is there: its header, and a panel marked busy. */
function waitingTab(id: LaterTabId): EditorTabBuilder {
  return (ctx) => ({
    id,
    label: ctx.t(LATER_TAB_LABELS[id]),
    groups: [{ label: "", items: [createElement("div", { key: "waiting", "aria-busy": "true", "data-tab-waiting": id, className: "h-full" })] }],
  });
}

/** The start's builders with `later` (null while it loads: every later tab waits). */
export function tabBuildersWith(later: TabBuilders | null): TabBuilders {
  const out: TabBuilders = { ...TAB_BUILDERS };
  for (const id of Object.keys(LATER_TAB_LABELS) as LaterTabId[]) out[id] = later?.[id] ?? waitingTab(id);
  return out;
}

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
export function builtTab(state: EditorTabContext["state"], wanted: string | undefined, builders: TabBuilders): string | undefined {
  const ids: string[] = [...ordinaryTabIds(state), ...contextualTabs(state).map((c) => c.id)];
  return ids.find((id) => id === wanted && builders[id as EditorTabId]) ?? ids.find((id) => builders[id as EditorTabId]);
}

export function editorTabs(ctx: EditorTabContext, builders: TabBuilders, reuse?: KeptTabs): RibbonTab[] {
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
