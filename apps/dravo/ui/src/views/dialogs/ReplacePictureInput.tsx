// The picture file chooser that the "replacePicture" dialog kind opens: it
// stays in the window from the start, so the chooser opens in the same turn
// as the user's command, and closes the dialog at once.

import { useEffect, useRef } from "react";

import type { EditorStore } from "../../document/store/editor_store";
import { replacePicture } from "../../document/store/ops/media";
import { closeDialog } from "../../document/store/ops/view";
import type { Dialog } from "../../document/store/state";
import { readPickedFile } from "../../platform/files/read_file";
import { FilePicker } from "../controls/FilePicker";

export const REPLACE_PICTURE_TYPES = "image/png,image/jpeg,image/gif";

export function ReplacePictureInput({ store, dialog }: { store: EditorStore; dialog: Dialog | null }) {
  const input = useRef<HTMLInputElement>(null);
  const target = useRef<number | null>(null);
  const asked = dialog?.kind === "replacePicture" ? dialog : null;
  useEffect(() => {
    if (!asked) return;
    target.current = asked.shape;
    closeDialog(store);
    input.current?.click();
  }, [asked, store]);
  return (
    <FilePicker
      ref={input}
      testId="replace-picture-input"
      accept={REPLACE_PICTURE_TYPES}
      onFile={(file) => {
        const shape = target.current;
        if (shape === null) return;
        void readPickedFile(store, file, (base64) => replacePicture(store, shape, file.type || "image/png", base64));
      }}
    />
  );
}
