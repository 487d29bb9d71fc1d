// The Shape Format tab (Drawing Tools): format and alternative text,
// picture replacement, shapes and their geometry, shape styles, fill and
// outline, arrowheads and connector kinds, arrangement and rotation.

import { Gallery, MenuButton, RibbonButton, Stack } from "../controls/Controls";
import { hitQueryOf, type ShapePathAnswer } from "../../render/geometry/shape_path";
import { editablePath } from "../../render/geometry/point_edit";
import type { Translate } from "../../platform/i18n/translator";
import type { Color, Fill, Shape, Theme } from "../../platform/model/generated";
import { ColorPicker } from "../pickers/ColorPicker";
import { paletteOf } from "../../render/scene/colour";
import type { EditorStore } from "../../document/store/editor_store";
import { rotateOrFlip } from "../../document/store/ops/arrange";
import { rerouteConnectors, setArrows, setArrowSize, setConnectorKind } from "../../document/store/ops/connectors";
import { applyShapeStyle, setFill, setLine } from "../../document/store/ops/drawing";
import { resetPictureSize } from "../../document/store/ops/media";
import { setEditPoints } from "../../document/store/ops/points";
import { openDialog, openFormatPane, toggleSelectionPane } from "../../document/store/ops/view";
import { EditorIcon } from "../controls/editor_icons";
import type { MenuEntry } from "../controls/Menu";
import { Keep } from "../controls/keep";
import { arrangeMenu } from "./menus";
import { changeShapeMenu, shapeMenu } from "./shape_gallery";
import { ARROW_PRESETS, arrowPresetChecked, SHAPE_STYLES, shapeStyleColours, shapeStyleLabel, type ShapeStylePreset } from "./shape_presets";
import type { EditorTabBuilder, EditorTabContext, RibbonGroup } from "./tab_context";
import { selectedOf } from "./tab_set";

const solidColour = (fill: Fill | null | undefined): Color | undefined => (fill?.kind === "solid" ? fill.value : undefined);

/** The shape style's 40 × 22 preview. */
function ShapeStylePreview({ style, theme }: { style: ShapeStylePreset; theme: Theme | null | undefined }) {
  const c = shapeStyleColours(style, theme);
  return (
    <svg width={40} height={22} viewBox="0 0 40 22" aria-hidden="true">
      <rect x={2} y={2} width={36} height={18} rx={2} fill={c.fill} stroke={c.stroke} strokeWidth={c.strokeWidth} />
      <text x={20} y={15} fontSize={9} textAnchor="middle" fill={c.text}>Abc</text>
    </svg>
  );
}

/** The point-path glyph of Edit Points: a curve through three square points. */
function PointPathGlyph() {
  return (
    <svg viewBox="0 0 20 20" width={16} height={16} fill="none" stroke="currentColor" strokeWidth={1.3} aria-hidden="true">
      <path d="M3 15C5 5 11 4 17 6" />
      <rect x={1.5} y={13.5} width={3} height={3} fill="currentColor" />
      <rect x={8.5} y={5} width={3} height={3} fill="currentColor" />
      <rect x={15.5} y={4.5} width={3} height={3} fill="currentColor" />
    </svg>
  );
}

/** The connection sites of a shape, from the outlines the page already has. */
function sitesFrom(store: EditorStore) {
  return (s: Shape) => {
    const q = hitQueryOf(s);
    const a = q ? (store.shapePaths?.get(q) as ShapePathAnswer | null | undefined) : null;
    return Array.isArray(a?.sites) ? a.sites : [];
  };
}

