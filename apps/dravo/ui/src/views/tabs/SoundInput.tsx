// The window's hidden chooser for a transition sound: the Transitions tab's
// sound menu and the compact timing sheet open it; a chosen file is read and
// sent as the target slides' sound.

import type { EditorStore } from "../../document/store/editor_store";
import { readPickedFile } from "../../platform/files/read_file";
import { setTransitionSound } from "../../document/store/ops/transitions";
import { FilePicker } from "../controls/FilePicker";

export const SOUND_INPUT = "sound-input";
export const SOUND_ACCEPT = "audio/wav,audio/x-wav,audio/mpeg,audio/ogg,.wav,.mp3,.ogg";

/** Opens the sound chooser of the page, when it is there. */
export function openSoundInput(doc: Document = document): void {
  doc.querySelector<HTMLInputElement>(`input[data-testid="${SOUND_INPUT}"]`)?.click();
}

export function SoundInput({ store }: { readonly store: EditorStore }) {
  return (
    <FilePicker testId={SOUND_INPUT} accept={SOUND_ACCEPT}
      onFile={(file) =>
        void readPickedFile(store, file, (bytesBase64) =>
          setTransitionSound(store, { kind: "file", contentType: file.type || "audio/wav", bytesBase64 }))} />
  );
}
