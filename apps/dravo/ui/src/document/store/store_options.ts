// What the store is made with and answers: the page host's file calls,
// the options of a store, an edit's autofit upkeep and what an applied
// command gives back.

import type { DravoCommand, PresentationData, Slide } from "../../platform/model/generated";
import type { Translate } from "../../platform/i18n/translator";
import type { DocumentClient, Envelope } from "./client";
import type { IdMap } from "./envelope";
import { MASTER_PASS_THROUGH } from "./master/translate";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import type { LocalSettings } from "../../platform/settings/local";
import type { PickedDocument } from "../../platform/host/types";

/** What the store needs of the page host for files. */
export interface StoreFiles {
  openFile(): Promise<PickedDocument | null>;
  saveFile(name: string, bytesBase64: string, options?: { saveAs?: boolean }): Promise<{ name: string; path?: string } | boolean>;
  /** The shell's save dialog for a file: its name (or true) when saved, null or false when the user cancelled. */
  exportFile?(suggestedName: string, bytesBase64: string, filterName: string, extension: string): Promise<string | boolean | null>;
}

export interface EditorStoreOptions {
  readonly client: DocumentClient;
  readonly files: StoreFiles;
  readonly translate: Translate;
  readonly shapePaths?: ShapePathCache;
  /** The locale of date fields: German for a German interface, else US English. */
  readonly dateLocale?: () => "de-DE" | "en-US";
  readonly now?: () => Date;
  readonly windowWidth?: () => number | null;
  /** The page's stored settings (the recent shapes); none keeps them for the session only. */
  readonly settings?: LocalSettings;
  /** The autofit upkeep of an edit, which measures text as the slide views draw it; none sends commands as they are. */
  readonly autofit?: Autofit;
}

/** An edit with the autofit upkeep it causes on its slide (see StoreCore.withAutofit). */
export type Autofit = (
  command: DravoCommand,
  pres: PresentationData,
  slide: Slide | null | undefined,
  options: { readonly now?: Date; readonly language?: string },
) => DravoCommand;

/** The media type of a theme file. */
export const THEME_MEDIA_TYPE = "application/vnd.ms-officetheme";

/** Command types that act on a design themselves and pass through master view unchanged. */
export const MASTER_VIEW_PASS_THROUGH: ReadonlySet<string> = MASTER_PASS_THROUGH;

export interface RunResult {
  readonly envelope: Envelope;
  readonly idMap: IdMap;
}