export function arrowsMenu(store: EditorStore, first: Shape | undefined, t: Translate): MenuEntry[] {
  const c = first?.kind.kind === "connector" ? first.kind.value : undefined;
  return [
    ...ARROW_PRESETS.map((p): MenuEntry => ({
      id: `arrows-${p.id}`, label: t(`dravo.arrows.${p.id}`), checked: arrowPresetChecked(p, c), onSelect: () => void setArrows(store, p.head, p.tail),
    })),
    { separator: true, label: t("dravo.arrows.size") },
    ...(["small", "medium", "large"] as const).map((size): MenuEntry => ({
      id: `arrowSize-${size}`, label: t(`dravo.arrows.${size}`), onSelect: () => void setArrowSize(store, size),
    })),
  ];
}

export function connectorTypeMenu(store: EditorStore, first: Shape | undefined, t: Translate): MenuEntry[] {
  const kind = first?.kind.kind === "connector" ? (first.kind.value.kind ?? "straight") : undefined;
  return [
    ...(["straight", "elbow", "curved"] as const).map((k): MenuEntry => ({
      id: `connector-${k}`, label: t(`dravo.connector.${k}`), checked: kind === k, onSelect: () => void setConnectorKind(store, k),
    })),
    { separator: true },
    { id: "connector-reroute", label: t("dravo.connector.reroute"), onSelect: () => void rerouteConnectors(store, sitesFrom(store)) },
  ];
}

export function rotateMenu(store: EditorStore, t: Translate): MenuEntry[] {
  const ops = ["right", "left", "flipV", "flipH"] as const;
  return [
    ...ops.map((op): MenuEntry => ({ id: `rotate-${op}`, label: t(`dravo.rotate.${op}`), onSelect: () => void rotateOrFlip(store, op) })),
    { separator: true },
    { id: "rotate-more", label: t("dravo.rotate.moreDots"), onSelect: () => openFormatPane(store, "size") },
  ];
}

function formatGroup(ctx: EditorTabContext, selected: Shape[]): RibbonGroup {
  const { store, t } = ctx;
  const one = selected.length === 1 ? selected[0] : undefined;
  return {
    label: t("sc.format"),
    items: [
      <Keep key="format" deps={[t, selected.length, one?.id]}>
        <RibbonButton size="large" label={t("dravo.formatShapeDots")} icon="format" disabled={selected.length === 0}
          onClick={() => void openDialog(store, { kind: "format" })} />
        <RibbonButton size="large" label={t("dravo.altTextDots")} icon="textBox" disabled={!one}
          onClick={() => one && void openDialog(store, { kind: "alt", shape: one.id })} />
      </Keep>,
    ],
  };
}

function pictureGroup(ctx: EditorTabContext, picture: Shape): RibbonGroup {
  const { store, t } = ctx;
  return {
    label: t("dravo.picture"),
    items: [
      <Keep key="picture" deps={[t, picture.id]}>
        <Stack>
          <RibbonButton label={t("dravo.changePictureDots")} icon="image" showLabel
            onClick={() => void openDialog(store, { kind: "replacePicture", shape: picture.id })} />
          <RibbonButton label={t("dravo.resetSize")} icon="zoom" showLabel onClick={() => void resetPictureSize(store)} />
        </Stack>
      </Keep>,
    ],
  };
}

function insertShapesGroup(ctx: EditorTabContext, selected: Shape[]): RibbonGroup {
  const { store, state, t, flags } = ctx;
  const paths = ctx.services.paths;
  const autoshape = selected.some((s) => s.kind.kind === "auto");
  const one = selected.length === 1 && selected[0].kind.kind === "auto" ? selected[0] : undefined;
  const editable = !!one && !!store.shapePaths && editablePath(one, store.shapePaths) !== null;
  const pressed = !!one && state.editPoints === one.id;
  return {
    label: t("dravo.insertShapes"),
    items: [
      <Keep key="shapes" deps={[t, flags.hasSlide, state.recentShapes, autoshape, editable, pressed]}>
        <MenuButton size="large" label={t("dravo.shapes")} icon="shapes" menu={shapeMenu(store, state.recentShapes, paths)} />
        <Stack>
          <MenuButton label={t("dravo.changeShape")} icon="shapes" showLabel disabled={!autoshape} menu={changeShapeMenu(store, paths)} />
          <RibbonButton label={t("dravo.editPoints")} icon={<PointPathGlyph />} showLabel pressed={pressed} disabled={!editable}
            onClick={() => void setEditPoints(store, !pressed)} />
        </Stack>
      </Keep>,
    ],
  };
}

