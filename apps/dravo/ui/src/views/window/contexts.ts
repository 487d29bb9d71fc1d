// What a document window tells the views drawn in it: the compact layout's
// notes sheet and the zoom it shows. The window's root provides both.
import { createContext, useContext } from "react";

/** The compact layout's speaker-notes sheet as the status bar's notes chip sees it. */
export interface NotesSheet {
  readonly compact: boolean;
  readonly open: boolean;
  toggle(): void;
}

export const NotesSheetContext = createContext<NotesSheet>({ compact: false, open: false, toggle: () => undefined });

/** The notes sheet of the document window the caller is drawn in. */
export function useNotesSheet(): NotesSheet {
  return useContext(NotesSheetContext);
}

// The zoom the status bar shows: the store's, or the drawing scale while a
// pinch has zoomed the fitted slide.
export const ShownZoomContext = createContext<number | "fit" | null>(null);

/** The zoom the window shows, or null outside a document window. */
export function useShownZoom(): number | "fit" | null {
  return useContext(ShownZoomContext);
}
