// The page elements laid exactly over the running slide: link anchors and
// buttons, trigger buttons, and the slide's audio and video clips.

import { useEffect, useMemo, useRef, useState, type CSSProperties, type SyntheticEvent } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { Hyperlink, MediaClip, PresentationData, Shape, Slide } from "../../platform/model/generated";
import { deckOf } from "../../render/scene/slide";
import { ClipController } from "./media_clip";
import { pageMediaUrls } from "../../platform/files/media_urls";
import { frameOf, linkLabel, linkRegions, safeHref, triggerButtons, type Box, type MediaCommand } from "./overlay";
import type { ShowSounds } from "./sounds";

export interface ShowOverlayProps {
  pres: PresentationData;
  slide: Slide;
  media: { get(id: number): string | undefined };
  /** The command of each media shape at the current step. */
  commands: ReadonlyMap<number, MediaCommand>;
  scale: number;
  showControls: boolean;
  sounds: ShowSounds;
  onLink(link: Hyperlink): void;
  onTrigger(key: string): void;
}

const stop = (e: SyntheticEvent) => e.stopPropagation();

function place(b: Box, scale: number): CSSProperties {
  return { position: "absolute", left: b.x * scale, top: b.y * scale, width: Math.max(4, b.w * scale), height: Math.max(4, b.h * scale) };
}

export function ShowOverlay(p: ShowOverlayProps) {
  const deck = deckOf(p.pres);
  const regions = useMemo(() => linkRegions({ deck, slide: p.slide, media: p.media }), [deck, p.slide, p.media]);
  const triggers = useMemo(() => triggerButtons(p.slide), [p.slide]);
  const clips = (p.slide.shapes ?? []).filter((s): s is Shape & { kind: { kind: "media"; value: MediaClip } } => s.kind.kind === "media" && !s.hidden);
  return (
    <div data-testid="show-overlay" className="absolute inset-0" style={{ pointerEvents: "none" }}>
      {triggers.map((t) => (
        <button
          key={t.key} type="button" data-testid="show-trigger" data-trigger={t.key} aria-label={t.label}
          style={{ ...place(t, p.scale), background: "transparent", border: 0, padding: 0, cursor: "pointer", pointerEvents: "auto" }}
          onPointerDown={stop} onPointerUp={stop}
          onClick={(e) => { e.stopPropagation(); p.onTrigger(t.key); }}
        />
      ))}
      {regions.map((r, i) => {
        const label = r.link.tooltip || (r.link.target.kind === "url" ? r.link.target.value : linkLabel(r.link));
        const style: CSSProperties = { ...place(r, p.scale), display: "block", background: "transparent", border: 0, padding: 0, cursor: "pointer", pointerEvents: "auto" };
        if (r.link.target.kind === "url") {
          const href = safeHref(r.link.target.value);
          return (
            <a
              key={i} data-testid="show-link" data-link={linkLabel(r.link)} {...(href ? { href } : {})} target="_blank" rel="noopener noreferrer"
              title={label} aria-label={label} style={style} onPointerDown={stop} onPointerUp={stop} onClick={stop}
            />
          );
        }
        return (
          <button
            key={i} type="button" data-testid="show-link" data-link={linkLabel(r.link)} title={r.link.tooltip ?? undefined} aria-label={label}
            style={style} onPointerDown={stop} onPointerUp={stop}
            onClick={(e) => { e.stopPropagation(); p.onLink(r.link); }}
          />
        );
      })}
      {clips.map((s) => (
        <ShowMedia
          key={`${p.slide.id}:${s.id}`} shape={s} clip={s.kind.value} media={p.media} command={p.commands.get(s.id)} scale={p.scale}
          controls={p.showControls} sounds={p.sounds} onBookmark={p.onTrigger}
        />
      ))}
    </div>
  );
}

interface ShowMediaProps {
  shape: Shape;
  clip: MediaClip;
  media: { get(id: number): string | undefined };
  command: MediaCommand | undefined;
  scale: number;
  controls: boolean;
  sounds: ShowSounds;
  onBookmark(key: string): void;
}

