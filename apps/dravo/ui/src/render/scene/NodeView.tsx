// A scene node's view: each descriptor drawn as its Konva node, a text body
// as one node where the scene does not draw its fragments apart, and the
// top-level shapes of an interactive scene kept as bitmaps.
import { memo } from "react";
import { Ellipse, Group, Line, Path, Rect, Shape as KShape, Text } from "react-konva";

import { konvaNodeType } from "../../platform/model/unchecked";
import { CachedGroup } from "./CachedGroup";
import { ChartFrame } from "./ChartFrame";
import "./fragment_text";
import type { SceneIdleWork } from "./scene_idle_work";
import { BackgroundPicture, PictureImage } from "./ScenePictures";
import type { SceneNode } from "./slide";
import { isFragmentList } from "./text_body_node";
import { drawText } from "./text_draw";

// Text fragments are made as FragmentText nodes (Konva.Text with its measuring kept per font).
const FragmentTextNode = konvaNodeType<typeof Text>("FragmentText");
// A text body's fragments are drawn by one TextBody node (one scene function for all its lines).
const TextBodyNode = konvaNodeType<typeof KShape>("TextBody");

/** What a scene does when its shapes are dragged. */
export interface SceneDrag {
  onShapeDragStart?: (id: number, e: unknown) => void;
  onShapeDragEnd?: (id: number, e: unknown) => void;
  shapeDragBound?: (pos: { x: number; y: number }) => { x: number; y: number };
}

interface DrawProps {
  node: SceneNode;
  palette: Record<string, string>;
  drag?: SceneDrag;
  /** Whether the top-level shapes below are kept as bitmaps. */
  cache: boolean;
  /** Rises when fonts finish loading: the same descriptors then draw other glyphs. */
  fonts: number;
  /** Whether every descriptor is drawn as a node of its own (see the scene's fragmentNodes). */
  apart: boolean;
  /** Where the kept bitmaps of newly drawn shapes and their hit bitmaps are made, once the page is idle. */
  idle: SceneIdleWork | null;
}

/** Whether a group's own attributes move nothing: its transform is the identity and it sets nothing else. */
function plainFlipGroup(a: Record<string, unknown>): boolean {
  for (const k in a) if (k !== "x" && k !== "y" && k !== "offsetX" && k !== "offsetY" && k !== "scaleX" && k !== "scaleY") return false;
  return a.x === a.offsetX && a.y === a.offsetY && (a.scaleX ?? 1) === 1 && (a.scaleY ?? 1) === 1;
}

/** The one child group of a text group that holds only fragments and sets nothing but whether it listens. */
function bodyOnlyChild(node: SceneNode): SceneNode | null {
  const only = node.children?.length === 1 ? node.children[0] : null;
  if (!only || only.type !== "Group" || !isFragmentList(only.children)) return null;
  for (const k in only.attrs) if (k !== "listening") return null;
  return only;
}

function NodeViewOf({ node, palette, drag, cache, fonts, apart, idle }: DrawProps): React.ReactNode {
  const { type, attrs, children } = node;
  if (type === "Group" && !apart) {
    // A text body drawn by one node, in place of its group and a node a fragment.
    if (isFragmentList(children)) return <TextBodyNode {...attrs} fragments={children} pureDrawing />;
    const body = attrs.name === "text" ? bodyOnlyChild(node) : null;
    if (body) return <TextBodyNode {...attrs} listening={body.attrs.listening as boolean | undefined} fragments={body.children} pureDrawing />;
  }
  const view = (c: SceneNode, key: string | number) => <NodeView key={(c.attrs.id as string) ?? key} node={c} palette={palette} drag={drag} cache={cache && attrs.name === "slide"} fonts={fonts} apart={apart} idle={idle} />;
  // A flip group that flips nothing adds a node and moves nothing: its children stand in its place.
  const kids = children?.flatMap((c, i) => (!apart && c.type === "Group" && !c.attrs.name && plainFlipGroup(c.attrs) ? (c.children ?? []).map((g, j) => view(g, `${i}.${j}`)) : [view(c, i)]));
  switch (type) {
    case "Group": {
      const id = attrs.id as string | undefined;
      const shapeId = attrs.shapeId as number;
      const extra = id && attrs.draggable ? {
        onDragStart: (e: unknown) => drag?.onShapeDragStart?.(shapeId, e),
        onDragEnd: (e: unknown) => drag?.onShapeDragEnd?.(shapeId, e),
        dragBoundFunc: drag?.shapeDragBound,
      } : {};
      const { clipPath, clipEllipse, ...rest } = attrs as { clipPath?: string; clipEllipse?: { x: number; y: number; radiusX: number; radiusY: number } };
      const clip = clipPath && typeof Path2D !== "undefined"
        // The group clips with what the function returns (a path of its own
        // here); clipping inside the function as well would leave the
        // group's own clip with an empty path, which shows nothing.
        ? { clipFunc: () => [new Path2D(clipPath)] }
        : clipEllipse
          ? { clipFunc: (c: { _context: CanvasRenderingContext2D }) => {
              c._context.beginPath();
              c._context.ellipse(clipEllipse.x, clipEllipse.y, clipEllipse.radiusX, clipEllipse.radiusY, 0, 0, Math.PI * 2);
            } }
          : {};
      if (cache && attrs.name === "shape" && drawnAlone(node)) return <CachedGroup {...rest} {...extra} {...(clip as object)} node={node} fonts={fonts} idle={idle}>{kids}</CachedGroup>;
      return <Group {...rest} {...extra} {...(clip)}>{kids}</Group>;
    }
    case "Rect": return <Rect {...attrs} />;
    case "Ellipse": return <Ellipse {...(attrs)} />;
    case "Path": return <Path {...attrs} />;
    case "Line": return <Line {...(attrs)} />;
    case "Text": return <FragmentTextNode {...attrs} sceneFunc={drawText} />;
    case "Image":
      return attrs.name === "picture-image" ? <PictureImage a={attrs} /> : <BackgroundPicture a={attrs} />;
    case "Chart": return <ChartFrame a={attrs} palette={palette} />;
  }
  return null;
}

// A node's view renders again only when its descriptor changes: the
// builders hand back the same descriptor for a shape nothing changed.
export const NodeView = memo(NodeViewOf, (a, b) => a.node === b.node && a.palette === b.palette && a.drag === b.drag && a.cache === b.cache && a.fonts === b.fonts && a.apart === b.apart && a.idle === b.idle);

/** Whether a subtree draws from its descriptors alone (no picture or chart drawn later, when it has loaded). */
function drawnAlone(node: SceneNode): boolean {
  if (node.type === "Image" || node.type === "Chart") return false;
  return node.children?.every(drawnAlone) ?? true;
}
