// The notes pane under the canvas: the current slide's speaker notes as
// plain text. What is typed stays the pane's own until it loses focus, the
// current slide changes or the pane closes; then it is stored on the slide
// it was typed for.

import { useEffect, useRef, useState } from "react";

import { sameFields, useEditorSelector } from "../../../document/react";
import { useTranslation } from "../../../platform/ui_language/react";
import type { EditorStore } from "../../../document/store/editor_store";
import { setNotes } from "../../../document/store/ops/slides";
import { notesFlushed, notesFollowed, notesShown, notesTyped, type NotesEdit, type NotesStep } from "./notes_edit";

function NotesArea({ store, height }: { store: EditorStore; height: number }) {
  const { t } = useTranslation();
  const { slideId, notes } = useEditorSelector(
    store,
    (state) => {
      const slide = state.pres?.slides.find((s) => s.id === state.current) ?? null;
      return { slideId: slide?.id ?? null, notes: slide?.notes ?? null };
    },
    sameFields,
  );
  const [edit, setEdit] = useState<NotesEdit>(() => notesShown(slideId, notes));
  const latest = useRef(edit);
  const show = (next: NotesEdit) => {
    latest.current = next;
    setEdit(next);
  };
  const step = (s: NotesStep) => {
    show(s.edit);
    const sent = s.send;
    if (!sent) return;
    // A refused change leaves the slide's notes as they were: the pane shows them again.
    void setNotes(store, sent.slide, sent.text).then(() => {
      const now = latest.current;
      if (now.slide !== sent.slide || now.pending !== null) return;
      const stored = store.getState().pres?.slides.find((x) => x.id === sent.slide)?.notes ?? null;
      if ((stored ?? "") !== now.text) show(notesFollowed(now, now.slide, stored).edit);
    });
  };
  useEffect(() => {
    const now = latest.current;
    if (now.slide === slideId && now.pending === null && now.text === (notes ?? "")) return;
    step(notesFollowed(now, slideId, notes));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- follows the slide and its stored notes; step reads the edit through a ref
  }, [slideId, notes]);
  // Closing the pane sends what is pending.
  useEffect(() => () => {
    const { send } = notesFlushed(latest.current);
    if (send) void setNotes(store, send.slide, send.text);
  }, [store]);
  return (
    <div data-testid="notes-pane" className="shrink-0 border-t border-ui-border bg-ui-panel p-1" style={{ height }}>
      <textarea
        data-testid="notes-text"
        data-region="notes"
        aria-label={t("dravo.speakerNotes")}
        placeholder={t("dravo.addNotes")}
        disabled={slideId === null}
        value={edit.text}
        onChange={(e) => {
          show(notesTyped(latest.current, e.currentTarget.value));
        }}
        onBlur={() => step(notesFlushed(latest.current))}
        className="h-full w-full resize-none rounded border border-ui-border bg-ui-bg px-2 py-1 text-sm focus:border-ui-focus focus:outline-none"
      />
    </div>
  );
}

/** The pane while the notes are shown, outside the notes-page view; `sheet` is the compact layout's notes sheet. */
export function NotesPane({ store, sheet = false }: { store: EditorStore; sheet?: boolean }) {
  const shown = useEditorSelector(
    store,
    (state) => !!state.pres && (sheet || (state.notesVisible && state.view !== "notesPage" && state.view !== "sorter" && state.masterView === null)),
  );
  if (!shown) return null;
  return <NotesArea store={store} height={sheet ? 192 : 112} />;
}