function ShowMedia({ shape, clip, media, command, scale, controls, sounds, onBookmark }: ShowMediaProps) {
  const { t } = useTranslation();
  const ref = useRef<HTMLVideoElement & HTMLAudioElement>(null);
  const [blocked, setBlocked] = useState(false);
  const [playing, setPlaying] = useState(false);
  const ctl = useRef<ClipController | null>(null);
  const bookmark = useRef(onBookmark);
  bookmark.current = onBookmark;
  const data = media.get(clip.media);
  const src = data ? pageMediaUrls.resolve(data) : undefined;

  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    const c = new ClipController(el, clip, shape.id, { bookmark: (k) => bookmark.current(k), blocked: setBlocked });
    ctl.current = c;
    c.mount();
    const on = (name: string, f: () => void) => {
      el.addEventListener(name, f);
      return () => el.removeEventListener(name, f);
    };
    const offs = [
      on("timeupdate", () => c.timeUpdate()),
      // The time update of a seek comes before "seeked": count from "seeking" on.
      on("seeking", () => c.seeked()),
      on("seeked", () => c.seeked()),
      on("ended", () => c.ended()),
      on("play", () => setPlaying(true)),
      on("pause", () => setPlaying(false)),
      on("loadedmetadata", () => c.timeUpdate()),
    ];
    return () => {
      for (const off of offs) off();
      ctl.current = null;
      if (clip.playAcrossSlides && !el.paused && el.currentSrc) sounds.continueAcross(el.currentSrc, el.currentTime, el.loop, el.volume);
      try {
        el.pause();
      } catch {
        // gone already
      }
    };
    // Mounted again when the clip's volume, mute, start or source change.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the element is set up again only for these
  }, [src, clip.volume, clip.muted, clip.start, shape.id]);

  useEffect(() => {
    ctl.current?.setCommand(command);
  }, [command, src]);

  const f = frameOf(shape);
  const hide = clip.hideWhenNotPlaying && !playing;
  const common = {
    ref, "data-testid": `show-media-${shape.id}`, "data-media": clip.kind, "data-trim-start": clip.trimStartMs ?? 0, "data-trim-end": clip.trimEndMs ?? 0,
    "data-command": command ?? "", controls, preload: "auto", ...(src ? { src } : {}),
    onPointerDown: stop, onPointerUp: stop, onClick: stop,
  };
  const poster = clip.poster != null ? media.get(clip.poster) : undefined;
  const frame: CSSProperties = clip.kind === "video"
    ? { position: "absolute", left: f.x * scale, top: f.y * scale, width: f.w * scale, height: f.h * scale, background: "#000", objectFit: "contain" }
    : { position: "absolute", left: (f.x + f.w / 2) * scale - Math.max(220, f.w * scale) / 2, top: (f.y + f.h) * scale + 4, width: Math.max(220, f.w * scale) };
  return (
    <>
      {clip.kind === "video"
        ? <video {...common} poster={poster} playsInline style={{ ...frame, opacity: hide ? 0 : 1, pointerEvents: "auto" }} />
        : <audio {...common} style={{ ...frame, opacity: hide ? 0 : 1, pointerEvents: "auto" }} />}
      {blocked && (
        <button
          type="button" data-testid="show-tap-to-play"
          className="flex items-center justify-center gap-1 rounded-full bg-black/70 px-3 text-sm text-white"
          style={{ position: "absolute", left: (f.x + f.w / 2) * scale, top: (f.y + f.h / 2) * scale, transform: "translate(-50%, -50%)", minWidth: 44, minHeight: 44, pointerEvents: "auto" }}
          onPointerDown={stop} onPointerUp={stop}
          onClick={(e) => { e.stopPropagation(); setBlocked(false); ctl.current?.play(); }}
        >
          <span aria-hidden="true">▶</span>
          <span>{t("dravo.touch.tapToPlay")}</span>
        </button>
      )}
    </>
  );
}
