// The crop overlay: the whole picture dimmed behind the crop frame, the
// kept part at full strength inside it, eight handles on the frame. Enter
// or a press outside the frame keeps the crop, Escape throws it away.
import { useEffect, useRef } from "react";

import { EMU_PER_PX } from "../../render/geometry/units";
import { cssFilter } from "../../render/scene/picture";
import { useTranslation } from "../../platform/ui_language/react";
import type { EditorStore } from "../../document/store/editor_store";
import { cancelCrop, commitCrop, updateCrop } from "../../document/store/ops/points";
import type { EditorState } from "../../document/store/state";
import { CROP_HANDLES, dragCrop, fullPicture, type CropHandle } from "./crop";

export interface CropOverlayProps {
  readonly store: EditorStore;
  readonly state: EditorState;
  readonly scale: number;
  readonly width: number;
  readonly height: number;
}

const MARKS: Record<string, [number, number]> = { tl: [12, 12], tr: [12, 12], bl: [12, 12], br: [12, 12], t: [18, 5], b: [18, 5], l: [5, 18], r: [5, 18] };

export function CropOverlay({ store, state, scale, width, height }: CropOverlayProps) {
  const { t } = useTranslation();
  const draft = state.cropDraft;
  const pic = state.pres?.slides.find((s) => s.id === state.current)?.shapes?.find((s) => s.id === state.crop);
  const press = useRef<{ what: CropHandle | "move"; x: number; y: number; crop: NonNullable<typeof draft>["crop"]; box: NonNullable<typeof draft>["box"] } | null>(null);

  useEffect(() => {
    const key = (e: KeyboardEvent) => {
      if (e.key !== "Enter" && e.key !== "Escape") return;
      e.preventDefault();
      e.stopImmediatePropagation();
      if (e.key === "Enter") void commitCrop(store);
      else cancelCrop(store);
    };
    window.addEventListener("keydown", key, true);
    return () => window.removeEventListener("keydown", key, true);
  }, [store]);

  if (!draft || !pic || pic.kind.kind !== "picture") return null;
  const url = store.mediaUrl(pic.kind.value.media);
  const k = scale / EMU_PER_PX;
  const full = fullPicture(draft.crop, draft.box);
  const f = { left: full.x * k, top: full.y * k, width: full.w * k, height: full.h * k };
  const b = { left: draft.box.x * k, top: draft.box.y * k, width: draft.box.w * k, height: draft.box.h * k };
  // The picture as the slide shows it, its colour adjustments included; its shadow stays off the overlay.
  const filter = cssFilter({ ...pic.kind.value.props, shadow: null }) || undefined;
  const image = (dx: number, dy: number) =>
    url ? <img src={url} alt="" draggable={false} style={{ position: "absolute", left: f.left - dx, top: f.top - dy, width: f.width, height: f.height, maxWidth: "none", pointerEvents: "none", filter }} /> : null;

  const start = (what: CropHandle | "move") => (e: React.PointerEvent) => {
    e.stopPropagation();
    try {
      (e.currentTarget as HTMLElement).setPointerCapture(e.pointerId);
    } catch {
      // An untracked pointer still drags.
    }
    press.current = { what, x: e.clientX, y: e.clientY, crop: draft.crop, box: draft.box };
  };
  const move = (e: React.PointerEvent) => {
    const p = press.current;
    if (!p) return;
    const r = dragCrop(p.what, p.crop, p.box, ((e.clientX - p.x) / scale) * EMU_PER_PX, ((e.clientY - p.y) / scale) * EMU_PER_PX);
    updateCrop(store, r.crop, r.box);
  };
  const end = () => { press.current = null; };
  const c = draft.crop;
  return (
    <div
      data-testid="crop-overlay"
      data-crop={[c.left, c.top, c.right, c.bottom].join(",")}
      style={{ position: "absolute", left: 0, top: 0, width, height, overflow: "hidden" }}
      onPointerDown={(e) => { if (e.target === e.currentTarget) void commitCrop(store); }}
      onPointerMove={move}
      onPointerUp={end}
    >
      {image(0, 0)}
      <div style={{ position: "absolute", ...f, background: "black", opacity: 0.5, pointerEvents: "none" }} />
      <div
        data-testid="crop-frame"
        role="group"
        aria-label={t("dravo.pic.cropArea")}
        style={{ position: "absolute", ...b, outline: "1px solid black", cursor: "move", overflow: "hidden" }}
        onPointerDown={start("move")}
      >
        {image(b.left, b.top)}
      </div>
      {CROP_HANDLES.map((h) => {
        const [mw, mh] = MARKS[h.id];
        return (
          <div
            key={h.id}
            data-testid={`crop-handle-${h.id}`}
            aria-label={t("dravo.pic.cropHandle")}
            style={{ position: "absolute", left: b.left + h.fx * b.width - 16, top: b.top + h.fy * b.height - 16, width: 32, height: 32, cursor: h.cursor, display: "flex", alignItems: "center", justifyContent: "center" }}
            onPointerDown={start(h.id)}
          >
            <span style={{ width: mw, height: mh, background: "black", outline: "1px solid white", pointerEvents: "none" }} />
          </div>
        );
      })}
    </div>
  );
}
