// The start picture: at a plain start the shell's window may show a
// picture of the empty editor, as it was last drawn, above the page from
// its first frame. The page tells the shell its own settings (its chosen
// language, its interface fonts), and the shell takes the picture away at
// once when it was taken with others; it takes it away in the frame after
// the page reports its editor fully drawn (the stage and the slide list
// with their document, the ribbon), so no frame shows a mix or a blank
// stage; at once when the page says its start failed. Once the editor is
// drawn and nobody has touched it, the shell may keep a picture of this
// start for the next one.

import { LocalSettings } from "../platform/settings/local";
import { STORAGE_KEYS } from "../platform/settings/names";
import { MARK_ROOT_READY } from "./root_services";

/** The page's mark of the frame after the one in which its own editor was first fully drawn. */
export const MARK_EDITOR_LIVE = "dravo:live";
/** How long the page looks for its first full frame. */
const WATCH_MS = 10000;

/** What of the page's own settings the empty editor's look depends on: the chosen language and the interface fonts applied. */
export function startLook(doc: Document, settings: LocalSettings): string {
  const nav = globalThis.navigator;
  const fonts = doc.defaultView?.getComputedStyle(doc.documentElement).getPropertyValue("--font-sans").trim() ?? "";
  return JSON.stringify([settings.get(STORAGE_KEYS.locale), fonts, nav ? [...nav.languages] : []]);
}

/** Whether the editor is fully drawn: the stage's canvas, the ribbon, and every slide-list thumbnail in view drawn. */
export function editorDrawn(doc: Document): boolean {
  if (performance.getEntriesByName(MARK_ROOT_READY).length === 0) return false;
  if (!doc.querySelector("[data-testid=stage-host] canvas") || !doc.querySelector("[role=toolbar], [role=tablist]")) return false;
  const items = doc.querySelector("[data-testid=slide-list-items]");
  if (!items) return true;
  const view = items.getBoundingClientRect();
  let any = false;
  for (const t of items.querySelectorAll("[data-testid=thumbnail]")) {
    const r = t.getBoundingClientRect();
    if (r.bottom <= view.top || r.top >= view.bottom) continue;
    any = true;
    if (!t.querySelector("[data-testid=slide-thumbnail-image] canvas")) return false;
  }
  return any;
}

export interface StartPictureOptions {
  doc?: Document;
  settings?: LocalSettings;
  /** Tells the shell the page's settings are as in `look`: a picture taken with others goes. */
  matches?: (look: string) => Promise<unknown>;
  /** Tells the shell the first full frame is drawn with the settings as in `look`. */
  drawn?: (look: string) => Promise<unknown>;
  /** Tells the shell the page's start failed: its picture goes. */
  failed?: () => Promise<unknown>;
}

export interface StartFollower {
  /** The editor's first render is asked for: from now on its first full frame is looked for. */
  rendered(): void;
  /** The start failed: the shell's picture goes at once. */
  failed(): void;
}

export function followStart({ doc = document, settings = new LocalSettings(), matches, drawn, failed }: StartPictureOptions = {}): StartFollower {
  const win = doc.defaultView;
  const look = startLook(doc, settings);
  let failedOnce = false;
  const fail = () => {
    if (!failedOnce) failed?.().catch(() => undefined);
    failedOnce = true;
  };
  matches?.(look).catch(() => undefined);
  let touched = false;
  const touch = () => {
    touched = true;
  };
  const inputs = ["pointerdown", "keydown", "wheel"] as const;
  for (const type of inputs) win?.addEventListener(type, touch, { capture: true });
  win?.addEventListener("error", fail);
  const stop = () => {
    for (const type of inputs) win?.removeEventListener(type, touch, { capture: true });
    win?.removeEventListener("error", fail);
  };
  const frame = (f: () => void) => (win ? win.requestAnimationFrame(f) : void setTimeout(f, 16));
  return {
    rendered() {
      const until = performance.now() + WATCH_MS;
      const watch = () => {
        if (!editorDrawn(doc)) {
          if (performance.now() < until) return frame(watch);
          fail();
          return stop();
        }
        // The frame after: whatever the stage and the thumbnails asked to draw has been drawn.
        frame(() => {
          performance.mark(MARK_EDITOR_LIVE);
          frame(() =>
            frame(() => {
              stop();
              if (!touched) drawn?.(look).catch(() => undefined);
            }),
          );
        });
      };
      frame(watch);
    },
    failed() {
      fail();
      stop();
    },
  };
}
