// Trim Audio / Trim Video: the first selected clip played in a preview
// that keeps within the trimmed part, its start and end typed as media
// times, and the cuts stored on OK.

import { useEffect, useId, useRef, useState, type SyntheticEvent } from "react";

import { useEditorState } from "../../document/react";
import { DialogButtons } from "../controls/fields";
import { useTranslation } from "../../platform/ui_language/react";
import type { MediaClip, Shape } from "../../platform/model/generated";
import { pageMediaUrls } from "../../platform/files/media_urls";
import type { EditorStore } from "../../document/store/editor_store";
import { selectedMedia, setMediaProps } from "../../document/store/ops/media";
import { DialogFrame } from "../controls/Dialog";
import { mediaTimeText, readMediaTime } from "./time_text";
import { initialTrim, playbackStep, shownEnd, trimInvalid, trimmedLength, trimRule, withDuration, type TrimValues } from "./trim_rule";

/** A media time box: commits on Enter or leaving it; text that is no time shows the value again. */
function TimeField({ label, value, testId, onCommit }: { label: string; value: number; testId: string; onCommit: (ms: number) => void }) {
  const id = useId();
  const shown = mediaTimeText(value);
  const [text, setText] = useState(shown);
  useEffect(() => setText(shown), [shown]);
  const commit = () => {
    const ms = readMediaTime(text);
    if (ms === null) setText(shown);
    else {
      onCommit(ms);
      setText(mediaTimeText(ms));
    }
  };
  return (
    <label htmlFor={id} className="flex flex-col gap-1 text-sm">
      {label}
      <input id={id} type="text" data-testid={testId} value={text} autoComplete="off"
        className="h-7 rounded border border-ui-border bg-ui-bg px-2 text-right text-sm focus:border-ui-focus focus:outline-none" style={{ width: 112 }}
        onChange={(e) => setText(e.currentTarget.value)} onBlur={commit}
        onKeyDown={(e) => {
          if (e.key === "Enter") {
            e.preventDefault();
            commit();
          }
        }} />
    </label>
  );
}

function TrimForm({ store, shape, clip, onClose }: { store: EditorStore; shape: Shape; clip: MediaClip; onClose: () => void }) {
  const { t } = useTranslation();
  useEditorState(store);
  const data = store.mediaUrl(clip.media);
  const src = data ? pageMediaUrls.resolve(data) : undefined;
  const [v, setV] = useState<TrimValues>(() => initialTrim(clip));
  const values = useRef(v);
  values.current = v;
  const invalid = trimInvalid(v);
  const audio = clip.kind === "audio";
  const onMeta = (e: SyntheticEvent<HTMLMediaElement>) => setV((old) => withDuration(old, e.currentTarget.duration, clip));
  // The element may have read its metadata before it was committed (a
  // dialog that loads on first use is committed a while after it is made,
  // and the event that came in between reached no handler): the duration is
  // also taken from the element once it is in the page.
  const element = useRef<HTMLMediaElement | null>(null);
  const keep = (el: HTMLMediaElement | null) => {
    element.current = el;
  };
  useEffect(() => {
    const el = element.current;
    if (el && el.readyState >= HTMLMediaElement.HAVE_METADATA) setV((old) => withDuration(old, el.duration, clip));
  }, [src, clip]);
  const onPlay = (e: SyntheticEvent<HTMLMediaElement>) => {
    const el = e.currentTarget;
    if (playbackStep(values.current, el.currentTime * 1000, true) === "seekStart") el.currentTime = values.current.start / 1000;
  };
  const onTime = (e: SyntheticEvent<HTMLMediaElement>) => {
    const el = e.currentTarget;
    if (!el.paused && playbackStep(values.current, el.currentTime * 1000, false) === "pause") el.pause();
  };
  const media = { src, controls: true, preload: "metadata", "data-testid": "trim-preview", onLoadedMetadata: onMeta, onPlay, onTimeUpdate: onTime };
  return (
    <DialogFrame open title={t(audio ? "dravo.trim.audio" : "dravo.trim.video")} onClose={onClose} testId="trim-dialog">
      <form className="max-w-full" style={{ width: 448 }} data-shape={shape.id}
        onSubmit={(e) => {
          e.preventDefault();
          if (invalid) return;
          const cut = trimRule(v.start, shownEnd(v), v.duration);
          onClose();
          if (cut) void setMediaProps(store, { ...cut });
        }}>
        {audio
          ? <audio {...media} ref={keep} className="w-full" />
          : <video {...media} ref={keep} className="w-full bg-black object-contain" style={{ maxHeight: 224 }} />}
        <div className="mt-2 text-sm" data-testid="trim-duration">{t("dravo.trim.duration", { time: mediaTimeText(trimmedLength(v)) })}</div>
        <div className="mt-2 flex gap-4">
          <TimeField label={t("dravo.trim.start")} value={v.start} testId="trim-start" onCommit={(ms) => setV((old) => ({ ...old, start: Math.max(0, ms) }))} />
          <TimeField label={t("dravo.trim.end")} value={shownEnd(v)} testId="trim-end" onCommit={(ms) => setV((old) => ({ ...old, end: ms }))} />
        </div>
        {invalid && <p className="mt-2 text-sm text-red-600" data-testid="trim-invalid">{t("dravo.trim.invalid")}</p>}
        <DialogButtons onCancel={onClose} okDisabled={invalid} />
      </form>
    </DialogFrame>
  );
}

/** The trim dialog over the first selected clip; nothing without one. */
export function TrimDialog({ store, onClose }: { store: EditorStore; onClose: () => void }) {
  useEditorState(store);
  const shape = selectedMedia(store)[0];
  if (!shape || shape.kind.kind !== "media") return null;
  return <TrimForm store={store} shape={shape} clip={shape.kind.value} onClose={onClose} />;
}
