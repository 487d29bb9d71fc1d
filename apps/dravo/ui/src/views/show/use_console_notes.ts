// The presenter console's notes: the text being edited, written when the
// area loses focus, when the slide changes and when the console closes;
// and the notes' text size, kept in the settings.

import { useCallback, useEffect, useRef, useState } from "react";

import type { Slide } from "../../platform/model/generated";
import { DEFAULT_NOTES_SIZE, NOTES_SIZES } from "../../platform/settings/local";
import type { ConsoleRefs } from "./console_refs";

export interface ConsoleNotes {
  /** The notes shown for the slide: the draft, else as the presentation holds them now. */
  readonly text: string;
  readonly edit: (slide: number, text: string) => void;
  readonly commit: () => void;
  readonly size: number;
  /** Where the size is among the sizes offered (-1 for another). */
  readonly sizeAt: number;
  readonly stepSize: (d: 1 | -1) => void;
}

export function useConsoleNotes(refs: ConsoleRefs, slide: Slide | undefined): ConsoleNotes {
  const p = refs.outside.current;
  const [notesSize, setNotesSize] = useState(() => p.store.settings?.notesSize() ?? DEFAULT_NOTES_SIZE);
  // Notes: written when the area loses focus, when the slide changes and when the console closes.
  const [draft, setDraft] = useState<{ slide: number; text: string } | null>(null);
  const draftRef = useRef(draft);
  draftRef.current = draft;
  const commitNotes = useCallback(() => {
    const d = draftRef.current;
    if (!d) return;
    draftRef.current = null;
    setDraft(null);
    const old = refs.outside.current.store.getState().pres?.slides.find((s) => s.id === d.slide)?.notes ?? "";
    if (old !== d.text) void refs.outside.current.setNotes(d.slide, d.text);
  }, [refs]);
  useEffect(() => commitNotes, [slide?.id, commitNotes]);

  // The notes as the presentation holds them now (the show's copies are taken at the start).
  const storedNotes = slide ? ((p.pres.slides ?? []).find((s) => s.id === slide.id)?.notes ?? "") : "";
  const text = draft && slide && draft.slide === slide.id ? draft.text : storedNotes;
  const sizeAt = NOTES_SIZES.indexOf(notesSize);
  const stepSize = (d: 1 | -1) => {
    const n = NOTES_SIZES[Math.min(NOTES_SIZES.length - 1, Math.max(0, (sizeAt < 0 ? NOTES_SIZES.indexOf(DEFAULT_NOTES_SIZE) : sizeAt) + d))];
    setNotesSize(n);
    p.store.settings?.setNotesSize(n);
  };
  const edit = (slideId: number, t: string) => setDraft({ slide: slideId, text: t });
  return { text, edit, commit: commitNotes, size: notesSize, sizeAt, stepSize };
}
