import { describe, expect, it } from "vitest";

import { audienceLabel, pageRole } from "./role";

describe("pageRole", () => {
  it.each([
    ["?audience=abc123", { kind: "audience", showId: "abc123" }],
    ["?audience=ABC", { kind: "audience", showId: "ABC" }],
    ["?x=1&audience=7", { kind: "audience", showId: "7" }],
    ["?audience=", { kind: "document" }],
    ["?audience=ab-12", { kind: "document" }],
    ["?audience=%C3%A9", { kind: "document" }],
    ["?audience=a%20b", { kind: "document" }],
    ["?audiences=abc", { kind: "document" }],
    ["", { kind: "document" }],
  ])("%s", (search, role) => {
    expect(pageRole(search)).toEqual(role);
  });
});

describe("audienceLabel", () => {
  it.each([
    ["main", "audience"],
    ["doc-2", "audience-doc-2"],
  ])("%s", (label, audience) => {
    expect(audienceLabel(label)).toBe(audience);
  });
});
