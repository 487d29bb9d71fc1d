// The one place of the document window that shows the editor's modal
// dialogs: the dialog of the store's `dialog` kind, at most one at a
// time. Kinds whose dialogs other views own are drawn by the renderers
// those views hand in. "replacePicture" is no dialog: it opens the picture
// file chooser and closes at once.

import { useRef, type ReactNode } from "react";

import { useEditorState } from "../../document/react";
import type { EditorStore } from "../../document/store/editor_store";
import { closeDialog } from "../../document/store/ops/view";
import type { Dialog, DialogKind, DialogOf } from "../../document/store/state";
import { AltTextDialog } from "./AltTextDialog";
import { chartDialog } from "./ChartDialogs";
import { FormatShapeDialog } from "./FormatShapeDialog";
import { GridGuidesDialog } from "./GridGuidesDialog";
import { HeaderFooterDialog, type PrintOptionsOwner } from "./HeaderFooterDialog";
import { ActionSettingsDialog, InsertHyperlinkDialog } from "./LinkDialogs";
import { RenameSectionDialog } from "./RenameSectionDialog";
import { CustomShowsDialog, SetUpShowDialog } from "./ShowDialogs";
import { ReplacePictureInput } from "./ReplacePictureInput";
import { CellLayoutDialog, InsertTableDialog, SplitCellsDialog } from "./TableDialogs";

export { REPLACE_PICTURE_TYPES } from "./ReplacePictureInput";

/** Draws a dialog of another view's kind; `close` sets `dialog` to null. */
export type DialogRenderer<K extends DialogKind = DialogKind> = (dialog: DialogOf<K>, close: () => void) => ReactNode;

/** The renderers of the kinds other views own, each handed the dialog of its kind. */
export type DialogRenderers = { readonly [K in DialogKind]?: DialogRenderer<K> };

/** The dialog drawn by the renderer of its kind; null when no view handed one in. */
function renderOwned<K extends DialogKind>(renderers: DialogRenderers, kind: K, dialog: DialogOf<K>, close: () => void): ReactNode {
  const render: DialogRenderers[K] = renderers[kind];
  return render ? render(dialog, close) : null;
}

/** A number that changes with every new descriptor, so a dialog's fields start from the document anew. */
function useDialogSeq(dialog: Dialog | null): number {
  const last = useRef<{ dialog: Dialog | null; seq: number }>({ dialog: null, seq: 0 });
  if (last.current.dialog !== dialog) last.current = { dialog, seq: last.current.seq + 1 };
  return last.current.seq;
}

export interface DialogHostProps {
  store: EditorStore;
  renderers?: DialogRenderers;
  /** The document window's print options, which the notes tab of Header and Footer sets. */
  print?: PrintOptionsOwner;
}

/** The picture chooser and the open dialog. */
export function DialogHost(props: DialogHostProps) {
  const dialog = useEditorState(props.store).dialog;
  return (
    <>
      <ReplacePictureInput store={props.store} dialog={dialog} />
      <OpenDialog {...props} />
    </>
  );
}

/** The open dialog alone (the window keeps the picture chooser at hand and loads this on first use). */
export function OpenDialog({ store, renderers = {}, print }: DialogHostProps) {
  const state = useEditorState(store);
  const dialog = state.dialog;
  const key = useDialogSeq(dialog);
  const close = () => closeDialog(store);
  let shown: ReactNode = null;
  if (dialog) {
    switch (dialog.kind) {
      case "format":
        shown = state.selection.length > 0 ? <FormatShapeDialog key={key} store={store} onClose={close} /> : null;
        break;
      case "alt":
        shown = <AltTextDialog key={key} store={store} shape={dialog.shape} onClose={close} />;
        break;
      case "insertTable":
        shown = <InsertTableDialog key={key} store={store} onClose={close} />;
        break;
      case "splitCells":
        shown = <SplitCellsDialog key={key} store={store} onClose={close} />;
        break;
      case "cellLayout":
        shown = <CellLayoutDialog key={key} store={store} onClose={close} />;
        break;
      case "renameSection":
        shown = <RenameSectionDialog key={key} store={store} index={dialog.index} onClose={close} />;
        break;
      case "replacePicture":
        break;
      case "link":
        shown = state.pres ? <InsertHyperlinkDialog key={key} store={store} onClose={close} /> : null;
        break;
      case "action":
        shown = state.pres ? <ActionSettingsDialog key={key} store={store} onClose={close} /> : null;
        break;
      case "headerFooter":
        shown = <HeaderFooterDialog key={key} store={store} onClose={close} {...(dialog.tab ? { tab: dialog.tab } : {})} {...(print ? { print } : {})} />;
        break;
      case "gridGuides":
        shown = state.pres ? <GridGuidesDialog key={key} store={store} onClose={close} /> : null;
        break;
      case "setUpShow":
        shown = state.pres ? <SetUpShowDialog key={key} store={store} onClose={close} /> : null;
        break;
      case "customShows":
        shown = state.pres ? <CustomShowsDialog key={key} store={store} onClose={close} /> : null;
        break;
      case "insertChart":
      case "chartType":
      case "editData":
        shown = chartDialog(dialog.kind, store, key, close);
        break;
      default:
        shown = renderOwned(renderers, dialog.kind, dialog, close);
    }
  }
  return shown;
}
