// The Playback tab (Media Tools), for selections of clips only: bookmarks,
// trimming, fades, start, looping, volume and the poster frame. Every
// change is one "setMediaProps" patch for all the selected clips.

import { useState } from "react";

import { MenuButton, RibbonButton, Stack } from "../controls/Controls";
import type { Translate } from "../../platform/i18n/translator";
import { openPosterInput } from "../media/PosterInput";
import {
  bookmarkEntryLabel, bookmarksWithAdded, bookmarksWithout, flagPatch, MAX_FADE_MS, MEDIA_STARTS, volumeLevel, volumePatch, type ClipFlag, type VolumeLevel,
} from "../media/playback";
import { readMediaTime } from "../media/time_text";
import type { MediaClip, MediaPatch, MediaStart, Shape } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { setMediaPoster, setMediaProps } from "../../document/store/ops/media";
import { openDialog } from "../../document/store/ops/view";
import type { MenuEntry } from "../controls/Menu";
import { Keep } from "../controls/keep";
import { TimeSpinField } from "./TimeFields";
import type { EditorTabBuilder } from "./tab_context";
import { selectedOf } from "./tab_set";

type ClipShape = Shape & { kind: { kind: "media"; value: MediaClip } };

function SpeakerGlyph() {
  return (
    <svg viewBox="0 0 20 20" width={22} height={22} fill="none" stroke="currentColor" strokeWidth={1.3} strokeLinecap="round" strokeLinejoin="round" aria-hidden="true">
      <path d="M3 8h3l4-3.5v11L6 12H3zM13 7.5a3.5 3.5 0 0 1 0 5M15.5 5a7 7 0 0 1 0 10" />
    </svg>
  );
}

/** The bookmark time box and Add Bookmark: unreadable text, or a time already marked, changes nothing. */
function BookmarkAdder({ store, clip, t }: { store: EditorStore; clip: MediaClip; t: Translate }) {
  const [text, setText] = useState("00:00.000");
  const add = () => {
    const at = readMediaTime(text);
    if (at === null) return;
    const bookmarks = bookmarksWithAdded(clip.bookmarks, at);
    if (bookmarks) void setMediaProps(store, { bookmarks });
  };
  return (
    <span className="inline-flex items-center gap-1">
      <input type="text" aria-label={t("dravo.media.bookmarkAt")} title={t("dravo.media.bookmarkAt")} data-testid="bookmark-time" value={text}
        className="h-6 rounded border border-ui-border bg-ui-bg px-1 text-xs" style={{ width: 96 }}
        onChange={(e) => setText(e.currentTarget.value)} onKeyDown={(e) => e.key === "Enter" && add()} />
      <RibbonButton label={t("dravo.media.addBookmark")} icon="plus" showLabel onClick={add} />
    </span>
  );
}

/** A labelled time spin field of the fades. */
function FadeField({ label, ms, onCommit }: { label: string; ms: number; onCommit: (ms: number) => void }) {
  return (
    <span className="inline-flex items-center gap-1 text-xs">
      <span>{label}</span>
      <TimeSpinField label={label} ms={ms} min={0} max={MAX_FADE_MS} onCommit={onCommit} />
    </span>
  );
}

const FLAGS: readonly { flag: ClipFlag; key: string; icon: "duplicate" | "redo" | "close" | "undo" }[] = [
  { flag: "playAcrossSlides", key: "dravo.media.acrossSlides", icon: "duplicate" },
  { flag: "loop", key: "dravo.media.loop", icon: "redo" },
  { flag: "hideWhenNotPlaying", key: "dravo.media.hide", icon: "close" },
  { flag: "rewind", key: "dravo.media.rewind", icon: "undo" },
];

function volumeMenu(store: EditorStore, first: MediaClip, t: Translate): MenuEntry[] {
  const current = volumeLevel(first);
  return (["low", "medium", "high", "mute"] as VolumeLevel[]).map((level) => ({
    id: `volume-${level}`, label: t(`dravo.media.volume.${level}`), checked: current === level, onSelect: () => void setMediaProps(store, volumePatch(level)),
  }));
}

