// What every tab builder of the editor ribbon is handed: the store and the
// state it reads, the window's services and host, the translation, the
// flags the enablement rules share, the current text format and the
// window's present/zoom actions. A builder is a plain function of this
// context answering one tab; the ribbon calls them on every state change.

import type { RootServices } from "../../document/react";
import type { PageHost } from "../../platform/host/types";
import type { Translate } from "../../platform/i18n/translator";
import type { RibbonTab } from "../ribbon/Ribbon";
import type { RibbonGroupSpec } from "../controls/folding";
import type { EditorStore } from "../../document/store/editor_store";
import type { EditorState } from "../../document/store/state";
import type { ReactNode } from "react";
import type { TextFormat } from "./text_format";

/** The facts the enablement rules of every tab read. */
export interface EditorFlags {
  /** A presentation is open. */
  readonly hasPres: boolean;
  /** `current` is not null. */
  readonly hasSlide: boolean;
  /** Number of selected shapes. */
  readonly selected: number;
  /** A text edit runs. */
  readonly editing: boolean;
  readonly inMasterView: boolean;
  /** Number of slides of the presentation (0 without one). */
  readonly slideCount: number;
}

/** The window's own actions the ribbon reaches; any may be absent. */
export interface EditorRibbonActions {
  /** Starts the show: from the first slide when `fromStart`, else from the current one. */
  readonly onPresent?: (fromStart: boolean) => void;
  readonly onPresenterView?: () => void;
  readonly onExportPdf?: () => void;
  readonly zoom?: number | "fit";
  readonly onZoom?: (zoom: number | "fit") => void;
  readonly onRehearse?: (fromStart: boolean) => void;
  readonly onRecord?: (fromStart: boolean) => void;
}

export type RibbonGroup = RibbonGroupSpec<ReactNode>;

export interface EditorTabContext {
  readonly store: EditorStore;
  readonly state: EditorState;
  readonly services: RootServices;
  readonly host: PageHost | null;
  readonly t: Translate;
  /** The displayed form of a shortcut combo. */
  readonly combo: (combo: string) => string;
  readonly flags: EditorFlags;
  /** The text format at the caret or of the first selected shape; null when there is none. */
  readonly textFormat: TextFormat | null;
  /** The window is in the compact layout. */
  readonly compact: boolean;
  readonly actions: EditorRibbonActions;
  /** The assistant's group on the Home tab, when the assistant provides one. */
  readonly aiGroup?: RibbonGroup;
}

export type EditorTabBuilder = (ctx: EditorTabContext) => RibbonTab;

/** The flags of a state. */
export function editorFlags(state: EditorState): EditorFlags {
  return {
    hasPres: state.pres !== null,
    hasSlide: state.current !== null,
    selected: state.selection.length,
    editing: state.editing !== null,
    inMasterView: state.masterView !== null,
    slideCount: state.pres?.slides.length ?? 0,
  };
}
