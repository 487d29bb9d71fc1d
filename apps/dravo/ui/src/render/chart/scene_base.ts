// The scene builder's working state and its small drawing helpers: rounding,
// text styles, line styles, fills and the prepared series.
export * from "./scene_units";
export * from "./scene_paths";
export * from "./scene_ctx";
export * from "./scene_series";
export * from "./scene_markers";
