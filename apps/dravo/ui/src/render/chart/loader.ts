// The chart code, loaded when a chart is first drawn, inserted or asked for:
// the start of the page draws no chart.

import { OnDemand } from "../../platform/loading/on_demand";

export type ChartCode = typeof import("./code");

/** The page's one chart code. */
export const chartCode = new OnDemand<ChartCode>(() => import("./code"));
