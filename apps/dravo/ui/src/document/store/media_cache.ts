// The media of the open document as the page shows them: data URLs by id,
// filled whole when a document comes in and one by one as patches name
// media not yet here. The page's images of a document that goes go with it.

import type { Presentation } from "./state";
import { retainPageMedia } from "../../render/scene/picture";
import { pageMediaUrls } from "../../platform/files/media_urls";

export class MediaCache {
  private readonly urls = new Map<number, string>();
  private readonly pending = new Set<number>();

  /** The data URL of a stored medium, if it has arrived. */
  url(id: number): string | undefined {
    return this.urls.get(id);
  }

  /** Every medium that has arrived, as [id, data URL]. */
  entries(): [number, string][] {
    return [...this.urls.entries()];
  }

  /** Holds the media a whole document came with, in place of those before. */
  replace(media: Presentation["media"]): void {
    this.urls.clear();
    for (const m of media ?? []) this.urls.set(m.id, `data:${m.contentType};base64,${m.data}`);
    // The page's images of the document this one replaces go with it.
    retainPageMedia(this.urls.values());
    pageMediaUrls.retain(this.urls.values());
  }

  /** Whether a medium has arrived or is on its way. */
  known(id: number): boolean {
    return this.urls.has(id) || this.pending.has(id);
  }

  /** Fetches one medium; `arrived` is told once it is held, `failed` with what went wrong. */
  fetch(id: number, get: (id: number) => Promise<{ contentType: string; bytesBase64: string }>, arrived: () => void, failed: (e: unknown) => void): void {
    this.pending.add(id);
    get(id)
      .then(
        (m) => {
          this.urls.set(id, `data:${m.contentType};base64,${m.bytesBase64}`);
          arrived();
        },
        failed,
      )
      .finally(() => this.pending.delete(id));
  }
}
