// A top-level shape of an interactive scene kept as a bitmap.
import { useCallback, useLayoutEffect, useRef } from "react";
import type Konva from "konva";
import type { Group } from "react-konva";

import { konvaNodeType } from "../../platform/model/unchecked";
import { alignedBox, sameContent } from "./bitmap_cache";
import { BitmapGroup } from "./bitmap_group";
import type { SceneIdleWork } from "./scene_idle_work";
import type { SceneNode } from "./slide";

// Shapes kept as bitmaps are BitmapGroup nodes (a Konva.Group that draws its bitmap in one saved state).
const BitmapGroupNode = konvaNodeType<typeof Group>("BitmapGroup");

// A bitmap larger than this (in device pixels) is not worth its memory.
const MAX_CACHED_PIXELS = 8_000_000;

/**
 * A top-level shape of an interactive scene, kept as a bitmap at the
 * stage's current scale: moving it, or redrawing the layer for another
 * shape, then draws one image instead of its paths and text runs. The
 * bitmap holds the shape in its own coordinates, so it is made again only
 * when what the shape draws or the scale changes — a shape that only moved
 * or turned keeps it. A shape that has just come on the stage is drawn from
 * its paths and text in its first frame and kept as a bitmap once the page
 * is idle; so is its hit bitmap (a pointer event before then draws the hit
 * graph from the shapes themselves).
 */
export function CachedGroup({ node, fonts, idle, children, ...attrs }: Record<string, unknown> & { node: SceneNode; fonts: number; idle: SceneIdleWork | null; children: React.ReactNode }) {
  const ref = useRef<Konva.Group>(null);
  const taken = useRef<{ node: SceneNode; ratio: number; fonts: number } | null>(null);
  const current = useRef({ node, fonts });
  useLayoutEffect(() => { current.current = { node, fonts }; }, [node, fonts]);
  // The hit bitmap, made in idle time: a hit draw before then draws the
  // group's shapes themselves.
  const hit = useCallback(() => {
    const group = ref.current;
    if (group instanceof BitmapGroup && group.getStage() && group.isListening()) group.makeHitBitmap();
  }, []);
  const take = useCallback((content: SceneNode, fonts: number, force: boolean) => {
    const group = ref.current;
    if (!group?.getStage()) return;
    const scale = group.getAbsoluteScale();
    const ratio = Math.max(Math.abs(scale.x), Math.abs(scale.y)) * (group.getLayer()?.getCanvas().getPixelRatio() ?? 1);
    const last = taken.current;
    if (!force && last && last.ratio === ratio && last.fonts === fonts && group.isCached() && sameContent(last.node, content)) {
      taken.current = { node: content, ratio, fonts };
      return;
    }
    group.clearCache();
    taken.current = null;
    const box = group.getClientRect({ skipTransform: true });
    if (!(ratio > 0) || box.width < 1 || box.height < 1 || box.width * box.height * ratio * ratio > MAX_CACHED_PIXELS) return;
    group.cache({ pixelRatio: ratio, ...alignedBox(group, box, 2) });
    taken.current = { node: content, ratio, fonts };
    if (idle) idle.hits.add(hit);
    else hit();
  }, [idle, hit]);
  // The first bitmap, made once the page is idle; until then the shape's
  // changes need no bitmap of their own, the waiting one takes the newest.
  const first = useRef<(() => void) | null>(null);
  const drawn = useRef(false);
  useLayoutEffect(() => {
    if (first.current) return;
    if (!drawn.current && idle) {
      drawn.current = true;
      const job = () => {
        first.current = null;
        take(current.current.node, current.current.fonts, false);
      };
      first.current = job;
      idle.bitmaps.add(job);
      return;
    }
    drawn.current = true;
    take(node, fonts, false);
  }, [node, fonts, take, idle]);
  useLayoutEffect(() => {
    const group = ref.current;
    const stage = group?.getStage();
    if (!group || !stage) return;
    const again = () => {
      if (first.current) idle?.bitmaps.remove(first.current);
      first.current = null;
      take(current.current.node, current.current.fonts, true);
    };
    stage.on("scaleXChange.sceneCache scaleYChange.sceneCache", again);
    return () => {
      stage.off("scaleXChange.sceneCache scaleYChange.sceneCache", again);
      if (first.current) idle?.bitmaps.remove(first.current);
      first.current = null;
      idle?.hits.remove(hit);
      group.clearCache();
      taken.current = null;
    };
  }, [take, idle, hit]);
  return <BitmapGroupNode ref={ref} {...attrs}>{children}</BitmapGroupNode>;
}