export const playbackTab: EditorTabBuilder = (ctx) => {
  const { store, state, t } = ctx;
  const clips = selectedOf(state).filter((s): s is ClipShape => s.kind.kind === "media");
  const base = { id: "playback", label: t("dravo.media.playback") };
  if (clips.length === 0) return { ...base, groups: [] };
  const first = clips[0].kind.value;
  const single = clips.length === 1 ? clips[0] : undefined;
  const clip = single?.kind.value;
  const patch = (p: MediaPatch) => void setMediaProps(store, p);
  const marks = clip?.bookmarks ?? [];
  const toggle = (f: (typeof FLAGS)[number]) => (
    <RibbonButton key={f.flag} label={t(f.key)} icon={f.icon} showLabel pressed={first[f.flag] ?? false} onClick={() => patch(flagPatch(first, f.flag))} />
  );
  return {
    ...base,
    groups: [
      {
        label: t("dravo.media.bookmarks"),
        items: [
          <Keep key="bookmarks" deps={[t, single?.id, clip?.bookmarks]}>
            <Stack>
              {single && clip
                ? <BookmarkAdder key={single.id} store={store} clip={clip} t={t} />
                : <span className="text-xs text-ui-muted" data-testid="one-clip">{t("dravo.media.oneClip")}</span>}
              <MenuButton label={t("dravo.media.removeBookmark")} icon="trash" showLabel disabled={marks.length === 0}
                menu={marks.map((b) => ({ id: `bookmark-${b.name}`, label: bookmarkEntryLabel(b), onSelect: () => patch({ bookmarks: bookmarksWithout(marks, b.name) }) }))} />
            </Stack>
          </Keep>,
        ],
      },
      {
        label: t("dravo.media.editing"),
        items: [
          <Keep key="editing" deps={[t, single?.id, first.kind, first.fadeInMs, first.fadeOutMs]}>
            <RibbonButton size="large" label={t(clip?.kind === "audio" || (!clip && first.kind === "audio") ? "dravo.trim.audio" : "dravo.trim.video")} icon="cut"
              disabled={!single} onClick={() => void openDialog(store, { kind: "trimMedia" })} />
            <Stack>
              <FadeField label={t("dravo.media.fadeIn")} ms={first.fadeInMs ?? 0} onCommit={(ms) => patch({ fadeInMs: ms })} />
              <FadeField label={t("dravo.media.fadeOut")} ms={first.fadeOutMs ?? 0} onCommit={(ms) => patch({ fadeOutMs: ms })} />
            </Stack>
          </Keep>,
        ],
      },
      {
        label: t("dravo.media.options"),
        items: [
          <Keep key="options" deps={[t, first.start, first.playAcrossSlides, first.loop, first.hideWhenNotPlaying, first.rewind]}>
            <Stack>
              <label className="inline-flex items-center gap-1 text-xs">
                {t("dravo.media.start")}
                <select value={first.start ?? "onClick"} aria-label={t("dravo.media.start")} style={{ width: 144 }}
                  className="h-6 rounded border border-ui-border bg-ui-bg text-xs"
                  onChange={(e) => {
                    const start = e.currentTarget.value as MediaStart;
                    if (start !== (first.start ?? "onClick")) patch({ start });
                  }}>
                  {MEDIA_STARTS.map((s) => <option key={s} value={s}>{t(`dravo.media.start.${s}`)}</option>)}
                </select>
              </label>
              {toggle(FLAGS[0])}
            </Stack>
            <Stack>
              {toggle(FLAGS[1])}
              {toggle(FLAGS[2])}
            </Stack>
            <Stack>
              {toggle(FLAGS[3])}
            </Stack>
          </Keep>,
        ],
      },
      {
        label: t("dravo.media.volume"),
        items: [
          <Keep key="volume" deps={[t, first.volume, first.muted]}>
            <MenuButton size="large" label={t("dravo.media.volume")} icon={<SpeakerGlyph />} menu={volumeMenu(store, first, t)} />
          </Keep>,
        ],
      },
      {
        label: t("dravo.media.poster"),
        items: [
          <Keep key="poster" deps={[t, single?.id, clip?.poster]}>
            <MenuButton size="large" label={t("dravo.media.poster")} icon="image" disabled={!single} menu={[
              { id: "posterFile", label: t("dravo.media.posterFile"), onSelect: () => void openPosterInput(store) },
              { id: "posterReset", label: t("dravo.media.posterReset"), disabled: clip?.poster == null, onSelect: () => void setMediaPoster(store, null) },
            ]} />
          </Keep>,
        ],
      },
    ],
  };
};
