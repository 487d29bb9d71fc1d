// The slide scene view: the builders' node descriptors drawn with
// react-konva. It renders again only when an input changes identity, when
// media arrive (the store's media counter), when outlines arrive (the
// shape-path cache's version) or when fonts finish loading (text is laid
// out again with the real glyph widths).
import { memo, useLayoutEffect, useMemo, useRef } from "react";

import { themeColorMap } from "../chart/labels";
import type { ShapePathCache } from "../geometry/shape_path_cache";
import { useSubscribed } from "../../platform/subscription/use_subscribed";
import "./canvas_release";
import { NodeView, type SceneDrag } from "./NodeView";
import { useSceneIdleWork } from "./scene_idle_work";
import { buildSlideScene, deckParts, shownSlideNumber, type SceneInputs } from "./slide";
import { canvasMeasure } from "./text_style";
import { useBuiltInTableStyles } from "./use_table_styles";
import { useFontsVersion } from "./use_fonts_version";

export interface SlideSceneProps extends Omit<SceneInputs, "paths" | "measure">, SceneDrag {
  mediaVersion: number;
  paths?: ShapePathCache;
  /**
   * Every text fragment and every wrapping group a node of its own, as the
   * show's effects need them (a paragraph's fragments are animated one by
   * one); otherwise a text body is one node.
   */
  fragmentNodes?: boolean;
  /**
   * Whether the scene is drawn (true: not drawn, its nodes kept for when it
   * is shown again). A scene told either way sets its root's visibility.
   */
  hidden?: boolean;
}

/** One slide drawn into the current layer. */
export const SlideScene = memo(function SlideScene(props: SlideSceneProps) {
  const paths = props.paths;
  const pathVersion = useSubscribed(paths, () => paths?.version ?? 0);
  const fontsVersion = useFontsVersion();
  const { deck, slide, media, mediaVersion, interactive, hiddenText, hiddenCell, overrides, prompts, design, translate, language, now } = props;
  const builtInTableStyles = useBuiltInTableStyles(deck, slide, design, props.builtInTableStyles);
  // The deck counts by its parts and the slide's number where a shape shows
  // it: a deck made again for another slide order leaves the other slides'
  // trees as they were.
  const number = shownSlideNumber(deck, slide, design, overrides);
  const tree = useMemo(
    () => buildSlideScene({
      deck, slide, media, interactive, hiddenText, hiddenCell, overrides, prompts, design, builtInTableStyles, translate, language, now,
      measure: canvasMeasure, ...(paths ? { paths } : {}), revision: `${mediaVersion}:${fontsVersion}`,
    }),
    // The counters stand for changes made in place (media, outlines, fonts);
    // outlines that arrived make only the nodes that lacked them again.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the deck counts by its parts; the counters stand for changes made in place
    [...deckParts(deck), number, slide, media, mediaVersion, interactive, hiddenText, hiddenCell, overrides, prompts, design, builtInTableStyles, translate, language, now, paths, pathVersion, fontsVersion],
  );
  const palette = useMemo(() => themeColorMap(deck.theme), [deck.theme]);
  // The drag handlers reach the nodes through stable wrappers: a caller's
  // handlers change with the slide they close over, and handing every node
  // new ones would render and re-bind all of them after each edit.
  const latest = useRef(props);
  useLayoutEffect(() => { latest.current = props; });
  const { onShapeDragStart, onShapeDragEnd, shapeDragBound } = props;
  const hasStart = !!onShapeDragStart, hasEnd = !!onShapeDragEnd, hasBound = !!shapeDragBound;
  const hidden = props.hidden;
  const idle = useSceneIdleWork(interactive, hidden, tree, slide.id);
  const drag = useMemo(() => ({
    onShapeDragStart: hasStart ? (id: number, e: unknown) => {
      idle?.bitmaps.flush();
      latest.current.onShapeDragStart?.(id, e);
    } : undefined,
    onShapeDragEnd: hasEnd ? (id: number, e: unknown) => latest.current.onShapeDragEnd?.(id, e) : undefined,
    shapeDragBound: hasBound
      ? function (this: unknown, pos: { x: number; y: number }) {
          const bound = latest.current.shapeDragBound;
          return bound ? bound.call(this, pos) : pos;
        }
      : undefined,
  }), [hasStart, hasEnd, hasBound, idle]);
  const root = useMemo(() => (hidden === undefined ? tree : { ...tree, attrs: { ...tree.attrs, visible: !hidden } }), [tree, hidden]);
  return <NodeView node={root} palette={palette} drag={drag} cache={interactive === true} fonts={fontsVersion} apart={props.fragmentNodes === true} idle={idle} />;
});
