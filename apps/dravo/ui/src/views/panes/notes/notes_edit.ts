// The notes pane's text and its pending edit: typing changes only the
// pane's text and remembers which slide it was typed for; the pending edit
// is sent when the pane loses focus, when another slide becomes current
// and when the pane closes; the slide's notes replace the text whenever no
// edit is pending.

export interface PendingNotes {
  readonly slide: number;
  readonly text: string;
}

export interface NotesEdit {
  /** The slide shown, or null without a current slide. */
  readonly slide: number | null;
  readonly text: string;
  readonly pending: PendingNotes | null;
}

/** What a step gives: the pane's new state and the notes to send first, if any. */
export interface NotesStep {
  readonly edit: NotesEdit;
  readonly send: PendingNotes | null;
}

export const notesShown = (slide: number | null, notes: string | null | undefined): NotesEdit => ({ slide, text: notes ?? "", pending: null });

export function notesTyped(edit: NotesEdit, text: string): NotesEdit {
  return { ...edit, text, pending: edit.slide === null ? null : { slide: edit.slide, text } };
}

/** Losing focus or closing: the pending edit goes out. */
export function notesFlushed(edit: NotesEdit): NotesStep {
  return { edit: { ...edit, pending: null }, send: edit.pending };
}

/** The document moved on: another current slide, or new notes of the shown one. */
export function notesFollowed(edit: NotesEdit, slide: number | null, notes: string | null | undefined): NotesStep {
  if (slide !== edit.slide) return { edit: notesShown(slide, notes), send: edit.pending };
  if (edit.pending) return { edit, send: null };
  return { edit: { ...edit, text: notes ?? "" }, send: null };
}
