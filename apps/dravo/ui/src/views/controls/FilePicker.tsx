// A hidden file chooser that something else opens (a button, a menu, a
// dialog kind): it hands on the first file chosen and empties itself, so
// that choosing the same file again is a change too.

import type { Ref } from "react";

export function FilePicker({ ref, testId, accept, onFile }: {
  readonly ref?: Ref<HTMLInputElement>;
  readonly testId: string;
  readonly accept: string;
  readonly onFile: (file: File) => void;
}) {
  return (
    <input ref={ref} type="file" hidden data-testid={testId} accept={accept}
      onChange={(e) => {
        const el = e.currentTarget;
        const file = el.files?.[0];
        el.value = "";
        if (file) onFile(file);
      }} />
  );
}
