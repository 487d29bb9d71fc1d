// The poster frame's file input, kept mounted with the document window:
// the Playback tab's Poster Frame menu opens it, and the picture chosen
// becomes the selected clip's poster.

import { useEffect, useRef } from "react";

import { readPickedFile } from "../../platform/files/read_file";
import type { EditorStore } from "../../document/store/editor_store";
import { setMediaPoster } from "../../document/store/ops/media";
import { FilePicker } from "../controls/FilePicker";

export const POSTER_TYPES = "image/png,image/jpeg,image/gif";

// The mounted input of each window's store.
const inputs = new WeakMap<EditorStore, HTMLInputElement>();

/** Opens the window's poster file chooser; false when no input is mounted. */
export function openPosterInput(store: EditorStore): boolean {
  const input = inputs.get(store);
  input?.click();
  return input !== undefined;
}

/** A chosen poster file: read through the one reader and set with its reported type (PNG when none). */
export function takePosterFile(store: EditorStore, file: { name?: string; size: number; type: string; arrayBuffer(): Promise<ArrayBuffer> }): Promise<void> {
  return readPickedFile(store, file, (bytesBase64) => setMediaPoster(store, { contentType: file.type || "image/png", bytesBase64 }));
}

export function PosterInput({ store }: { store: EditorStore }) {
  const ref = useRef<HTMLInputElement>(null);
  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    inputs.set(store, el);
    return () => {
      if (inputs.get(store) === el) inputs.delete(store);
    };
  }, [store]);
  return (
    <FilePicker ref={ref} testId="poster-input" accept={POSTER_TYPES} onFile={(file) => void takePosterFile(store, file)} />
  );
}
