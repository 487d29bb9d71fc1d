import { describe, expect, it } from "vitest";

import { notesFlushed, notesFollowed, notesShown, notesTyped } from "./notes_edit";

describe("the notes pane's pending edit", () => {
  it("stores notes typed and then left by choosing another slide on the slide they were typed on", () => {
    const typed = notesTyped(notesShown(1, "old"), "new words");
    const step = notesFollowed(typed, 2, "second");
    expect(step.send).toEqual({ slide: 1, text: "new words" });
    expect(step.edit).toEqual({ slide: 2, text: "second", pending: null });
  });

  it("keeps the typed text while the slide's notes change elsewhere, and follows them once nothing is pending", () => {
    const typed = notesTyped(notesShown(1, "a"), "ab");
    expect(notesFollowed(typed, 1, "undone")).toEqual({ edit: typed, send: null });
    const flushed = notesFlushed(typed);
    expect(flushed.send).toEqual({ slide: 1, text: "ab" });
    expect(notesFollowed(flushed.edit, 1, null)).toEqual({ edit: { slide: 1, text: "", pending: null }, send: null });
  });

  it("sends nothing when nothing was typed, and records nothing without a slide", () => {
    expect(notesFlushed(notesShown(1, "a")).send).toBeNull();
    expect(notesFollowed(notesShown(1, "a"), 2, undefined).send).toBeNull();
    expect(notesTyped(notesShown(null, null), "x").pending).toBeNull();
  });

  it("an emptied text is pending as the empty text", () => {
    expect(notesFlushed(notesTyped(notesShown(4, "a"), "")).send).toEqual({ slide: 4, text: "" });
  });
});