function stylesGroup(ctx: EditorTabContext, selected: Shape[]): RibbonGroup {
  const { store, state, t } = ctx;
  const theme = state.pres?.theme;
  const first = selected[0];
  const firstConnector = selected.find((s) => s.kind.kind === "connector");
  const none = selected.length === 0;
  const palette = paletteOf(theme);
  return {
    label: t("dravo.shapeStyles"),
    items: [
      <Keep key="styles" deps={[t, none, theme, first?.fill, first?.line, firstConnector]}>
        <Gallery label={t("dravo.shapeStyles")} variant="dropdown" icon="format" columns={6} itemSize={{ width: 48, height: 32 }} hideLabels disabled={none}
          items={SHAPE_STYLES.map((s) => ({ id: s.id, label: shapeStyleLabel(t, s), preview: <ShapeStylePreview style={s} theme={theme} /> }))}
          onPick={(id) => {
            const s = SHAPE_STYLES.find((x) => x.id === id);
            if (s) void applyShapeStyle(store, { kind: s.kind, accent: s.accent });
          }} />
        <Stack>
          <ColorPicker label={t("dravo.shapeFill")} kind="fill" value={solidColour(first?.fill)} theme={palette} disabled={none}
            onSelect={(c) => void setFill(store, c)} />
          <ColorPicker label={t("dravo.shapeOutline")} kind="fill" value={solidColour((first?.line)?.fill)}
            theme={palette} disabled={none} onSelect={(c) => void setLine(store, c)} />
        </Stack>
        <Stack>
          <MenuButton label={t("dravo.arrows")} icon="line" showLabel disabled={!firstConnector} menu={arrowsMenu(store, firstConnector, t)} />
          <MenuButton label={t("dravo.connectorType")} icon="arrange" showLabel disabled={!firstConnector} menu={connectorTypeMenu(store, firstConnector, t)} />
        </Stack>
      </Keep>,
    ],
  };
}

function arrangeGroup(ctx: EditorTabContext, selected: Shape[]): RibbonGroup {
  const { store, state, t } = ctx;
  const slideShapes = state.current !== null ? state.pres?.slides.find((s) => s.id === state.current)?.shapes : undefined;
  return {
    label: t("dravo.arrange"),
    items: [
      <Keep key="arrange" deps={[t, state.alignTo, state.ungrouped, state.selectionPane, slideShapes, ...selected]}>
        <MenuButton size="large" label={t("dravo.arrange")} icon="arrange" menu={arrangeMenu(store, state, t)} />
        <MenuButton size="large" label={t("dravo.rotate")} icon="redo" disabled={selected.length === 0} menu={rotateMenu(store, t)} />
        <RibbonButton label={t("dravo.selPane.title")} icon={<EditorIcon name="selectionPane" />} showLabel pressed={state.selectionPane}
          onClick={() => toggleSelectionPane(store)} />
      </Keep>,
    ],
  };
}

export const shapeFormatTab: EditorTabBuilder = (ctx) => {
  const selected = selectedOf(ctx.state);
  const picture = selected.length === 1 && selected[0].kind.kind === "picture" ? selected[0] : undefined;
  return {
    id: "shapeFormat",
    label: ctx.t("dravo.shapeFormat"),
    groups: [
      formatGroup(ctx, selected),
      ...(picture ? [pictureGroup(ctx, picture)] : []),
      insertShapesGroup(ctx, selected),
      stylesGroup(ctx, selected),
      arrangeGroup(ctx, selected),
    ],
  };
};
