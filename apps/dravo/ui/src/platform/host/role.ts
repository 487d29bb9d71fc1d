// A window's role comes from its address alone: an "audience" query value of
// one or more ASCII letters or digits makes an audience window, anything else
// a document window.

export type PageRole = { kind: "audience"; showId: string } | { kind: "document" };

export function pageRole(search: string): PageRole {
  const value = new URLSearchParams(search).get("audience");
  if (value !== null && /^[A-Za-z0-9]+$/.test(value)) return { kind: "audience", showId: value };
  return { kind: "document" };
}

/** The label of a document window's audience window. */
export function audienceLabel(documentLabel: string): string {
  return documentLabel === "main" ? "audience" : `audience-${documentLabel}`;
}
