// The Reuse Slides pane: another presentation opened read-only, its slides
// as thumbnails; a click inserts one after the current slide, Insert All
// inserts every one, with or without their source formatting.

import { useMemo, useRef } from "react";

import { useEditorState } from "../../../document/react";
import { readPickedFile } from "../../../platform/files/read_file";
import { useTranslation } from "../../../platform/ui_language/react";
import { deckOf } from "../../../render/scene/slide";
import { slideTitleText } from "../../slides/ReadingView";
import { Thumbnail } from "../../../render/scene/Thumbnail";
import { FilePicker } from "../../controls/FilePicker";
import type { EditorStore } from "../../../document/store/editor_store";
import { peekReuse, reuseSlides, toggleReusePane } from "../../../document/store/ops/view";
import type { EditorState } from "../../../document/store/state";

export const REUSE_TYPES = ".pptx,application/vnd.openxmlformats-officedocument.presentationml.presentation";

function ReusedSlides({ store, reuse, keep }: { store: EditorStore; reuse: NonNullable<EditorState["reuse"]>; keep: boolean }) {
  const { t } = useTranslation();
  const deck = useMemo(() => deckOf(reuse.pres), [reuse.pres]);
  const media = useMemo(() => {
    const urls = new Map((reuse.pres.media ?? []).map((m) => [m.id, `data:${m.contentType};base64,${m.data}`]));
    return { get: (id: number) => urls.get(id) };
  }, [reuse.pres]);
  const slides = reuse.pres.slides;
  return (
    <>
      <div role="list" aria-label={t("dravo.reuse.slides")} className="mt-2 flex flex-col gap-2">
        {slides.map((slide, i) => (
          <button
            key={slide.id}
            type="button"
            role="listitem"
            data-testid={`reuse-slide-${i + 1}`}
            title={t("dravo.reuse.insertTip")}
            className="flex flex-col items-start gap-1 rounded border border-ui-border p-1 text-left hover:bg-ui-hover"
            onClick={() => void reuseSlides(store, [slide.id], keep)}
          >
            <Thumbnail deck={deck} slide={slide} width={220} media={media} mediaVersion={0} />
            <span className="w-full truncate text-xs">{`${i + 1}. ${slideTitleText(slide) || t("dravo.reuse.untitled")}`}</span>
          </button>
        ))}
      </div>
      <button
        type="button"
        data-testid="reuse-insert-all"
        className="mt-3 rounded border border-ui-border px-2 py-1 hover:bg-ui-hover"
        onClick={() => void reuseSlides(store, slides.map((s) => s.id), keep)}
      >
        {t("dravo.reuse.insertAll")}
      </button>
    </>
  );
}

export function ReusePane({ store }: { store: EditorStore }) {
  const state = useEditorState(store);
  const { t } = useTranslation();
  const input = useRef<HTMLInputElement>(null);
  if (!state.reusePane) return null;
  const reuse = state.reuse;
  const keep = state.reuseKeep;
  const from = reuse ? t("dravo.reuse.from", { name: reuse.name, count: reuse.pres.slides.length }) : "";
  return (
    <aside data-testid="reuse-pane" className="flex w-64 shrink-0 flex-col overflow-y-auto border-l border-ui-border bg-ui-panel p-3 text-sm">
      <div className="flex items-center justify-between">
        <h2 className="font-semibold">{t("dravo.reuse.title")}</h2>
        <button type="button" data-testid="reuse-pane-close" aria-label={t("common.close")} className="rounded px-2 hover:bg-ui-hover" onClick={() => toggleReusePane(store, false)}>×</button>
      </div>
      <button type="button" data-testid="reuse-browse" className="mt-2 self-start rounded border border-ui-border px-2 py-1 hover:bg-ui-hover" onClick={() => input.current?.click()}>
        {t("dravo.reuse.browse")}
      </button>
      <FilePicker
        ref={input}
        testId="reuse-input"
        accept={REUSE_TYPES}
        onFile={(file) => void readPickedFile(store, file, (bytesBase64) => peekReuse(store, { name: file.name, bytesBase64 }))}
      />
      {reuse === null ? (
        <p className="mt-2 text-ui-muted">{t("dravo.reuse.hint")}</p>
      ) : (
        <>
          <p data-testid="reuse-from" className="mt-2 truncate" title={reuse.name}>{from}</p>
          <label className="mt-1 flex items-center gap-2">
            <input type="checkbox" data-testid="reuse-keep" checked={keep} onChange={(e) => store.set({ reuseKeep: e.currentTarget.checked })} />
            {t("dravo.reuse.keep")}
          </label>
          <ReusedSlides store={store} reuse={reuse} keep={keep} />
        </>
      )}
    </aside>
  );
}
