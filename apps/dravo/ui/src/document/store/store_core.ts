// The page's one holder of the open document: its copy of the presentation
// with the selection and editing state, every core call serialised through
// one queue (a failure does not break it), replies installed or laid over
// the copy, media fetched as patches name them. Failures never reach the
// views: each operation shows them as a toast and keeps the state. This is
// the store the operations under ops/ and master/ work on; it knows none of
// them (editor_store.ts adds the one it starts itself, the text edit's commit).

import type { DravoCommand } from "../../platform/model/generated";
import type { Translate } from "../../platform/i18n/translator";
import { DravoApiError, type DocumentClient, type Envelope, type PresentationReply } from "./client";
import { downloadBytes } from "../../platform/files/download";
import { applyEnvelope, type IdMap } from "./envelope";
import { designSlide } from "./master/design_slide";
import { translateForMaster, type Translated } from "./master/translate";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import type { LocalSettings } from "../../platform/settings/local";
import type { PickedDocument } from "../../platform/host/types";
import { INITIAL_STATE, type EditorState, type Presentation } from "./state";
import { dateTexts, editorViewOf, lastViewOf, themeFileName, viewStateOf } from "./view_state";
import { MediaCache } from "./media_cache";
import { THEME_MEDIA_TYPE, type EditorStoreOptions, type RunResult } from "./store_options";

type Listener = (state: EditorState, previous: EditorState) => void;

/**
 * While changes keep being held (keys typed one after another), the
 * listeners are told of them at most this often, in ms: ten times a second
 * the views keep up with the keys, which the text overlay shows at once.
 */
const HELD_MS = 100;

function errorText(e: unknown): string {
  if (e instanceof DravoApiError) return e.display;
  if (e instanceof Error) return e.message;
  return String(e);
}

export class StoreCore {
  private state: EditorState = INITIAL_STATE;
  private readonly listeners = new Set<Listener>();
  private queue: Promise<unknown> = Promise.resolve();
  /** The chain of `runFrom` steps: each is built once the one before is in the state. */
  private steps: Promise<unknown> = Promise.resolve();
  private readonly media = new MediaCache();
  private tempSeq = 0;
  private toastSeq = 0;
  /** Changes the listeners are told of at a later frame: the state before them, and how to stop that frame's call. */
  private held: { previous: EditorState; cancel: () => void } | null = null;
  /** When the listeners were last told of a change. */
  private told = 0;
  readonly client: DocumentClient;
  readonly settings: LocalSettings | undefined;
  readonly translate: Translate;
  /** The shape outlines the core computes, when the page keeps them. */
  readonly shapePaths: ShapePathCache | undefined;

  /** The texts of the fourteen date formats for now, in the document's date language. */
  dateTexts(): Record<string, string> {
    return dateTexts(this.options.dateLocale?.() ?? "en-US", this.options.now?.() ?? new Date());
  }

  /** Told after another document took the window (opened, new, restored); the assistant installs it. */
  onDocumentReplaced: () => void = () => undefined;

  /** Commits a running text edit (history and file operations, the stage's presses and selections call it first); the editor's store gives it the commit. */
  finishTextEdit: () => Promise<void> = () => Promise.resolve();
  /**
   * Master view: a command turned into those acting on the master or layout
   * edited, formatting going to the chosen text level unless text is being
   * edited.
   */
  translateForMasterView: (command: DravoCommand, state: EditorState) => Translated = (command, state) =>
    state.pres && state.masterView
      ? translateForMaster(command, {
          pres: state.pres,
          target: state.masterView,
          level: state.editing ? null : state.masterLevel,
          translate: this.translate,
        })
      : { commands: [], dropped: true };

  constructor(private readonly options: EditorStoreOptions) {
    this.client = options.client;
    this.settings = options.settings;
    this.translate = options.translate;
    this.shapePaths = options.shapePaths;
    options.shapePaths?.setFetcher((queries) => this.client.shapePaths(queries));
  }

