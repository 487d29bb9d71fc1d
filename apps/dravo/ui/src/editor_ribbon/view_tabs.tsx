// Stand-ins for the View and Slide Show tabs until they are built: each
// answers a tab without groups, which the ribbon leaves out.
// (Stub: replaced by the real tabs.)

import type { EditorTabBuilder } from "./tab_context";

export const viewTab: EditorTabBuilder = (ctx) => ({ id: "view", label: ctx.t("tab.view"), groups: [] });

export const slideShowTab: EditorTabBuilder = (ctx) => ({ id: "slideShow", label: ctx.t("dravo.tab.slideShow"), groups: [] });
