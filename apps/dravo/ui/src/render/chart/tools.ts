// Chart tools: pure operations that compute a new chart record from the
// current one (type changes, element toggles, quick layouts, colour sets,
// styles, series, axis and label edits). The input is never changed.
export * from "./tools_kind";
export * from "./tools_elements";
export * from "./tools_colors";
export * from "./tools_series";