  getState(): EditorState {
    return this.state;
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  set(partial: Partial<EditorState>): void {
    // Changes held for a later frame are told with this one.
    const previous = this.held?.previous ?? this.state;
    this.held?.cancel();
    this.held = null;
    this.told = performance.now();
    this.state = { ...this.state, ...partial };
    for (const l of [...this.listeners]) l(this.state, previous);
  }

  /**
   * Changes the state now and tells the listeners at a later frame, once for
   * every such change made until then: the next frame when the listeners
   * were last told at least `HELD_MS` ago, else the first frame after that
   * (a `set` meanwhile tells them at once). For a change whose view keeps up
   * by itself until then: typing, where the text overlay shows each key
   * before the views draw again.
   */
  setForFrame(partial: Partial<EditorState>): void {
    const previous = this.held?.previous ?? this.state;
    this.state = { ...this.state, ...partial };
    if (this.held) return;
    const tell = () => {
      const held = this.held;
      if (!held) return;
      this.held = null;
      this.told = performance.now();
      for (const l of [...this.listeners]) l(this.state, held.previous);
    };
    if (typeof requestAnimationFrame === "function") {
      let frame = 0;
      const onFrame = () => {
        if (performance.now() - this.told >= HELD_MS) return tell();
        frame = requestAnimationFrame(onFrame);
      };
      frame = requestAnimationFrame(onFrame);
      this.held = { previous, cancel: () => cancelAnimationFrame(frame) };
    } else {
      const timer = setTimeout(tell, 0);
      this.held = { previous, cancel: () => clearTimeout(timer) };
    }
  }

  /** Tells the listeners now of the changes held for a later frame, if any. */
  tellHeld(): void {
    if (this.held) this.set({});
  }

  /** The next temporary id: -1, -2, … */
  nextTempId(): number {
    return --this.tempSeq;
  }

  /** The data URL of a stored medium, if it has arrived. */
  mediaUrl(id: number): string | undefined {
    return this.media.url(id);
  }

  /** Every medium that has arrived, as [id, data URL]. */
  mediaEntries(): [number, string][] {
    return this.media.entries();
  }

  pushError(text: string, more: { readonly detail?: string; readonly sticky?: boolean } = {}): void {
    this.set({ toasts: [...this.state.toasts, { seq: ++this.toastSeq, text, ...more }] });
  }

  dismissToast(seq: number): void {
    this.set({ toasts: this.state.toasts.filter((t) => t.seq !== seq) });
  }

  /** Runs `task` after every earlier one has settled; its own outcome is the caller's. */
  enqueue<T>(task: () => Promise<T>): Promise<T> {
    const run = this.queue.then(task, task);
    this.queue = run.then(
      () => undefined,
      () => undefined,
    );
    return run;
  }

  /** Runs an operation, showing its failure as a toast; answers its result or `fallback`. */
  private async guarded<T>(op: () => Promise<T>, fallback: T): Promise<T> {
    try {
      return await op();
    } catch (e) {
      this.pushError(errorText(e));
      return fallback;
    }
  }

  private install(reply: PresentationReply, name: string | null, warnings: readonly unknown[], more: Partial<EditorState> = {}): void {
    const pres = reply.presentation as Presentation;
    this.media.replace(pres.media);
    const first = pres.slides[0]?.id ?? null;
    const env = reply.envelope;
    this.set({
      pres,
      current: first,
      slideSel: first === null ? [] : [first],
      selection: [],
      editing: null,
      animSelection: null,
      masterView: null,
      crop: null,
      cellSel: null,
      ungrouped: null,
      revision: env.revision,
      canUndo: env.canUndo,
      canRedo: env.canRedo,
      dirty: env.dirty,
      info: null,
      mediaVersion: this.state.mediaVersion + 1,
      ...editorViewOf(pres.view, this.options.windowWidth?.() ?? null),
      name,
      warnings,
      ...more,
    });
    this.onDocumentReplaced();
  }

  /**
   * Shows the core's document. The document's state and the built-in
   * themes come in the same round trip; that the state answers is also what
   * `probeFileIo` asks, so the file commands and the themes gallery are
   * there with the first paint of the document, not drawn again after it.
   * The themes are small and cheap for the core, asked for alongside the
   * document; a core that cannot give them leaves the gallery empty.
   */
  init(): Promise<boolean> {
    return this.guarded(
      () =>
        this.enqueue(async () => {
          const [reply, state, themes] = await Promise.all([
            this.client.getPresentation(),
            this.client.documentState().then(
              (s) => ({ name: s.name ?? null, fileIo: true }),
              () => ({ name: null, fileIo: false }),
            ),
            this.state.themes ?? this.client.getThemes().catch(() => []),
          ]);
          this.install(reply, state.name, [], { fileIo: state.fileIo, themes });
          return true;
        }),
      false,
    );
  }

  async probeFileIo(): Promise<boolean> {
    const ok = await this.enqueue(() => this.client.documentState()).then(
      () => true,
      () => false,
    );
    this.set({ fileIo: ok });
    return ok;
  }

  newFile(): Promise<boolean> {
    return this.guarded(
      () =>
        this.enqueue(async () => {
          this.install(await this.client.newPresentation(), null, []);
          return true;
        }),
      false,
    );
  }

  async open(): Promise<boolean> {
    // The shell may open the file in the core itself: the requests sent
    // before go first, to the document they were meant for.
    await this.enqueue(async () => undefined);
    const file = await this.guarded(() => this.options.files.openFile(), null);
    if (!file) return false;
    return this.openBytes(file);
  }

  openBytes(file: PickedDocument): Promise<boolean> {
    return this.guarded(
      () =>
        this.enqueue(async () => {
          let opened: Awaited<ReturnType<DocumentClient["openPptx"]>>;
          try {
            opened = "reply" in file ? await this.client.openedByShell(file.reply, file.name) : await this.client.openPptx(file.bytesBase64, file.name);
          } catch (e) {
            this.pushUnreadable(file.name, errorText(e));
            return false;
          }
          // The reply holds the opened document whole: no second request for it.
          this.install(opened, file.name, opened.warnings ?? []);
          return true;
        }),
      false,
    );
  }

  /** The notice of a file that did not open: its name and what is wrong in words, the reader's detail below; it stays until dismissed. */
  pushUnreadable(name: string, detail: string): void {
    this.pushError(this.options.translate("dravo.open.unreadable", { name }), { detail, sticky: true });
  }

  restoreRecovery(json: string, name: string | null): Promise<boolean> {
    return this.guarded(async () => {
      await this.finishTextEdit();
      return this.enqueue(async () => {
        this.install(await this.client.restoreRecovery(json, name), name, []);
        return true;
      });
    }, false);
  }

  async loadThemes(): Promise<void> {
    if (this.state.themes !== null) return;
    const themes = await this.enqueue(() => this.client.getThemes()).catch(() => []);
    this.set({ themes });
  }

  saveTheme(): Promise<boolean> {
    return this.guarded(async () => {
      const reply = await this.enqueue(() => this.client.saveTheme());
      const exportFile = this.options.files.exportFile;
      if (!exportFile) {
        // A browser: the theme goes to the downloads.
        if (typeof document === "undefined") throw new Error("this host cannot export files");
        downloadBytes(themeFileName(reply.suggestedName), reply.bytesBase64, THEME_MEDIA_TYPE);
        return true;
      }
      const saved = await exportFile(
        themeFileName(reply.suggestedName),
        reply.bytesBase64,
        this.options.translate("dravo.design.themeFilter"),
        "thmx",
      );
      return saved !== null && saved !== false;
    }, false);
  }

  /** Lays an envelope over the held copy and fetches the media it names; answers the id map. */
  applyEnvelope(envelope: Envelope): IdMap {
    const applied = applyEnvelope(this.state, envelope, (pres, target) => designSlide(pres, target, this.translate).shapes ?? []);
    if (!applied) return new Map();
    this.set(applied.state);
    for (const id of applied.mediaIds) if (!this.media.known(id)) this.fetchMedia(id);
    return applied.idMap;
  }

  private fetchMedia(id: number): void {
    this.media.fetch(
      id,
      (mediaId) => this.enqueue(() => this.client.getMedia(mediaId)),
      () => this.set({ mediaVersion: this.state.mediaVersion + 1 }),
      (e) => this.pushError(errorText(e)),
    );
  }

  /**
   * A command together with the autofit upkeep it causes, as one compound:
   * a transform with the shrink-on-overflow values it makes stale (one
   * "setBodyProps" per resized shape whose fresh font scale or line
   * reduction differs); a text change with the fresh size of a shape that
   * fits itself to its text or the fresh scale of one that shrinks it.
   * Other commands as they are.
   */
  withAutofit(command: DravoCommand): DravoCommand {
    const { pres, current } = this.state;
    const autofit = this.options.autofit;
    if (!pres || !autofit) return command;
    const slide = pres.slides.find((s) => s.id === current);
    return autofit(command, pres, slide, { now: this.options.now?.(), language: this.options.dateLocale?.() === "de-DE" ? "de" : "en" });
  }

  /** Applies one edit command; answers the envelope and id map, or null when it was refused. */
  async run(command: DravoCommand | null | undefined): Promise<RunResult | null> {
    if (!command) return null;
    let send: DravoCommand = command;
    if (this.state.masterView) {
      const translated = this.translateForMasterView(command, this.state);
      if (translated.dropped) this.set({ info: this.options.translate("dravo.master.notHere") });
      if (translated.commands.length === 0) return null;
      send = translated.commands.length === 1 ? translated.commands[0] : ({ type: "compound", commands: translated.commands });
    }
    const sent = send;
    return this.guarded(async () => {
      const envelope = await this.enqueue(() => this.client.apply(sent));
      return { envelope, idMap: this.applyEnvelope(envelope) };
    }, null);
  }

  /**
   * Applies the command `build` makes from the state once every earlier
   * step is answered and in the state: a move or a turn relative to where
   * the shapes are counts once per key press, however quickly the presses
   * come while the core is busy.
   */
  runFrom(build: () => DravoCommand | null | undefined): Promise<RunResult | null> {
    const step = this.steps.then(() => this.run(build()));
    this.steps = step.then(
      () => undefined,
      () => undefined,
    );
    return step;
  }

  private history(step: "undo" | "redo"): Promise<RunResult | null> {
    return this.guarded(async () => {
      await this.finishTextEdit();
      const envelope = await this.enqueue(() => (step === "undo" ? this.client.undo() : this.client.redo()));
      return { envelope, idMap: this.applyEnvelope(envelope) };
    }, null);
  }

  undo(): Promise<RunResult | null> {
    return this.history("undo");
  }

  redo(): Promise<RunResult | null> {
    return this.history("redo");
  }

  /** Saves the document; with a name, under that new name. Answers whether it was saved. */
  save(name?: string): Promise<boolean> {
    return this.guarded(async () => {
      await this.finishTextEdit();
      const s = this.state;
      const reply = await this.enqueue(() =>
        this.client.savePptx(
          lastViewOf(s.view),
          viewStateOf(s, this.options.windowWidth?.() ?? null),
          this.dateTexts(),
        ),
      );
      const saved = await this.options.files.saveFile(name ?? reply.suggestedName, reply.bytesBase64, name === undefined ? {} : { saveAs: true });
      if (!saved) return false;
      const savedName = typeof saved === "object" ? saved.name : name;
      const markName = savedName ?? (this.state.name === null ? reply.suggestedName : undefined);
      const state = await this.enqueue(() => this.client.markSaved(markName));
      this.set({
        dirty: state.dirty,
        name: state.name ?? markName ?? this.state.name,
        revision: Math.max(this.state.revision, state.revision),
      });
      return true;
    }, false);
  }
}
