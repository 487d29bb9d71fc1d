// The editor store's state as far as the document core meets it: the page's
// copy of the presentation, what is selected and being edited, the history
// flags and the view that is saved with the document.

import type { Color, Crop, LineDash, PresentationData, Slide, SlideSize, Shape, TextBody, Transform } from "../../platform/model/generated";
import { EMU_PER_PT } from "../../render/geometry/units";

/** The presentation as the core sends it: the model's JSON form, every list present. */
export type Presentation = PresentationData & { slides: Slide[] } & Record<string, unknown>;

export interface TextEdit {
  readonly shape: number;
  readonly cell?: { readonly row: number; readonly col: number };
  /** The pending body; dropped when the document's text comes to equal it. */
  readonly body?: TextBody | null;
  /** The edit text: paragraphs joined by "\n", line breaks inside them as U+000B. */
  readonly text?: string;
  /** The selection in the edit text, in UTF-16 units. */
  readonly start?: number;
  readonly end?: number;
}

export interface CellSelection {
  readonly shape: number;
  /** The selected cells, first and last row and column (inclusive, in order). */
  readonly range: { readonly r0: number; readonly c0: number; readonly r1: number; readonly c1: number };
}

export interface MasterViewTarget {
  readonly kind: "master" | "layout";
  /** The layout reference when a layout is edited. */
  readonly layout?: unknown;
  readonly design?: number | null;
}

export type PageView = "normal" | "outline" | "sorter" | "notesPage" | "reading";

export interface Toast {
  readonly seq: number;
  readonly text: string;
  /** The technical detail shown in small print under the text. */
  readonly detail?: string;
  /** Stays until the user dismisses it. */
  readonly sticky?: boolean;
}

export interface EditorView {
  readonly view: PageView;
  readonly zoom: number | "fit";
  readonly sorterZoom: number;
  /** The slide list's width in pixels. */
  readonly slideListWidth: number;
  readonly notesVisible: boolean;
}

export interface EditorState extends EditorView {
  readonly pres: Presentation | null;
  readonly current: number | null;
  readonly selection: readonly number[];
  readonly editing: TextEdit | null;
  /** A text edit kept while a dialog that works on its text has the focus (the link dialog). */
  readonly rememberedEdit: TextEdit | null;
  readonly cellSel: CellSelection | null;
  readonly animSelection: number | null;
  readonly slideSel: readonly number[];
  readonly masterView: MasterViewTarget | null;
  /** The text level master-view formatting goes to (0..8), or null for all levels. */
  readonly masterLevel: number | null;
  readonly crop: number | null;
  /** The crop being edited of the picture in `crop`: its crop fractions and visible frame. */
  readonly cropDraft: { readonly crop: Required<Crop>; readonly box: Transform } | null;
  readonly revision: number;
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  readonly dirty: boolean;
  readonly name: string | null;
  readonly info: string | null;
  readonly warnings: readonly unknown[];
  readonly toasts: readonly Toast[];
  readonly mediaVersion: number;
  readonly fileIo: boolean;
  readonly themes: readonly unknown[] | null;
  // What the editing operations keep beside the document.
  readonly ribbonTab: string;
  readonly dialog: Dialog | null;
  readonly formatPane: "size" | "text" | "cell" | null;
  readonly selectionPane: boolean;
  readonly reusePane: boolean;
  readonly animPane: boolean;
  readonly bgPane: boolean;
  readonly chartPane: boolean;
  readonly chartSeries: number;
  readonly drawMode: string | null;
  readonly recentShapes: readonly string[];
  readonly clipboard: "shapes" | "slides" | null;
  readonly clip: Clip | null;
  readonly collapsedSections: readonly number[];
  readonly tablePreview: string | null;
  /** The border pen the table borders are drawn with; page state only. */
  readonly pen: BorderPen;
  readonly preview: { readonly kind: string; readonly seq: number } | null;
  /** A show asked for elsewhere: a custom show, or a rehearsal or recording of timings. */
  readonly showRequest: ShowRequest | null;
  readonly alignTo: "slide" | "selection";
  readonly handleFocus: number | null;
  readonly editPoints: number | null;
  readonly pathDraw: boolean;
  readonly painter: { readonly source: number; readonly sticky: boolean } | null;
  /** The members of the group last ungrouped on the current slide, for Regroup. */
  readonly ungrouped: readonly number[] | null;
  readonly reuse: { readonly name: string; readonly pres: Presentation; readonly warnings: readonly unknown[] } | null;
  /** The Reuse Slides pane's "keep source formatting", kept while the window is open. */
  readonly reuseKeep: boolean;
}

