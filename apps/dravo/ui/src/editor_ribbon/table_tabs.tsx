// Stand-ins for the Table Design and Table Layout tabs until they are
// built: each answers a tab without groups, which the ribbon leaves out.
// (Stub: replaced by the real tabs.)

import type { EditorTabBuilder } from "./tab_context";

export const tableDesignTab: EditorTabBuilder = (ctx) => ({ id: "tableDesign", label: ctx.t("dravo.tableDesign"), groups: [] });

export const tableLayoutTab: EditorTabBuilder = (ctx) => ({ id: "tableLayout", label: ctx.t("dravo.tableLayout"), groups: [] });
