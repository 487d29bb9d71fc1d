// Insert-picture buttons over the slide's empty picture placeholders: a
// click opens the file chooser, the chosen picture goes into that
// placeholder in one step.
import { useRef } from "react";

import { frameBoundsPx } from "../../render/geometry/frames";
import { useTranslation } from "../../platform/ui_language/react";
import type { Shape } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { blankText } from "../../document/store/ops/content_placeholder";
import { insertPictureInto } from "../../document/store/ops/media";
import { readPickedFile } from "../../platform/files/read_file";
import { FilePicker } from "../controls/FilePicker";
import { Icon } from "../controls/icons";

/** Whether a shape is a picture placeholder whose text is empty (no characters, no fields). */
export function emptyPicturePlaceholder(s: Shape): boolean {
  return s.placeholder === "picture" && blankText(s);
}

export function PicturePlaceholders({ store, shapes, scale }: { store: EditorStore; shapes: readonly Shape[]; scale: number }) {
  const { t } = useTranslation();
  const input = useRef<HTMLInputElement>(null);
  const target = useRef<number | null>(null);
  const empty = shapes.filter((s) => !s.hidden && emptyPicturePlaceholder(s));
  if (empty.length === 0) return null;
  return (
    <>
      {empty.map((s) => {
        const b = frameBoundsPx(s.transform);
        return (
          <button
            key={s.id}
            type="button"
            data-testid={`ph-picture-${s.id}`}
            aria-label={t("dravo.insertPictureInto")}
            title={t("dravo.insertPictureInto")}
            className="flex items-center justify-center rounded border border-ui-border bg-ui-panel text-ui-muted"
            style={{ position: "absolute", left: (b.x + b.w / 2) * scale - 16, top: (b.y + b.h / 2) * scale - 16, width: 32, height: 32 }}
            onPointerDown={(e) => e.stopPropagation()}
            onMouseDown={(e) => e.stopPropagation()}
            onClick={() => {
              target.current = s.id;
              input.current?.click();
            }}
          >
            <Icon name="image" />
          </button>
        );
      })}
      <FilePicker
        ref={input}
        testId="ph-picture-input"
        accept="image/png,image/jpeg,image/gif"
        onFile={(file) => {
          const placeholder = target.current;
          if (placeholder === null) return;
          void readPickedFile(store, file, (base64) => insertPictureInto(store, placeholder, file.type || "image/png", base64));
        }}
      />
    </>
  );
}