/** The table border pen: dash, width in EMU and colour. */
export interface BorderPen {
  readonly dash: LineDash;
  readonly width: number;
  readonly color: Color;
}

/** The tabs of the animation timing dialog. */
export type AnimTimingTab = "effect" | "timing" | "text";

/**
 * The dialogs the document window shows, one at a time, from the store's
 * `dialog` field: each kind with the fields it is opened with. Views open
 * one with `openDialog(store, {kind: ...})` (which finishes a running text
 * edit first) or `store.set({dialog: ...})`.
 */
export type Dialog =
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
  /** Header and Footer, on its notes tab when `tab` is "notes". */
  | { readonly kind: "headerFooter"; readonly tab?: "slide" | "notes" }
  | { readonly kind: "gridGuides" }
  | { readonly kind: "link" }
  | { readonly kind: "action" }
  | { readonly kind: "setUpShow" }
  | { readonly kind: "customShows" }
  | { readonly kind: "animTiming"; readonly tab?: AnimTimingTab }
  | { readonly kind: "trimMedia" }
  | { readonly kind: "insertChart" }
  | { readonly kind: "chartType" }
  | { readonly kind: "editData" }
  | { readonly kind: "slideSize" }
  /** Whether to scale the shapes to a new slide size (`size`), asked before it is set. */
  | { readonly kind: "slideScale"; readonly size: SlideSize }
  /** Rename Layout for the layout of that kind. */
  | { readonly kind: "renameLayout"; readonly layout: string };

export type DialogKind = Dialog["kind"];

/** The dialog of one kind. */
export type DialogOf<K extends DialogKind> = Extract<Dialog, { readonly kind: K }>;

/** What copy keeps: deep copies of shapes with their slide, or slide ids. */
export type Clip =
  | { readonly kind: "shapes"; readonly slide: number; readonly shapes: readonly Shape[]; readonly pastes: number }
  | { readonly kind: "slides"; readonly slides: readonly number[] };

export const DEFAULT_SLIDE_LIST_WIDTH = 192;

export const INITIAL_STATE: EditorState = Object.freeze({
  pres: null,
  current: null,
  selection: [],
  editing: null,
  rememberedEdit: null,
  cellSel: null,
  animSelection: null,
  slideSel: [],
  masterView: null,
  masterLevel: null,
  crop: null,
  cropDraft: null,
  revision: -1,
  canUndo: false,
  canRedo: false,
  dirty: false,
  name: null,
  info: null,
  warnings: [],
  toasts: [],
  mediaVersion: 0,
  fileIo: false,
  themes: null,
  view: "normal",
  zoom: "fit",
  sorterZoom: 90,
  slideListWidth: DEFAULT_SLIDE_LIST_WIDTH,
  notesVisible: false,
  ribbonTab: "home",
  dialog: null,
  formatPane: null,
  selectionPane: false,
  reusePane: false,
  animPane: false,
  bgPane: false,
  chartPane: false,
  chartSeries: 0,
  drawMode: null,
  recentShapes: [],
  clipboard: null,
  clip: null,
  collapsedSections: [],
  tablePreview: null,
  pen: { dash: "solid" as const, width: EMU_PER_PT, color: { kind: "rgb" as const, value: "000000" } },
  preview: null,
  showRequest: null,
  alignTo: "selection",
  handleFocus: null,
  editPoints: null,
  pathDraw: false,
  painter: null,
  ungrouped: null,
  reuse: null,
  reuseKeep: false,
});

/** The shapes of a slide, a layout or a master, groups included, depth first. */
export function* allShapes(shapes: readonly Shape[] | undefined): Generator<Shape> {
  const stack: Shape[] = [...(shapes ?? [])].reverse();
  while (stack.length > 0) {
    const s = stack.pop()!;
    yield s;
    if (s.kind.kind === "group") for (let i = s.kind.value.children.length - 1; i >= 0; i--) stack.push(s.kind.value.children[i]);
  }
}

export type ShowRequest = { readonly customShow: number } | { readonly timing: "rehearse" | "record" | "recordCurrent" };
