// The dialogs the document window shows, one at a time, from the editor
// store's `dialog` field: each kind with the fields it is opened with.
// Views open one with `openDialog(store, {kind: ...})` (which finishes a
// running text edit first) or `store.set({dialog: ...})`.

import type { Dialog } from "../store/state";
import { dialogDescriptor } from "../model/unchecked";

export type DialogDescriptor =
  /** Format Shape: fill, line, text box and frame of the selection. */
  | { readonly kind: "format" }
  /** Alt Text of one shape of the current slide. */
  | { readonly kind: "alt"; readonly shape: number }
  | { readonly kind: "insertTable" }
  /** Split Cells for the top-left cell of the selected table's cell range. */
  | { readonly kind: "splitCells" }
  /** Cell Text Layout for the selected table's cell range. */
  | { readonly kind: "cellLayout" }
  /** Rename Section for the section at `index` of the presentation's sections. */
  | { readonly kind: "renameSection"; readonly index: number }
  /** No dialog: the picture file chooser, its file replacing the picture `shape`. */
  | { readonly kind: "replacePicture"; readonly shape: number }
  | { readonly kind: "headerFooter"; readonly tab?: string }
  | { readonly kind: "gridGuides" }
  | { readonly kind: "link" }
  | { readonly kind: "action" }
  | { readonly kind: "setUpShow" }
  | { readonly kind: "customShows" }
  | { readonly kind: "animTiming"; readonly tab?: string }
  | { readonly kind: "trimMedia" }
  | { readonly kind: "insertChart" }
  | { readonly kind: "chartType" }
  | { readonly kind: "editData" }
  | { readonly kind: "slideSize" }
  | { readonly kind: "slideScale"; readonly size: unknown }
  | { readonly kind: "renameLayout"; readonly layout: unknown };

export type DialogKind = DialogDescriptor["kind"];

/** The kinds the dialog host itself shows; the others come from the views that own them. */
export const HOST_DIALOG_KINDS: readonly DialogKind[] = [
  "format", "alt", "insertTable", "splitCells", "cellLayout", "renameSection", "replacePicture",
  "link", "action", "headerFooter", "gridGuides", "setUpShow", "customShows",
  "insertChart", "chartType", "editData",
];

/** The open dialog as a descriptor of `kind`, or null when another (or none) is open. */
export function dialogOf<K extends DialogKind>(dialog: Dialog | null, kind: K): Extract<DialogDescriptor, { kind: K }> | null {
  return dialog?.kind === kind ? dialogDescriptor<Extract<DialogDescriptor, { kind: K }>>(dialog) : null;
}
